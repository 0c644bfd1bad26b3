/*
 * Decodes UTF-8 by calling the single-step decoder until the text is used up. Every step moves the
 * position by at least one byte, so decoding ends whatever the input.
 */
#include "engine/media/Utf8.h"

namespace eng {

namespace {

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

char32_t decodeUtf8At(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    if (length == 1) {
        ++at;
        return lead;
    }
    // Keeps the lead byte's payload bits; each continuation byte adds six more. E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    char32_t codePoint = length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    bool wellFormed = length != 0 && at + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; wellFormed && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(k)]);
        wellFormed = (next & 0xC0u) == 0x80u;
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (wellFormed) {
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        wellFormed = !overlong && !surrogate && codePoint <= 0x10FFFF;
    }
    if (!wellFormed) {
        // Skips one byte only, so E2 41 gives a replacement character and then 'A'.
        ++at;
        return kReplacementCharacter;
    }
    at += static_cast<std::size_t>(length);
    return codePoint;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    // There are never more code points than bytes.
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        result.push_back(decodeUtf8At(text, at));
    }
    return result;
}

}  // namespace eng
