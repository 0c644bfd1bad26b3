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

}  // namespace eng
