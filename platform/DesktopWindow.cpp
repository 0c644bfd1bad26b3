/*
 * Runs the game in a desktop window and returns once that window is done with. The setup function
 * starts SDL video and sound, opens the window, and installs a view, a renderer, a sound backend
 * and a video factory in the engine before the application launches. A frame loop then feeds SDL
 * events to the overlay and the engine, steps the director and presents each picture. The director
 * owns the renderer, while the loop, the video backends and the overlay only refer to it, so they
 * have to be finished with it before it is removed.
 */
#include "platform/DesktopWindow.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/events/PlatformInput.h"
#include "engine/files/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "engine/ui/VideoPlayer.h"
#include "platform/Screenshot.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlContext.h"
#include "platform/SdlInput.h"
#include "platform/SdlLibrary.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlVideoBackend.h"
#include "platform/SdlWindow.h"
#include "platform/ServicesOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A frame that took longer than this (a debugger stop, a dragged window) counts as one
// ordinary frame, so that timers and actions do not leap.
constexpr double kLongestFrameSeconds = 0.25;

// Lives for one run. It holds references to objects owned by runDesktopWindow or the engine, so it
// must not outlast them.
class FrameLoop {
public:
    FrameLoop(eng::Application& application, SdlWindow& window, SdlRenderer& renderer,
              SdlAudioBackend* audio, const DesktopWindowOptions& options)
        : application_(application),
          window_(window),
          renderer_(renderer),
          audio_(audio),
          options_(options),
          input_(platformInput_) {
        int width = 0;
        int height = 0;
        window_.windowSize(width, height);
        input_.setWindowSize(width, height);
        if (options.overlay != nullptr) {
            overlay_ = std::make_unique<ServicesOverlay>(*options.overlay, renderer);
        }
    }

    // Each round handles the waiting events, steps one frame, presents it and sleeps until the
    // next is due.
    void run() {
        eng::Director* director = eng::Director::getInstance();
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start;
        bool open = true;
        while (open) {
            SDL_Event event;
            while (sdl().SDL_PollEvent(&event) != 0) {
                // The overlay sees an event first, and one that it takes never reaches the
                // engine's input.
                if (overlay_ && overlay_->takeEvent(event)) {
                    continue;
                }
                // react stands on the left of && so that it still runs for events queued after a
                // quit; the other order would skip them.
                open = react(input_.handle(event)) && open;
            }
            if (!open) {
                break;
            }
            // With a null event SDL only waits, up to 100 ms, and leaves the event in the queue
            // for the next round to poll. Resetting the last time keeps the pause out of the first
            // frame's step.
            if (!director->isAnimating()) {
                // In the background: nothing to draw until an event comes.
                sdl().SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                continue;
            }
            const Clock::time_point now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // With an interval of 1/60 s, a frame that took 0.4 s is stepped as 1/60 s, while one
            // that took 0.1 s keeps its real length.
            if (dt > kLongestFrameSeconds) {
                dt = director->getAnimationInterval();
            }
            director->mainLoop(static_cast<float>(dt));
            if (audio_ != nullptr) {
                audio_->poll();
            }
            // The picture has to be read before it is presented, because SDL does not keep the
            // back buffer's content afterwards.
            if (screenshotWanted_) {
                screenshotWanted_ = false;
                takeScreenshot();
            }
            sdl().SDL_RenderPresent(renderer_.sdl());
            if (director->isEndRequested()) {
                break;
            }
            if (options_.closeAfterSeconds > 0.0 &&
                std::chrono::duration<double>(Clock::now() - start).count() >=
                    options_.closeAfterSeconds) {
                break;
            }
            // The due time counts from the start of the frame, so the work done is part of the
            // interval: with 16 ms frames and 5 ms of work, the sleep lasts about 11 ms. A late
            // frame does not sleep at all.
            const auto due =
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(director->getAnimationInterval()));
            std::this_thread::sleep_until(due);
        }
        platformInput_.cancelAllTouches();
    }

