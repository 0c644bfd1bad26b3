/*
 * Converts text between standard UTF-8 and the JVM's modified form, one code point at a time.
 * Going out, decoded characters above U+FFFF are split into surrogates, and each half is written
 * as three bytes. Coming back, sequences are read one by one, surrogate pairs are joined again,
 * and the result is written as standard UTF-8.
 */
#include "services/hosts/ModifiedUtf8.h"

#include <cstddef>

#include "engine/media/Utf8.h"

namespace LL {

namespace {

bool isSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// Reads one sequence of modified UTF-8 (one to three bytes; U+0000 as C0 80) at `at` and moves
// past it. A malformed, truncated or overlong sequence reads as U+FFFD, one byte consumed.
char32_t readModifiedSequence(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // A four-byte lead such as F0 gets length 0 and is rejected, because modified UTF-8 has no
    // four-byte form.
    const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || at + length > text.size()) {
        ++at;
        return eng::kReplacementCharacter;
    }
    char32_t code = lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if ((byte & 0xC0) != 0x80) {
            // Only the lead is consumed, so the byte that broke the sequence is read again as a
            // possible lead: C3 41 gives U+FFFD, then "A".
            ++at;
            return eng::kReplacementCharacter;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    const bool nulPair = length == 2 && code == 0;
    // Rejects overlong forms: C1 81 decodes to 0x41, below 0x80, though one byte would do. C0 80
    // is the one exception; E0 80 80 also decodes to 0 but is refused.
    if (!nulPair && code < (length == 2 ? 0x80u : 0x800u)) {
        ++at;
        return eng::kReplacementCharacter;
    }
    at += length;
    return code;
}

// One to three bytes, for anything up to U+FFFF; U+0000 as C0 80 when `nulAsPair`.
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

// Expects no surrogates; fromModifiedUtf8() has joined or replaced them by then.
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
    for (const char32_t code : eng::decodeUtf8(utf8)) {
        if (code >= 0x10000) {
            // U+1F600 gives offset 0xF600; its top ten bits, 0x3D, make D83D and its low ten,
            // 0x200, make DE00.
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
        char32_t code = readModifiedSequence(modified, at);
        if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate makes one character with the low surrogate that follows it.
            std::size_t next = at;
            // Reads ahead on a separate cursor. If no low surrogate follows, `at` stays put and
            // the sequence is read again as a character of its own, so a high surrogate before "A"
            // gives U+FFFD, then "A".
            const char32_t low = next < modified.size() ? readModifiedSequence(modified, next)
                                                        : eng::kReplacementCharacter;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at = next;
            } else {
                code = eng::kReplacementCharacter;
            }
        } else if (isSurrogate(code)) {
            code = eng::kReplacementCharacter;
        }
        appendUtf8(out, code);
    }
    return out;
}

}  // namespace LL
