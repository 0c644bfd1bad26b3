#pragma once

#include "engine/media/MediaWarning.h"

#include <string>
#include <vector>

namespace eng::testing {

// Collects media warnings for the lifetime of the object instead of printing them.
class MediaWarningCapture {
public:
    MediaWarningCapture();
    ~MediaWarningCapture();
    MediaWarningCapture(const MediaWarningCapture&) = delete;
    MediaWarningCapture& operator=(const MediaWarningCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    MediaWarningSink previous_;
};

}  // namespace eng::testing
