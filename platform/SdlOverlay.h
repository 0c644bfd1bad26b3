#pragma once

namespace platform {

class SdlRenderer;

// Something drawn over the scene at the end of every frame, such as a playing video.
class SdlOverlay {
public:
    SdlOverlay() = default;
    SdlOverlay(const SdlOverlay&) = delete;
    SdlOverlay& operator=(const SdlOverlay&) = delete;
    virtual ~SdlOverlay() = default;

    // The screen is the renderer's target, without a clip rectangle.
    virtual void drawOverlay(SdlRenderer& renderer) = 0;
    // A frame went by without drawing the screen: what follows the clock keeps up with it.
    virtual void overlaySkipped() {}
    // The renderer goes first: its SDL textures are about to be destroyed.
    virtual void rendererGone() = 0;
};

}  // namespace platform