private:
    // False when the window is to close.
    bool react(const InputOutcome& outcome) {
        // One outcome can carry several requests, so each is checked on its own and a quit does
        // not cut the others short.
        eng::Director* director = eng::Director::getInstance();
        if (outcome.screenshot) {
            screenshotWanted_ = true;
        }
        if (outcome.resized) {
            if (eng::GLView* view = director->getOpenGLView()) {
                view->setFrameSize(static_cast<float>(outcome.resized->x),
                                   static_cast<float>(outcome.resized->y));
            }
        }
        // The application hears of the change before the director stops, and on return before the
        // director starts again. The loop chooses its idle branch by whether the director is
        // animating.
        if (outcome.enterBackground) {
            application_.applicationDidEnterBackground();
            director->stopAnimation();
        }
        if (outcome.enterForeground) {
            application_.applicationWillEnterForeground();
            director->startAnimation();
        }
        return !outcome.quit;
    }

    void takeScreenshot() {
        const std::string path =
            nextScreenshotPath(eng::FileUtils::getInstance().getWritablePath());
        std::string error;
        if (saveScreenshot(renderer_, path, error)) {
            eng::log("screenshot saved to %s", path.c_str());
        } else {
            eng::logWarning("screenshot: %s", error.c_str());
        }
    }

    eng::Application& application_;
    SdlWindow& window_;
    SdlRenderer& renderer_;
    SdlAudioBackend* audio_;
    const DesktopWindowOptions& options_;
    // Must stay declared before input_, which is constructed from it, since members are
    // initialised in the order of declaration.
    eng::PlatformInput platformInput_;
    SdlInput input_;
    std::unique_ptr<ServicesOverlay> overlay_;
    // Set while events are handled and acted on after the next drawn frame, so several requests
    // before that frame give one picture.
    bool screenshotWanted_ = false;
};

// SDL falls back to its offscreen driver when no display answers; a window nobody sees is
// no window, unless it was asked for by name.
bool isInvisibleDriver(const std::string& driver) {
    // "offscreen" with SDL_VIDEODRIVER unset counts as invisible; with SDL_VIDEODRIVER=offscreen
    // it was asked for and is accepted.
    if (driver != "offscreen" && driver != "dummy") {
        return false;
    }
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || driver != asked;
}

}  // namespace

// The SDL contexts and the window are locals, destroyed in reverse order on return: the window
// first, then sound, then video. What the engine was given is removed by hand before that.
DesktopRunResult runDesktopWindow(eng::Application& application,
                                  const DesktopWindowOptions& options, std::string& error) {
    std::unique_ptr<SdlContext> video = SdlContext::start(SdlContext::VIDEO, false, error);
    if (!video) {
        return DesktopRunResult::NO_DISPLAY;
    }
    if (isInvisibleDriver(video->videoDriver())) {
        error = "no X11 or Wayland display answers";
        return DesktopRunResult::NO_DISPLAY;
    }
    std::string audioError;
    // Without a sound device the game still runs, silently.
    std::unique_ptr<SdlContext> audio = SdlContext::start(SdlContext::AUDIO, false, audioError);
    if (!audio) {
        eng::logWarning("audio: no sound device (%s); playing silently", audioError.c_str());
    }
    WindowSettings settings;
    settings.title = options.title;
    settings.width = options.width;
    settings.height = options.height;
    std::unique_ptr<SdlWindow> window = SdlWindow::open(settings, error);
    if (!window) {
        return DesktopRunResult::NO_DISPLAY;
    }

    eng::Director* director = eng::Director::getInstance();
    int width = 0;
    int height = 0;
    window->windowSize(width, height);
    // The view exists before launch, so the game lays itself out for this window's size.
    director->setOpenGLView(eng::GLView::createWithRect(
        options.title, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
    auto ownedRenderer = std::make_unique<SdlRenderer>(window->renderer());
    // Ownership moves to the director on the next line; this reference serves the video factory
    // and the loop until the renderer is removed at the end.
    SdlRenderer& renderer = *ownedRenderer;
    director->setRenderer(std::move(ownedRenderer));

    SdlAudioBackend* sound = nullptr;
    if (audio) {
        if (auto backend = SdlAudioBackend::open(eng::AudioEngine::shared(), audioError)) {
            // Stays null when sound could not start, which tells the loop not to poll and the
            // teardown that there is no backend to remove.
            sound = backend.get();
            eng::AudioEngine::shared().setBackend(std::move(backend));
        } else {
            eng::logWarning("audio: %s; playing silently", audioError.c_str());
        }
    }
    eng::VideoPlayer::setBackendFactory([&renderer](eng::VideoPlayer& player) {
        return std::make_unique<SdlVideoBackend>(player, renderer);
    });

    DesktopRunResult result = DesktopRunResult::CLOSED;
    application.initGLContextAttrs();
    if (application.applicationDidFinishLaunching()) {
        // The loop is a temporary, so its overlay, built on the renderer, is gone by the end of
        // this statement.
        FrameLoop(application, *window, renderer, sound, options).run();
    } else {
        error = "the application did not launch";
        result = DesktopRunResult::LAUNCH_FAILED;
    }

    // The factory captured the renderer by reference, so it is withdrawn first. A failed launch
    // passes through here too.
    eng::VideoPlayer::setBackendFactory(nullptr);
    if (sound != nullptr) {
        eng::AudioEngine::shared().setBackend(nullptr);
    }
    director->setRenderer(nullptr);
    return result;
}

}  // namespace platform
