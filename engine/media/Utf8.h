#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes UTF-8 into code points. Every byte that does not start a well-formed sequence
// (stray continuation bytes, truncated, overlong or surrogate sequences, values above
// U+10FFFF) becomes one U+FFFD, and decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);
// The code point that starts at byte `at` of `text` (which must be inside it), decoded as
// `decodeUtf8` does; `at` moves past it.
char32_t decodeUtf8At(std::string_view text, std::size_t& at);

}  // namespace eng
