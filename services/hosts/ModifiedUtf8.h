#pragma once

#include <string>
#include <string_view>

namespace LL {

// The JVM's "modified UTF-8": U+0000 as the two bytes C0 80, and a character outside the Basic
// Multilingual Plane as its two UTF-16 surrogates, three bytes each. Bytes that are not valid
// in the source form read as U+FFFD, so the result is always valid in the target form.
std::string toModifiedUtf8(std::string_view utf8);
std::string fromModifiedUtf8(std::string_view modified);

}  // namespace LL
