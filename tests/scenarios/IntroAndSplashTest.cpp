// The road from launch to the main screen: the splash for one second, the intro film on the
// first launch only.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/VideoPlayer.h"
#include "flow/MainScreen.h"
#include "foundation/ProfileManager.h"
#include "shell/IntroScreen.h"
#include "shell/PushButton.h"
#include "shell/SplashScreen.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using eng::VideoPlayer;

// Tests reach the film through launchToIntro, end it in their own way, step once, and leave the
// common checks on the way out to expectMainScreenAfterFade.
class IntroAndSplashTest : public ShellScenario {
protected:
    // A first launch, past the splash, with the film playing.
    Bolo::IntroScreen* launchToIntro() {
        // The result is null if another screen is showing, so callers assert on it before going
        // on.
        launch();
        advance(1.05);
        return screen<Bolo::IntroScreen>();
    }

    // Call this right after the step that ends the film: it expects the fade to be under way
    // already and then allows 0.45 s for it to finish. The director has to be running again by
    // then.
    void expectMainScreenAfterFade() {
        EXPECT_FALSE(harness().director().isPaused());
        EXPECT_TRUE(harness().director().isInTransition());
        advance(0.45);
        EXPECT_FALSE(harness().director().isInTransition());
        EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    }
};

TEST_F(IntroAndSplashTest, ReturningPlayerGoesToTheMainScreenAfterOneSecondWithoutFade) {
    LaunchSettings settings;
    settings.profile.returning = true;
    launch(settings);

    // The checks bracket the one second: still the splash at 0.95 s, the main screen at 1.05 s.
    advance(0.95);
    EXPECT_NE(screen<Bolo::SplashScreen>(), nullptr);
    advance(0.1);
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
    // At 1.05 s a fade would still be running, so this shows that the screens were swapped
    // directly.
    EXPECT_FALSE(harness().director().isInTransition());
    EXPECT_FALSE(harness().director().isPaused());
}

TEST_F(IntroAndSplashTest, FirstLaunchPlaysTheFilmWithTheDirectorPaused) {
    Bolo::IntroScreen* intro = launchToIntro();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(harness().director().isPaused());
    VideoPlayer* player = intro->getVideoPlayer();
    EXPECT_EQ(player->getFileName(), "media_android/intro.mp4");
    EXPECT_TRUE(player->isPlaying());
    // The film covers the whole screen.
    EXPECT_EQ(player->getContentSize(), intro->getContentSize());
    // Nothing but the film shows.
    EXPECT_FALSE(intro->getBgSprite()->isVisible());
    EXPECT_FALSE(intro->getButtonEnergy()->isVisible());
    EXPECT_FALSE(intro->getGemsHolder()->isVisible());
    // The intro is shown once per profile: the flag is cleared on disk at once.
    LL::ProfileManager stored(false, nullptr);
    // False could also be the answer for a value that was never stored. The out parameter tells
    // the two apart, and starting it at true makes the check fail if it is never written.
    bool missing = true;
    EXPECT_FALSE(stored.getBoolValue("FirstGameLaunch", &missing));
    EXPECT_FALSE(missing);
}

TEST_F(IntroAndSplashTest, TheFilmsEndFadesToTheMainScreenBuiltInAdvance) {
    Bolo::IntroScreen* intro = launchToIntro();
    ASSERT_NE(intro, nullptr);
    // Taken while the film still plays; comparing pointers later proves that this very scene is
    // shown and not a second one built at the end.
    eng::Scene* prebuilt = intro->getMainScene();
    // Time alone must not end the intro; only the player's event does.
    advance(2.0);
    EXPECT_NE(screen<Bolo::IntroScreen>(), nullptr);

    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::COMPLETED);
    step();
    // The prebuilt scene counts as the running one from the start of the fade, not just after it.
    EXPECT_EQ(runningScene(), prebuilt);
    expectMainScreenAfterFade();
    EXPECT_EQ(runningScene(), prebuilt);
}

TEST_F(IntroAndSplashTest, PlaybackEventsThatDoNotEndTheFilmAreIgnored) {
    Bolo::IntroScreen* intro = launchToIntro();
    ASSERT_NE(intro, nullptr);
    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::PLAYING);
    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::STOPPED);
    // Several frames, so that a delayed reaction to either event would show up too.
    step(5);
    EXPECT_NE(screen<Bolo::IntroScreen>(), nullptr);
    EXPECT_TRUE(harness().director().isPaused());

    // Leaving the foreground pauses the film, which ends the intro.
    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::PAUSED);
    step();
    expectMainScreenAfterFade();
}

TEST_F(IntroAndSplashTest, ATapSkipsTheFilm) {
    ASSERT_NE(launchToIntro(), nullptr);
    // The tap goes to a bare point on the screen, not to a button.
    harness().tap(eng::Vec2(300.0f, 300.0f));
    step();
    expectMainScreenAfterFade();
}

TEST_F(IntroAndSplashTest, TheBackKeySkipsTheFilm) {
    ASSERT_NE(launchToIntro(), nullptr);
    harness().pressBack();
    step();
    expectMainScreenAfterFade();
}

TEST_F(IntroAndSplashTest, TheIntroLeavesOnceWhenATapAndTheFilmsEndBothArrive) {
    Bolo::IntroScreen* intro = launchToIntro();
    ASSERT_NE(intro, nullptr);
    eng::Scene* prebuilt = intro->getMainScene();
    harness().tap(eng::Vec2(300.0f, 300.0f));
    // Sent before any step, so both reasons to leave arrive within the same frame.
    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::COMPLETED);
    step();
    // A third request, this time while the fade is already running.
    intro->getVideoPlayer()->onPlayEvent(VideoPlayer::EventType::COMPLETED);
    expectMainScreenAfterFade();
    EXPECT_EQ(runningScene(), prebuilt);
    // The intro itself must leave only once. It is not enough that a second scene change gets
    // turned down, because that would leave a line in the log.
    EXPECT_TRUE(logLinesWith("scene change ignored").empty());
}

TEST_F(IntroAndSplashTest, TheSplashTakesNoInput) {
    LaunchSettings settings;
    settings.profile.returning = true;
    launch(settings);
    // Both inputs come at the very start of the splash, which must then last its usual time: still
    // there at 0.5 s, gone at 1.05 s.
    harness().pressBack();
    harness().tap(eng::Vec2(500.0f, 300.0f));
    advance(0.5);
    EXPECT_NE(screen<Bolo::SplashScreen>(), nullptr);
    advance(0.55);
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
}

}  // namespace
}  // namespace scenario
