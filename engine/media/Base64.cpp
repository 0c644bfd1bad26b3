/*
 * Decodes Base64 text into bytes, or answers nothing when the text is malformed. A table built at
 * compile time classifies each character, and the decoder gathers four six-bit values into a
 * 24-bit group that it writes out as up to three bytes. Whitespace is skipped anywhere, and empty
 * text gives an empty result rather than a failure.
 */
#include "engine/media/Base64.h"

#include <array>

namespace eng {

namespace {

// Both markers are negative, so they cannot be mistaken for a digit value from 0 to 63.
constexpr int kWhitespace = -2;
constexpr int kInvalid = -1;

constexpr std::array<int, 256> makeTable() {
    std::array<int, 256> table{};
    for (int& entry : table) {
        // A zeroed entry would read as the digit 'A', so unknown characters need this explicit
        // mark.
        entry = kInvalid;
    }
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        table[static_cast<unsigned char>(c)] = kWhitespace;
    }
    return table;
}

constexpr std::array<int, 256> kTable = makeTable();

}  // namespace

std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text) {
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int groupLength = 0;
    int padding = 0;
    for (char c : text) {
        const int value = kTable[static_cast<unsigned char>(c)];
        if (value == kWhitespace) {
            continue;
        }
        // Tested before the table value, because '=' is marked invalid there.
        if (c == '=') {
            // Padding fills only the third and fourth places of the last group.
            if (groupLength < 2) {
                return std::nullopt;
            }
            ++padding;
            ++groupLength;
        } else if (value == kInvalid || padding > 0) {
            return std::nullopt;
        } else {
            group = (group << 6) | static_cast<unsigned>(value);
            ++groupLength;
        }
        if (groupLength == 4) {
            // Shifts the digits to where a full group would have them. "TWE=" holds 19, 22 and 4;
            // after one shift by 6 the group is 0x4D6100, giving the bytes 0x4D and 0x61.
            group <<= 6 * padding;
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            if (padding < 2) {
                bytes.push_back(static_cast<unsigned char>(group >> 8));
            }
            if (padding < 1) {
                bytes.push_back(static_cast<unsigned char>(group));
            }
            group = 0;
            groupLength = 0;
            if (padding > 0) {
                padding = 3;  // nothing but whitespace may follow
            }
        }
    }
    // An incomplete last group is refused, so "TWE" without its '=' fails.
    if (groupLength != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace eng
