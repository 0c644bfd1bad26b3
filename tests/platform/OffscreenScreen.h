/*
 * Starts SDL video for a test, opens the window, and gives the director a view and a renderer
 * built on it. A test builds its scene, calls frame() to step the director by a sixtieth of a
 * second and copy the screen into `pixels`, then looks colours up with at(). Colours therefore
 * date from the last readBack(), not from the last change to the scene.
 */
#pragma once

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "platform/SdlContext.h"
#include "platform/SdlRenderer.h"
#include "platform/SdlWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// A hidden window drawn by SDL's software renderer, installed as the director's renderer,
// with a view of the window's size (200 × 100 unless a fixture asks for another).
class OffscreenScreen : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    OffscreenScreen() = default;
    OffscreenScreen(int width, int height) : width_(width), height_(height) {}

    void SetUp() override {
        std::string error;
        context = SdlContext::start(SdlContext::VIDEO, true, error);
        ASSERT_NE(context, nullptr) << error;
        WindowSettings settings;
        settings.width = width_;
        settings.height = height_;
        settings.offscreen = true;
        window = SdlWindow::open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect(
            "test", eng::Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_))));
        auto sdlRenderer = std::make_unique<SdlRenderer>(window->renderer());
        // The raw pointer is taken before the move below empties the unique_ptr; tests reach the
        // renderer through it while the director holds the object.
        renderer = sdlRenderer.get();
        director->setRenderer(std::move(sdlRenderer));
    }

    // Order matters: the renderer was built on the window's SDL renderer, so the director goes
    // first, then the window, then the SDL context under both.
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
        window.reset();
        context.reset();
    }

    void frame() {
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        readBack();
    }

    void readBack() {
        std::string error;
        int width = 0;
        int height = 0;
        ASSERT_TRUE(renderer->readScreen(width, height, pixels, error)) << error;
        // at() computes its index from width_ and height_, so the picture must have exactly that
        // size.
        ASSERT_EQ(width, width_);
        ASSERT_EQ(height, height_);
    }

    // The screen pixel under a design point (origin at the bottom left).
    eng::Color4B at(float x, float y) const {
        const int column = static_cast<int>(x);
        // Rows are stored from the top, so y is turned over: in a 200 × 100 window (100, 50) is
        // row 49 and byte (49 * 200 + 100) * 4 = 39600.
        const int row = height_ - 1 - static_cast<int>(y);
        const std::size_t i = (static_cast<std::size_t>(row) * width_ + column) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    std::unique_ptr<SdlContext> context;
    std::unique_ptr<SdlWindow> window;
    SdlRenderer* renderer = nullptr;
    std::vector<unsigned char> pixels;

private:
    int width_ = kWidth;
    int height_ = kHeight;
};

}  // namespace platform::test
