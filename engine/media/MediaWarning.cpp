#include "engine/media/MediaWarning.h"

#include "engine/base/Log.h"

namespace eng {

void mediaWarning(const std::string& message) {
    // Through "%s": a file name may hold a '%'.
    logWarning("%s", message.c_str());
}

std::string quoteForWarning(std::string_view text) {
    // Appended piece by piece: `"\"" + std::string(text)` trips a false -Wrestrict in GCC 12
    // optimised builds.
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

}  // namespace eng
