#include "foundation/TextEscapes.h"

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

}  // namespace

std::string getEscaped(const char& c) {
    for (const Escape& escape : kEscapes) {
        if (escape.character == c) {
            return std::string{'\\', escape.code};
        }
    }
    return {};
}

std::string getUnescaped(const char& first, const char& second) {
    if (first != '\\') {
        return {};
    }
    for (const Escape& escape : kEscapes) {
        if (escape.code == second) {
            return std::string(1, escape.character);
        }
    }
    return {};
}

}  // namespace LL
