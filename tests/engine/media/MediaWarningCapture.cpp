/*
 * Swaps in a sink that stores each media warning in the object, and restores the previous sink at
 * destruction.
 */
#include "tests/engine/media/MediaWarningCapture.h"

namespace eng::testing {

MediaWarningCapture::MediaWarningCapture()
    : previous_(setMediaWarningSink([this](const std::string& line) { lines_.push_back(line); })) {}

MediaWarningCapture::~MediaWarningCapture() {
    setMediaWarningSink(std::move(previous_));
}

}  // namespace eng::testing
