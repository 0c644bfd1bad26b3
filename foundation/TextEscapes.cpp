#include "foundation/TextEscapes.h"

#include <array>
#include <cstring>

namespace LL {

namespace {

struct Escape {
    char character;
    char code;  // the character after the backslash
};

// No other escape exists, \u sequences in particular: anything else after a backslash is
// kept as it stands.
constexpr Escape kEscapes[] = {
    {'\\', '\\'}, {'/', '/'},  {'"', '"'},  {'\n', 'n'},
    {'\t', 't'},  {'\b', 'b'}, {'\f', 'f'}, {'\r', 'r'},
};

using ByteTable = std::array<char, 256>;

constexpr std::size_t index(char c) {
    return static_cast<unsigned char>(c);
}

// For every byte, the code written after the backslash, or 0 when the byte is written as it
// is. No escaped character is 0, so 0 can mark "none" in both tables.
constexpr ByteTable kCodeOf = [] {
    ByteTable table{};
    for (const Escape& escape : kEscapes) {
        table[index(escape.character)] = escape.code;
    }
    return table;
}();

// For every code after a backslash, the character it stands for, or 0.
constexpr ByteTable kCharacterOf = [] {
    ByteTable table{};
    for (const Escape& escape : kEscapes) {
        table[index(escape.code)] = escape.character;
    }
    return table;
}();

}  // namespace

std::string getEscaped(const char& c) {
    const char code = kCodeOf[index(c)];
    if (code == 0) {
        return {};
    }
    return std::string{'\\', code};
}

std::string getUnescaped(const char& first, const char& second) {
    const char character = kCharacterOf[index(second)];
    if (first != '\\' || character == 0) {
        return {};
    }
    return std::string(1, character);
}

void appendEscaped(std::string& out, std::string_view text) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char code = kCodeOf[index(text[i])];
        if (code != 0) {
            out.append(text.data() + runStart, i - runStart);
            out += '\\';
            out += code;
            runStart = i + 1;
        }
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

void appendUnescaped(std::string& out, std::string_view text) {
    const char* position = text.data();
    const char* const end = position + text.size();
    while (position < end) {
        const void* found = std::memchr(position, '\\', static_cast<std::size_t>(end - position));
        const char* backslash = found == nullptr ? end : static_cast<const char*>(found);
        out.append(position, backslash);
        if (backslash == end) {
            return;
        }
        const char character = backslash + 1 < end ? kCharacterOf[index(backslash[1])] : 0;
        if (character != 0) {
            out += character;
            position = backslash + 2;
        } else {
            out += '\\';
            position = backslash + 1;
        }
    }
}

}  // namespace LL
