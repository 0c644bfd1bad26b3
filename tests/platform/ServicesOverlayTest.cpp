/*
 * Checks an overlay that covers the game with a video or lays notice lines over it, by reading
 * pixels and by handing it SDL events built by hand. The overlay takes what to show from a fake
 * source and reports a skip back to it, so a test changes the source, then draws a frame or sends
 * an event. An event's result is true when the overlay keeps it from the game. The scene beneath
 * is plain red, so whatever is drawn over it shows up in the pixels.
 */
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "platform/ServicesOverlay.h"
#include "tests/platform/OffscreenScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {
namespace {

using eng::Color4B;

// Stands in for the services behind the overlay. A skip is counted and also clears the video, so a
// test that wants a second skip has to set a video again.
class FakeSource : public OverlaySource {
public:
    std::optional<Video> coveringVideo() const override { return video; }
    void skipVideo() override {
        ++skips;
        video.reset();
    }
    std::vector<std::string> noticeLines() const override { return lines; }

    std::optional<Video> video;
    std::vector<std::string> lines;
    int skips = 0;
};

class ServicesOverlayTest : public OffscreenScreen {
protected:
    void SetUp() override {
        OffscreenScreen::SetUp();
        // The labels' face.
        eng::FileUtils::getInstance().setResourceRoot(BOLO_RESOURCES_DIR);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::ColorLayer::create(Color4B(255, 0, 0, 255), kWidth, kHeight));
        eng::Director::getInstance()->runWithScene(scene);
        overlay = std::make_unique<ServicesOverlay>(source, *renderer);
    }

    void TearDown() override {
        // The overlay was built on the renderer, so it goes before the base class takes the screen
        // down.
        overlay.reset();
        OffscreenScreen::TearDown();
        eng::FileUtils::destroyInstance();
    }

    void cover() { source.video = OverlaySource::Video{5.0, 2.5}; }

    // A window point (origin at the top left) of a design point: the window is the design.
    static SDL_Event mouseDown(const eng::Vec2& design, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        event.button.x = static_cast<Sint32>(design.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(kHeight) - design.y);
        return event;
    }

    // `type` is SDL_KEYDOWN or SDL_KEYUP; the remaining fields, such as the repeat count, stay
    // zero.
    static SDL_Event key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        return event;
    }

    // The rectangle comes from the overlay's own layout function, so the tests follow the button
    // if it moves.
    static eng::Rect skipButton() {
        return ServicesOverlay::skipButtonRect(
            eng::Size(static_cast<float>(kWidth), static_cast<float>(kHeight)));
    }

    FakeSource source;
    std::unique_ptr<ServicesOverlay> overlay;
};

TEST_F(ServicesOverlayTest, NothingShowsDrawsNothingOverTheScene) {
    frame();
    EXPECT_EQ(at(5, 50), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(5, 95), Color4B(255, 0, 0, 255));
}

TEST_F(ServicesOverlayTest, AVideoCoversTheSceneWithItsPictureAndSkipButton) {
    cover();
    frame();
    const Color4B shade = at(5, 50);
    // The scene's red is 255, so less than a sixth of it may show through.
    EXPECT_LT(shade.r, 40) << "the game is dimmed behind the video";
    // The picture's corner, clear of its texts.
    EXPECT_EQ(at(kWidth * 0.2f + 2, kHeight * 0.3f + 2), Color4B(28, 38, 66, 255));
    const eng::Rect button = skipButton();
    const Color4B onButton = at(button.getMinX() + 1, button.getMinY() + 1);
    // Green is compared because the red scene has none: whatever is found here was drawn by the
    // overlay.
    EXPECT_GT(onButton.g, shade.g + 30) << "the button is lighter than the shade";

    source.video.reset();
    frame();
    EXPECT_EQ(at(5, 50), Color4B(255, 0, 0, 255)) << "gone with the video";
}

TEST_F(ServicesOverlayTest, NoticeLinesAreDarkStripsAtTheTop) {
    source.lines = {"Notification: one", "Notification: two"};
    frame();
    // Design y grows upwards, so kHeight - 2 is just below the top edge and 2 is near the bottom.
    EXPECT_LT(at(kWidth - 2, kHeight - 2).r, 120);
    EXPECT_EQ(at(kWidth - 2, 2), Color4B(255, 0, 0, 255)) << "the rest of the game shows";
}

TEST_F(ServicesOverlayTest, OnlyACoveringVideoTakesThePresses) {
    const eng::Vec2 onButton = skipButton().center();
    // With no video set, even a press where the button would be is left to the game.
    EXPECT_FALSE(overlay->takeEvent(mouseDown(onButton)));
    EXPECT_FALSE(overlay->takeEvent(key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_FALSE(overlay->takeEvent(key(SDL_KEYUP, SDLK_ESCAPE)));
    EXPECT_EQ(source.skips, 0);
}

TEST_F(ServicesOverlayTest, TheSkipButtonOrASkipKeySkipsAndOtherPressesGoNowhere) {
    cover();
    // While a video covers the game, a press beside the button, the wrong mouse button and an
    // ordinary key are all taken, yet none of them skips.
    EXPECT_TRUE(overlay->takeEvent(mouseDown({10, 50})));
    EXPECT_TRUE(overlay->takeEvent(mouseDown(skipButton().center(), SDL_BUTTON_RIGHT)));
    EXPECT_TRUE(overlay->takeEvent(key(SDL_KEYDOWN, SDLK_LEFT)));
    EXPECT_EQ(source.skips, 0);
    EXPECT_TRUE(overlay->takeEvent(key(SDL_KEYUP, SDLK_LEFT)));

    // Releases and moves reach the game, which ends any finger it had.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    EXPECT_FALSE(overlay->takeEvent(up));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_FALSE(overlay->takeEvent(motion));
    EXPECT_FALSE(overlay->takeEvent(key(SDL_KEYDOWN, SDLK_F12))) << "screenshots still work";

    EXPECT_TRUE(overlay->takeEvent(mouseDown(skipButton().center())));
    EXPECT_EQ(source.skips, 1);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    const eng::Vec2 centre = skipButton().center();
    // SDL gives finger positions as fractions of the window from its top left, hence the division
    // and the flipped y.
    finger.tfinger.x = centre.x / kWidth;
    finger.tfinger.y = 1.0f - centre.y / kHeight;
    // The mouse press above cleared the video, so it is set again for the finger.
    cover();
    EXPECT_TRUE(overlay->takeEvent(finger));
    EXPECT_EQ(source.skips, 2);
}

TEST_F(ServicesOverlayTest, TheReleaseOfTheKeyThatSkippedStaysAwayFromTheGame) {
    cover();
    EXPECT_TRUE(overlay->takeEvent(key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_EQ(source.skips, 1);
    EXPECT_FALSE(source.video);
    // Otherwise the game would see a back key released that it never saw pressed.
    EXPECT_TRUE(overlay->takeEvent(key(SDL_KEYUP, SDLK_ESCAPE)));
    // The overlay remembers the key for one release only. The video is already gone at both
    // releases, so it cannot be what made the first one be taken.
    EXPECT_FALSE(overlay->takeEvent(key(SDL_KEYUP, SDLK_ESCAPE)));
}

}  // namespace
}  // namespace platform::test
