#pragma once

#include <cstddef>
#include <string>

namespace LL {

// Copies `in` to `out` without the whitespace between tokens and without comments: line
// comments after "//" up to the line feed and block comments "/* … */", which nest.
// Everything inside a string stays as it is. `out` is cleared first.
void RemoveWhitespace(const std::string& in, std::string& out);

// Where the byte at `strippedOffset` of RemoveWhitespace's output stands in `in`; the size of
// `in` for an offset past the output's end.
std::size_t OffsetBeforeRemoval(const std::string& in, std::size_t strippedOffset);

}  // namespace LL
