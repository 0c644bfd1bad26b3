#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace LL {

class Node;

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

private:
    void tokenize();
    std::size_t readString(std::size_t quote);
    void interpretValue(const std::string& word);
    static bool isNumber(const std::string& word);
    bool assemble();
    bool fail(const std::string& message);

    Node& root_;
    std::string json_;
    std::string error_;
    std::vector<Token> tokens_;
    // One entry for each value or unrecognised token, in token order. Strings are kept
    // escaped, as they stand in the text.
    std::vector<Value> values_;
};

}  // namespace LL
