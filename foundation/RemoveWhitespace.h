#pragma once

#include <string>

namespace LL {

// Copies `in` to `out` without the whitespace between tokens and without comments: line
// comments after "//" up to the line feed and block comments "/* … */", which nest.
// Everything inside a string stays as it is. `out` is cleared first.
void RemoveWhitespace(const std::string& in, std::string& out);

}  // namespace LL
