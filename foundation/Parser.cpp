#include "foundation/Parser.h"

#include <algorithm>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/RemoveWhitespace.h"
#include "foundation/TextEscapes.h"

namespace LL {

namespace {

// The bytes that are tokens of their own; a word runs up to the next of them or a quote.
Parser::Token punctuationToken(char c) {
    switch (c) {
        case ',':
            return Parser::Token::Comma;
        case ':':
            return Parser::Token::Colon;
        case '[':
            return Parser::Token::ArrayBegin;
        case ']':
            return Parser::Token::ArrayEnd;
        case '{':
            return Parser::Token::ObjectBegin;
        case '}':
            return Parser::Token::ObjectEnd;
        default:
            return Parser::Token::Unrecognized;
    }
}

bool endsWord(char c) {
    return c == '"' || punctuationToken(c) != Parser::Token::Unrecognized;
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
    reason_.clear();
    errorPosition_ = 0;
    position_ = 0;
    tokenStart_ = 0;
    name_ = {};
    const bool parsed = assemble();
    endedOpen_ = parsed && std::any_of(stack_.begin(), stack_.end(), [](const OpenNode& open) {
                     return open.type != NodeType::Value;
                 });
    // A root left open keeps what it received; containers still open above it are dropped.
    if (!stack_.empty() && stack_.front().type != NodeType::Value) {
        fillRoot(stack_.front().firstPending,
                 stack_.size() > 1 ? stack_[1].firstPending : pending_.size());
    }
    stack_.clear();
    pending_.clear();
    return parsed;
}

bool Parser::fail(const std::string& reason, std::string_view quoted) {
    reason_ = reason;
    error_ = quoted.empty() ? reason : reason + ": " + std::string(quoted);
    errorPosition_ = tokenStart_;
    return false;
}

// ---- tokens

bool Parser::nextLexeme(Lexeme& lexeme) {
    if (position_ >= json_.size()) {
        return false;
    }
    tokenStart_ = position_;
    const char c = json_[position_];
    if (c == '"') {
        lexeme = readString();
        return true;
    }
    const Token punctuation = punctuationToken(c);
    if (punctuation != Token::Unrecognized) {
        ++position_;
        lexeme = Lexeme{punctuation, Value::ValueType::Null, {}};
        return true;
    }
    const std::size_t start = position_;
    while (position_ < json_.size() && !endsWord(json_[position_])) {
        ++position_;
    }
    lexeme = interpretWord(std::string_view(json_).substr(start, position_ - start));
    return true;
}

// The string that opens at the current position, still escaped; the position moves past its
// closing quote (to the end when the text ends first). A backslash always takes the next
// byte with it, so an escaped quote does not end the string but an escaped backslash before
// the quote does not hide it.
Parser::Lexeme Parser::readString() {
    const std::size_t start = position_ + 1;
    std::size_t end = start;
    while (end < json_.size() && json_[end] != '"') {
        if (json_[end] == '\\' && end + 1 < json_.size()) {
            ++end;
        }
        ++end;
    }
    position_ = end < json_.size() ? end + 1 : json_.size();
    return Lexeme{Token::Value, Value::ValueType::String,
                  std::string_view(json_).substr(start, end - start)};
}

Parser::Lexeme Parser::interpretWord(std::string_view word) const {
    if (equalsUpperCase(word, "NULL")) {
        return Lexeme{Token::Value, Value::ValueType::Null, {}};
    }
    if (equalsUpperCase(word, "TRUE")) {
        return Lexeme{Token::Value, Value::ValueType::Bool, "true"};
    }
    if (equalsUpperCase(word, "FALSE")) {
        return Lexeme{Token::Value, Value::ValueType::Bool, "false"};
    }
    if (isNumber(word)) {
        return Lexeme{Token::Value, Value::ValueType::Number, word};
    }
    return Lexeme{Token::Unrecognized, Value::ValueType::String, word};
}

bool Parser::isNumber(std::string_view word) {
    for (const char c : word) {
        if ((c < '0' || c > '9') && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

// Only ASCII letters change case: a byte above 127 matches only itself.
bool Parser::equalsUpperCase(std::string_view word, std::string_view upper) {
    if (word.size() != upper.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const char upperC = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upperC != upper[i]) {
            return false;
        }
    }
    return true;
}

// ---- assembly

bool Parser::assemble() {
    Lexeme lexeme;
    while (nextLexeme(lexeme)) {
        switch (lexeme.token) {
            case Token::ObjectBegin:
                if (!open(NodeType::Object)) {
                    return false;
                }
                break;
            case Token::ArrayBegin:
                if (!open(NodeType::Array)) {
                    return false;
                }
                break;
            case Token::ObjectEnd:
                if (!close(NodeType::Object)) {
                    return false;
                }
                break;
            case Token::ArrayEnd:
                if (!close(NodeType::Array)) {
                    return false;
                }
                break;
            case Token::Value:
                if (!takeValue(lexeme)) {
                    return false;
                }
                break;
            case Token::Unrecognized:
                return fail("Unknown token", lexeme.text);
            case Token::Comma:
            case Token::Colon:
                break;
        }
    }
    return true;
}

bool Parser::open(NodeType type) {
    if (stack_.size() >= kMaxDepth) {
        return fail("Objects and arrays are nested too deeply");
    }
    if (stack_.empty()) {
        if (type == NodeType::Object && !root_.IsObject()) {
            return fail("The given root node is not an object");
        }
        if (type == NodeType::Array && !root_.IsArray()) {
            return fail("The given root node is not an array");
        }
    }
    stack_.push_back(OpenNode{name_, type, pending_.size()});
    name_ = {};
    return true;
}

bool Parser::close(NodeType type) {
    if (stack_.empty()) {
        return fail("Found end of object or array without beginning");
    }
    if (stack_.back().type != type) {
        return fail(type == NodeType::Object ? "Mismatched end and beginning of object"
                                             : "Mismatched end and beginning of array");
    }
    const OpenNode closed = stack_.back();
    stack_.pop_back();
    if (stack_.empty()) {
        fillRoot(closed.firstPending, pending_.size());
        return true;
    }
    if (stack_.back().type == NodeType::Value) {
        return fail("Can only add elements to objects and arrays");
    }
    std::unique_ptr<Node> built = buildClosed(closed);
    pending_.push_back(PendingChild{closed.name, std::move(built)});
    return true;
}

// A value followed by a colon names what comes next. Any other value goes to the open
// container, or becomes the root when nothing is open; a value root takes no children.
bool Parser::takeValue(const Lexeme& lexeme) {
    // Tokens follow each other without a gap in the stripped text, so the next token is a
    // colon exactly when the next byte is one.
    if (position_ < json_.size() && json_[position_] == ':') {
        ++position_;
        if (lexeme.type != Value::ValueType::String) {
            return fail("A name has to be a string");
        }
        name_ = lexeme.text;
        return true;
    }
    if (stack_.empty()) {
        if (!root_.IsValue()) {
            return fail("The given root node is not a value");
        }
        root_.AsValue().Set(*makeValue(lexeme));
        stack_.push_back(OpenNode{name_, NodeType::Value, pending_.size()});
    } else if (stack_.back().type != NodeType::Value) {
        pending_.push_back(PendingChild{name_, makeValue(lexeme)});
    }
    name_ = {};
    return true;
}

std::unique_ptr<Node> Parser::buildClosed(const OpenNode& closed) {
    const std::size_t end = pending_.size();
    if (closed.type == NodeType::Object) {
        auto object = std::make_unique<Object>();
        moveChildren(*object, closed.firstPending, end);
        return object;
    }
    auto array = std::make_unique<Array>();
    moveChildren(*array, closed.firstPending, end);
    return array;
}

void Parser::fillRoot(std::size_t firstPending, std::size_t endPending) {
    if (root_.IsObject()) {
        moveChildren(root_.AsObject(), firstPending, endPending);
    } else {
        moveChildren(root_.AsArray(), firstPending, endPending);
    }
}

// Names are escaped in the text like strings, so any name reads back. Room is made first,
// so that no child changes hands while an allocation can still fail.
void Parser::moveChildren(Object& object, std::size_t first, std::size_t end) {
    object.pairs_.reserve(object.pairs_.size() + (end - first));
    for (std::size_t i = first; i < end; ++i) {
        std::string name;
        appendUnescaped(name, pending_[i].name);
        object.pairs_.emplace_back(std::move(name), pending_[i].node.release());
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(first),
                   pending_.begin() + static_cast<std::ptrdiff_t>(end));
}

void Parser::moveChildren(Array& array, std::size_t first, std::size_t end) {
    array.children_.reserve(array.children_.size() + (end - first));
    for (std::size_t i = first; i < end; ++i) {
        array.children_.push_back(pending_[i].node.release());
    }
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(first),
                   pending_.begin() + static_cast<std::ptrdiff_t>(end));
}

// Strings stand escaped in the text; a null has no text; any other value keeps its text.
std::unique_ptr<Value> Parser::makeValue(const Lexeme& lexeme) {
    auto value = std::make_unique<Value>();
    value->valueType_ = lexeme.type;
    if (lexeme.type == Value::ValueType::String) {
        appendUnescaped(value->text_, lexeme.text);
    } else {
        value->text_.assign(lexeme.text);
    }
    return value;
}

}  // namespace LL
