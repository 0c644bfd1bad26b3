/*
 * Escapes byte by byte, so a UTF-8 character of several bytes becomes several %XX groups.
 */
#include "engine/network/UrlEncoding.h"

namespace eng {

namespace {

bool isKeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '~';
}

}  // namespace

std::string percentEncodePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up give table indexes from 0 to 15; '/' is 0x2F and
        // becomes %2F.
        const auto byte = static_cast<unsigned char>(c);
        if (isKeptAsIs(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

}  // namespace eng
