#pragma once

#include <string>
#include <string_view>

namespace eng {

// `text` as one path segment of a URL: every byte but ASCII letters, digits, '-', '_' and
// '~' becomes %XX, so that no text can add a segment, a query, a fragment, or a "." or ".."
// that would move the path.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace eng
