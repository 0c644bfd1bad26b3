#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Standard alphabet with padding. Whitespace anywhere is skipped (map editors wrap the text);
// any other character outside the alphabet, misplaced padding or a length that does not
// come out in whole groups makes the text invalid.
std::optional<std::vector<unsigned char>> decodeBase64(std::string_view text);

}  // namespace eng
