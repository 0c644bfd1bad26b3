#pragma once

#include <string>

namespace LL {

// The two-character escape sequence of `c`, or "" when `c` is written as it is.
std::string getEscaped(const char& c);

// The character that `first` and `second` stand for, or "" when they are no escape sequence.
std::string getUnescaped(const char& first, const char& second);

}  // namespace LL
