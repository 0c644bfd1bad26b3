#pragma once

#include <optional>
#include <string>

namespace LL {

// Formats a frame-name pattern such as "card_enhancer%.4i.png" with one number. The pattern
// must hold exactly one integer conversion (%i or %d, with the usual flags, width and
// precision); "%%" stands for a percent sign. Anything else gives none, so that a pattern
// from a data file can never reach printf with conversions it does not supply.
std::optional<std::string> formatFramePattern(const std::string& pattern, int number);

}  // namespace LL
