#pragma once

#include "engine/ui/VideoPlayer.h"

#include <memory>
#include <string>

namespace platform {

class OverlaySource;
class SdlContext;
class SdlRenderer;
class SdlWindow;
class ServicesOverlay;

// Drawing without a display: a hidden window of SDL's offscreen driver, drawn by the software
// renderer, installed as the director's renderer. Screenshots of scripted runs come from it.
// The software renderer is slow, so frames draw the screen only while `drawFrames(true)` says
// so (the frames before a screenshot); the others run as the null renderer's do.
// Video players made while it is open play their films as the window does: decoded, drawn
// over the scene and ended at the end of the film, on the engine's clock.
class HeadlessScreen {
public:
    // Null, with the reason, when SDL cannot make it.
    static std::unique_ptr<HeadlessScreen> open(int width, int height, std::string& error);
    // Puts the null renderer and the video backend factory it replaced back, so it goes before
    // the director does.
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    // Whether the frames from the next one on draw the screen; off when opened.
    void drawFrames(bool draw);

    // What the last frame drew, as a PNG. When that frame did not draw the screen, the scene
    // is drawn as it stands now, with nothing stepped.
    bool saveScreenshot(const std::string& path, std::string& error);

    // Draws what `source` shows over the scene from the next frame on, as the window does.
    // `source` must outlive this screen.
    void showOverlay(OverlaySource& source);

private:
    HeadlessScreen();

    std::unique_ptr<SdlContext> context_;
    std::unique_ptr<SdlWindow> window_;
    SdlRenderer* renderer_ = nullptr;
    std::unique_ptr<ServicesOverlay> overlay_;
    eng::VideoPlayer::BackendFactory previousVideoBackends_;
    bool videoInstalled_ = false;
};

}  // namespace platform
