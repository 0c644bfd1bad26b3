/*
 * Sets up an offscreen SDL window with a renderer that the director owns, and undoes the
 * installation when the screen is destroyed. Frames skip drawing by default, and a screenshot
 * draws the scene on demand when the last frame did not. The raw renderer pointer is valid only
 * while the director still holds that renderer, so it is compared with the director's current one
 * before a screenshot or the teardown relies on it.
 */
#include "platform/HeadlessScreen.h"

#include "engine/base/Director.h"
#include "platform/Screenshot.h"
#include "platform/SdlContext.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlVideoBackend.h"
#include "platform/SdlWindow.h"
#include "platform/ServicesOverlay.h"

namespace platform {

HeadlessScreen::HeadlessScreen() = default;

std::unique_ptr<HeadlessScreen> HeadlessScreen::open(int width, int height, std::string& error) {
    // An early return below destroys this half-built screen, so the destructor has to cope with
    // each stage of opening.
    std::unique_ptr<HeadlessScreen> screen(new HeadlessScreen());
    screen->context_ = SdlContext::start(SdlContext::VIDEO, true, error);
    if (!screen->context_) {
        error = "SDL's offscreen video does not start: " + error;
        return nullptr;
    }
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.offscreen = true;
    screen->window_ = SdlWindow::open(settings, error);
    if (!screen->window_) {
        return nullptr;
    }
    auto renderer = std::make_unique<SdlRenderer>(screen->window_->renderer());
    renderer->setDrawsScreen(false);
    screen->renderer_ = renderer.get();
    eng::Director::getInstance()->setRenderer(std::move(renderer));
    SdlRenderer& drawing = *screen->renderer_;
    screen->previousVideoBackends_ =
        eng::VideoPlayer::setBackendFactory([&drawing](eng::VideoPlayer& player) {
            return std::make_unique<SdlVideoBackend>(player, drawing);
        });
    // A flag is needed because the factory that was replaced may itself be empty, which would look
    // the same as none having been installed.
    screen->videoInstalled_ = true;
    return screen;
}

HeadlessScreen::~HeadlessScreen() {
    // The overlay was built on the renderer, so it goes first. A renderer that someone else
    // installed since then is left in place.
    overlay_.reset();
    if (videoInstalled_) {
        eng::VideoPlayer::setBackendFactory(std::move(previousVideoBackends_));
    }
    if (renderer_ != nullptr && &eng::Director::getInstance()->getRenderer() == renderer_) {
        eng::Director::getInstance()->setRenderer(nullptr);
    }
}

bool HeadlessScreen::saveScreenshot(const std::string& path, std::string& error) {
    if (&eng::Director::getInstance()->getRenderer() != renderer_) {
        error = "the director no longer draws through the offscreen screen";
        return false;
    }
    if (!renderer_->drewLastFrame() && renderer_->getFrameCount() > 0) {
        // The drawing setting is put back afterwards, so a screenshot does not make later frames
        // draw.
        const bool draws = renderer_->drawsScreen();
        renderer_->setDrawsScreen(true);
        eng::Director::getInstance()->drawScene();
        renderer_->setDrawsScreen(draws);
    }
    return platform::saveScreenshot(*renderer_, path, error);
}

void HeadlessScreen::drawFrames(bool draw) {
    renderer_->setDrawsScreen(draw);
}

void HeadlessScreen::showOverlay(OverlaySource& source) {
    overlay_ = std::make_unique<ServicesOverlay>(source, *renderer_);
}

}  // namespace platform
