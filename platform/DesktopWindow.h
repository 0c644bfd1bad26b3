#pragma once

#include <string>

namespace eng {
class Application;
}

namespace platform {

class OverlaySource;

struct DesktopWindowOptions {
    std::string title = "bolo";
    // The window's size, which becomes the view's frame size.
    int width = 1136;
    int height = 640;
    // Closes the window after this many seconds of real time; 0 keeps it open.
    double closeAfterSeconds = 0.0;
    // What the platform's services show over the game (drawn by a `ServicesOverlay`, which
    // takes the input while a video covers the game); null for nothing. It must outlive the run.
    OverlaySource* overlay = nullptr;
};

enum class DesktopRunResult {
    CLOSED,
    // No display to open a window on; nothing was launched.
    NO_DISPLAY,
    // The window opened but the application did not launch.
    LAUNCH_FAILED,
};

// Runs `application` in a window: installs the view, the SDL renderer, sound and video,
// launches the application, and runs frames paced by the director's animation interval
// until the window closes or the director is asked to end. The system clock stays the
// engine's clock. Everything installed is taken down again before returning, so the
// application's teardown runs headless.
DesktopRunResult runDesktopWindow(eng::Application& application,
                                  const DesktopWindowOptions& options, std::string& error);

}  // namespace platform
