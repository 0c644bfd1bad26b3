#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Node.h"
#include "foundation/Value.h"

namespace LL {

class Object;
class Array;

// Reads the data tree's text into a given root. Bad text never throws: `Parse()` answers
// false and `GetError()` tells why; the root keeps what was added before the fault. Missing
// closing brackets are tolerated: what was read up to the end of the text stays.
class Parser {
public:
    enum class Token {
        Unrecognized = 0,
        ObjectBegin = 1,
        ObjectEnd = 2,
        ArrayBegin = 3,
        ArrayEnd = 4,
        Comma = 5,
        Colon = 6,
        Value = 7,
    };

    // Deeper nesting fails the parse: the tree is freed, copied and written recursively, so a
    // hostile document must not be able to build one deep enough to exhaust the stack.
    static constexpr std::size_t kMaxDepth = 256;

    explicit Parser(Node& root);
    Parser(Node& root, const std::string& text);

    // Keeps the text without whitespace and comments.
    void SetJson(const std::string& text);
    bool Parse();
    const std::string& GetError() const { return error_; }
    // The error without the text it quotes ("Unknown token" for "Unknown token: 1e5"), for
    // reports that must not repeat a document's bytes.
    const std::string& GetErrorReason() const { return reason_; }
    // Where the failing token starts, counted in the text without whitespace and comments
    // (`OffsetBeforeRemoval` finds it in the text as given).
    std::size_t GetErrorPosition() const { return errorPosition_; }
    // True after a parse whose text ended with objects or arrays still open: it succeeds,
    // but the text was probably cut short.
    bool EndedOpen() const { return endedOpen_; }

private:
    // One token of the stripped text. `text` points into `json_`: a string's bytes between
    // its quotes, still escaped, or a word as it stands.
    struct Lexeme {
        Token token = Token::Unrecognized;
        Value::ValueType type = Value::ValueType::Null;
        std::string_view text;
    };

    // A child waiting for its container to close, its name still escaped as in the text.
    struct PendingChild {
        std::string_view name;
        std::unique_ptr<Node> node;
    };

    // A container being filled, or a value root. The children wait in `pending_` from
    // `firstPending` on and move into the container when it closes, with room made for all
    // of them at once. The bottom entry is always the root, which also receives its
    // children when the text ends before it closes, or the parse fails.
    struct OpenNode {
        std::string_view name;
        NodeType type = NodeType::Value;
        std::size_t firstPending = 0;
    };

    // Tokens are read one at a time as the assembler asks for them, so no token or value
    // queue is built: the assembler's only look-ahead is the colon after a name.
    bool nextLexeme(Lexeme& lexeme);
    Lexeme readString();
    Lexeme interpretWord(std::string_view word) const;
    static bool isNumber(std::string_view word);
    static bool equalsUpperCase(std::string_view word, std::string_view upper);

    bool assemble();
    bool open(NodeType type);
    bool close(NodeType type);
    bool takeValue(const Lexeme& lexeme);
    std::unique_ptr<Node> buildClosed(const OpenNode& closed);
    void fillRoot(std::size_t firstPending, std::size_t endPending);
    void moveChildren(Object& object, std::size_t first, std::size_t end);
    void moveChildren(Array& array, std::size_t first, std::size_t end);
    static std::unique_ptr<Value> makeValue(const Lexeme& lexeme);
    bool fail(const std::string& reason, std::string_view quoted = {});

    Node& root_;
    std::string json_;
    std::string error_;
    std::string reason_;
    std::size_t errorPosition_ = 0;
    bool endedOpen_ = false;
    std::size_t position_ = 0;
    // Where the token being assembled starts.
    std::size_t tokenStart_ = 0;
    std::vector<OpenNode> stack_;
    std::vector<PendingChild> pending_;
    // The name that the next value or container receives, still escaped.
    std::string_view name_;
};

}  // namespace LL
