#include "foundation/Parser.h"

#include <memory>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/RemoveWhitespace.h"

namespace LL {

namespace {

// A container being filled. The root is not owned; everything else is, until it is closed
// and moved into its parent.
struct OpenNode {
    std::string name;
    Node* node;
    std::unique_ptr<Node> owned;
};

// Strings in the text are escaped; any other queued value keeps its type and text.
void setFromQueued(Value& target, const Value& queued) {
    if (queued.IsString()) {
        target.Set(queued.ToString());
    } else {
        target.Set(queued);
    }
}

}  // namespace

Parser::Parser(Node& root) : root_(root) {}

Parser::Parser(Node& root, const std::string& text) : root_(root) {
    SetJson(text);
}

void Parser::SetJson(const std::string& text) {
    RemoveWhitespace(text, json_);
}

bool Parser::Parse() {
    error_.clear();
    tokens_.clear();
    values_.clear();
    tokenize();
    return assemble();
}

bool Parser::fail(const std::string& message) {
    error_ = message;
    return false;
}

void Parser::tokenize() {
    std::string word;
    const auto flushWord = [this, &word] {
        if (!word.empty()) {
            interpretValue(word);
            word.clear();
        }
    };
    for (std::size_t position = 0; position < json_.size(); ++position) {
        Token token = Token::Unrecognized;
        switch (json_[position]) {
            case '"':
                flushWord();
                position = readString(position);
                continue;
            case ',':
                token = Token::Comma;
                break;
            case ':':
                token = Token::Colon;
                break;
            case '[':
                token = Token::ArrayBegin;
                break;
            case ']':
                token = Token::ArrayEnd;
                break;
            case '{':
                token = Token::ObjectBegin;
                break;
            case '}':
                token = Token::ObjectEnd;
                break;
            default:
                word += json_[position];
                continue;
        }
        flushWord();
        tokens_.push_back(token);
    }
    flushWord();
}

// Collects the string that opens at `quote`, still escaped, and answers the position of its
// closing quote (the last position when the text ends first). A backslash always takes the
// next byte with it, so an escaped quote does not end the string but an escaped backslash
// before the quote does not hide it.
std::size_t Parser::readString(std::size_t quote) {
    std::string text;
    std::size_t position = quote + 1;
    for (; position < json_.size(); ++position) {
        const char c = json_[position];
        if (c == '"') {
            break;
        }
        text += c;
        if (c == '\\' && position + 1 < json_.size()) {
            text += json_[++position];
        }
    }
    values_.emplace_back(Value::ValueType::String, text);
    tokens_.push_back(Token::Value);
    return position < json_.size() ? position : json_.size() - 1;
}

void Parser::interpretValue(const std::string& word) {
    std::string upper = word;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper == "NULL") {
        values_.emplace_back();
    } else if (upper == "TRUE") {
        values_.emplace_back(Value::ValueType::Bool, "true");
    } else if (upper == "FALSE") {
        values_.emplace_back(Value::ValueType::Bool, "false");
    } else if (isNumber(word)) {
        values_.emplace_back(Value::ValueType::Number, word);
    } else {
        values_.emplace_back(Value::ValueType::String, word);
        tokens_.push_back(Token::Unrecognized);
        return;
    }
    tokens_.push_back(Token::Value);
}

bool Parser::isNumber(const std::string& word) {
    for (const char c : word) {
        if ((c < '0' || c > '9') && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

bool Parser::assemble() {
    std::vector<OpenNode> stack;
    std::string name;
    std::size_t nextValue = 0;
    for (std::size_t index = 0; index < tokens_.size(); ++index) {
        const Token token = tokens_[index];
        switch (token) {
            case Token::ObjectBegin:
            case Token::ArrayBegin: {
                const bool isObject = token == Token::ObjectBegin;
                if (stack.size() >= kMaxDepth) {
                    return fail("Objects and arrays are nested too deeply");
                }
                OpenNode open{name, &root_, nullptr};
                if (stack.empty()) {
                    if (isObject && !root_.IsObject()) {
                        return fail("The given root node is not an object");
                    }
                    if (!isObject && !root_.IsArray()) {
                        return fail("The given root node is not an array");
                    }
                } else {
                    open.owned = isObject ? std::unique_ptr<Node>(new Object)
                                          : std::unique_ptr<Node>(new Array);
                    open.node = open.owned.get();
                }
                stack.push_back(std::move(open));
                name.clear();
                break;
            }
            case Token::ObjectEnd:
            case Token::ArrayEnd: {
                if (stack.empty()) {
                    return fail("Found end of object or array without beginning");
                }
                if (token == Token::ObjectEnd && !stack.back().node->IsObject()) {
                    return fail("Mismatched end and beginning of object");
                }
                if (token == Token::ArrayEnd && !stack.back().node->IsArray()) {
                    return fail("Mismatched end and beginning of array");
                }
                OpenNode closed = std::move(stack.back());
                stack.pop_back();
                if (stack.empty()) {
                    break;  // the root itself, filled in place
                }
                Node& parent = *stack.back().node;
                if (parent.IsObject()) {
                    parent.AsObject().Add(closed.name, std::move(closed.owned));
                } else if (parent.IsArray()) {
                    parent.AsArray().Add(std::move(closed.owned));
                } else {
                    return fail("Can only add elements to objects and arrays");
                }
                break;
            }
            case Token::Value: {
                const Value& queued = values_[nextValue++];
                if (index + 1 < tokens_.size() && tokens_[index + 1] == Token::Colon) {
                    ++index;
                    if (!queued.IsString()) {
                        return fail("A name has to be a string");
                    }
                    // Names are escaped in the text like strings, so any name reads back.
                    name = Value::UnescapeString(queued.ToString());
                    break;
                }
                if (stack.empty()) {
                    if (!root_.IsValue()) {
                        return fail("The given root node is not a value");
                    }
                    setFromQueued(root_.AsValue(), queued);
                    stack.push_back(OpenNode{name, &root_, nullptr});
                } else {
                    auto value = std::make_unique<Value>();
                    setFromQueued(*value, queued);
                    Node& parent = *stack.back().node;
                    if (parent.IsObject()) {
                        parent.AsObject().Add(name, std::move(value));
                    } else if (parent.IsArray()) {
                        parent.AsArray().Add(std::move(value));
                    }
                }
                name.clear();
                break;
            }
            case Token::Unrecognized:
                return fail("Unknown token: " + values_[nextValue].ToString());
            case Token::Comma:
            case Token::Colon:
                break;
        }
    }
    return true;
}

}  // namespace LL
