#pragma once

#include <string>
#include <vector>

namespace Bolo {

// Fills a translated pattern such as "%s %i: %s" with `arguments` in order. Only the
// conversions %i, %d, %li, %lli, %s and %% are understood, and each takes the next argument
// as text whatever its letter, so a translation with the wrong conversion, too many of them
// or an unknown one never reads past what was passed: a conversion without an argument is
// left out, an unknown one is copied as it stands.
std::string formatText(const std::string& pattern, const std::vector<std::string>& arguments);

}  // namespace Bolo
