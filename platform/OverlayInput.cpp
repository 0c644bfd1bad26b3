/*
 * Decides whether a press or key belongs to the video covering the game, and passes skips on to
 * the overlay source.
 */
#include "platform/OverlayInput.h"

#include "engine/base/Director.h"
#include "platform/OverlaySource.h"

namespace platform {

namespace {

using KeyCode = eng::EventKeyboard::KeyCode;

// Sizes are for a design height of 640 points and scale with it.
constexpr float kReferenceHeight = 640.0f;

bool isSkipKey(KeyCode key) {
    return key == KeyCode::BACK || key == KeyCode::SPACE || key == KeyCode::ENTER;
}

}  // namespace

// On a 1136x640 design the scale is 1, so the button starts at x = 1136 - 28 - 190 = 918 and y =
// 28.
eng::Rect OverlayInput::skipButtonRect(const eng::Size& design) {
    const float scale = design.height / kReferenceHeight;
    const float width = 190.0f * scale;
    const float height = 64.0f * scale;
    const float margin = 28.0f * scale;
    return {design.width - margin - width, margin, width, height};
}

bool OverlayInput::covers() const {
    return source_.coveringVideo().has_value();
}

bool OverlayInput::takePress(const eng::Vec2& designPoint) {
    if (!covers()) {
        return false;
    }
    if (skipButtonRect(eng::Director::getInstance()->getWinSize()).containsPoint(designPoint)) {
        source_.skipVideo();
    }
    return true;
}

bool OverlayInput::takeKeyDown(KeyCode key, bool repeat) {
    if (!covers()) {
        return false;
    }
    heldKeys_.insert(key);
    if (!repeat && isSkipKey(key)) {
        source_.skipVideo();
    }
    return true;
}

// Does not ask whether a video still covers the game: the key's own press may have skipped it, and
// its release must still be kept from the game.
bool OverlayInput::takeKeyUp(KeyCode key) {
    return heldKeys_.erase(key) > 0;
}

}  // namespace platform
