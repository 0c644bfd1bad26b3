#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "platform/OverlayInput.h"
#include "platform/OverlaySource.h"
#include "platform/SdlOverlay.h"

#include <SDL.h>

#include <vector>

namespace eng {
class Label;
}

namespace platform {

// Draws what an `OverlaySource` shows over the scene, in design points: a rewarded video as a
// dark screen with its countdown, a bar of the time played and a skip button; notice lines in
// dark strips at the top. While a video covers the game the overlay takes the presses, as its
// `OverlayInput` decides: the left button or a finger on the skip button, or Escape,
// Backspace, Space or Return, skips; other presses reach nothing, as the game is behind the
// video. Releases and moves still reach the game (so a finger it already had ends there),
// except the release of a key whose press the overlay took. F12 still takes screenshots.
class ServicesOverlay : public SdlOverlay {
public:
    // Adds itself to `renderer` until it is destroyed or the renderer goes.
    ServicesOverlay(OverlaySource& source, SdlRenderer& renderer);
    ~ServicesOverlay() override;

    // True when the event was the overlay's, so the game must not have it.
    bool takeEvent(const SDL_Event& event);

    void drawOverlay(SdlRenderer& renderer) override;
    void rendererGone() override;

    // Where the skip button is, in design points.
    static eng::Rect skipButtonRect(const eng::Size& design) {
        return OverlayInput::skipButtonRect(design);
    }

private:
    struct VideoLabels {
        eng::RefPtr<eng::Label> title;
        eng::RefPtr<eng::Label> countdown;
        eng::RefPtr<eng::Label> caption;
        eng::RefPtr<eng::Label> skip;
        eng::RefPtr<eng::Label> hint;
    };

    void drawVideo(SdlRenderer& renderer, const OverlaySource::Video& video,
                   const eng::Size& design);
    void drawNotices(SdlRenderer& renderer, const std::vector<std::string>& lines,
                     const eng::Size& design);
    // A press at a window point (frame units, origin at the top left).
    bool takePressAt(float windowX, float windowY);

    OverlaySource& source_;
    SdlRenderer* renderer_;
    VideoLabels video_;
    std::vector<eng::RefPtr<eng::Label>> notices_;
    OverlayInput input_;
};

}  // namespace platform
