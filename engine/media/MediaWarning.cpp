#include "engine/media/MediaWarning.h"

#include <cstdio>
#include <utility>

namespace eng {

namespace {

MediaWarningSink& currentSink() {
    static MediaWarningSink sink;
    return sink;
}

}  // namespace

MediaWarningSink setMediaWarningSink(MediaWarningSink sink) {
    return std::exchange(currentSink(), std::move(sink));
}

void mediaWarning(const std::string& message) {
    if (const MediaWarningSink& sink = currentSink()) {
        sink(message);
        return;
    }
    std::fprintf(stderr, "warning: %s\n", message.c_str());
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
