#include "services/hosts/ModifiedUtf8.h"

#include <cstddef>
#include <cstdint>

namespace LL {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// Reads one sequence of one to `maxLength` bytes at `at` and moves past it. Overlong forms and
// truncated or malformed sequences read as U+FFFD, one byte consumed. C0 80 reads as U+0000
// only when `allowNulPair`.
char32_t readSequence(std::string_view text, std::size_t& at, std::size_t maxLength,
                      bool allowNulPair) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    }
    if (length == 0 || length > maxLength || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) {
            ++at;
            return kReplacement;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    const bool nulPair = allowNulPair && length == 2 && code == 0;
    if ((code < smallest && !nulPair) || code > 0x10FFFF) {
        ++at;
        return kReplacement;
    }
    at += length;
    return code;
}

// One to three bytes; U+0000 and anything up to U+FFFF.
void appendShortForm(std::string& out, char32_t code, bool nulAsPair) {
    if (code == 0 && nulAsPair) {
        out += static_cast<char>(0xC0);
        out += static_cast<char>(0x80);
    } else if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x10000) {
        appendShortForm(out, code, false);
        return;
    }
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t code = readSequence(utf8, at, 4, false);
        if (isSurrogate(code)) {
            code = kReplacement;
        }
        if (code >= 0x10000) {
            const char32_t offset = code - 0x10000;
            appendShortForm(out, 0xD800 + (offset >> 10), true);
            appendShortForm(out, 0xDC00 + (offset & 0x3FF), true);
        } else {
            appendShortForm(out, code, true);
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    std::size_t at = 0;
    while (at < modified.size()) {
        char32_t code = readSequence(modified, at, 3, true);
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate makes one character with the low surrogate that follows it.
            std::size_t next = at;
            const char32_t low =
                next < modified.size() ? readSequence(modified, next, 3, true) : kReplacement;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at = next;
            } else {
                code = kReplacement;
            }
        } else if (isSurrogate(code)) {
            code = kReplacement;
        }
        appendUtf8(out, code);
    }
    return out;
}

}  // namespace LL
