#pragma once

#include <string>
#include <string_view>

namespace LL {

// The two-character escape sequence of `c`, or "" when `c` is written as it is.
std::string getEscaped(const char& c);

// The character that `first` and `second` stand for, or "" when they are no escape sequence.
std::string getUnescaped(const char& first, const char& second);

// Append `text` to `out` with every character of the escape table escaped. The reader and
// writer work on whole documents: these copy the runs between escapes in one piece.
void appendEscaped(std::string& out, std::string_view text);
// Append `text` to `out` with every escape sequence replaced by its character; any other
// byte, a backslash that starts no sequence included, is copied as it stands.
void appendUnescaped(std::string& out, std::string_view text);

}  // namespace LL
