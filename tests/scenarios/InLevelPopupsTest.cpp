// The popups over a running level: pause with its switches and ways out, the level's tip,
// and the 3-2-1 countdown.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/GafAsset.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "foundation/ProfileManager.h"
#include "levels/CountdownPopup.h"
#include "levels/PausePopup.h"
#include "levels/TipPopup.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ScenarioTestLevel.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Gives the frame name of the picture a button shows, or an empty string when its clicked node is
// not a sprite, so a wrong node type fails a comparison instead of crashing. The button itself
// must not be null.
std::string frameOf(Bolo::PushButton* button) {
    auto* look = dynamic_cast<eng::Sprite*>(button->getClickedNode());
    return look == nullptr ? "" : look->getSpriteFrameName();
}

// Shared by the plain tests and the two parameterised suites below. A test launches first, then
// opens a popup and reads closed_ and events_ to see what came of it.
class InLevelPopupsTest : public ShellScenario {
protected:
    // Shows the popup on the running scene as the level does, and counts its closing.
    template <class T>
    eng::RefPtr<T> open(T* popup) {
        // The reference taken here keeps the popup alive after it closes and leaves the scene, so
        // tests can still ask it for its parent, which by then must be null.
        eng::RefPtr<T> shown(popup);
        // Set before show, so no closing can go uncounted. The count is per test, not per popup: a
        // test that opens two adds both to the same number.
        popup->didHideCallback = [this](LL::Popup*) { ++closed_; };
        popup->show(runningScene(), true);
        return shown;
    }

    // The custom events of these names, in the order they were dispatched.
    void listenTo(const std::vector<std::string>& names) {
        // One listener per name, all writing to the same list, so the order between different
        // events is kept. A name given twice would be recorded twice.
        for (const std::string& name : names) {
            listeners_.push_back(harness().eventDispatcher().addCustomEventListener(
                name,
                [this](eng::EventCustom* event) { events_.push_back(event->getEventName()); }));
        }
    }

    void TearDown() override {
        // The listeners capture this fixture, so they must be off the dispatcher before the
        // fixture is destroyed.
        for (eng::EventListenerCustom* listener : listeners_) {
            harness().eventDispatcher().removeEventListener(listener);
        }
        // Comes last because the loop above still needs the harness and its dispatcher.
        ShellScenario::TearDown();
    }

    // Dereferences the shared context unchecked, so call it only after a launch.
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    // A run drawn from every level of the catalogue, each built as a test level.
    void drawRun() {
        ScenarioTestLevel::standInForEveryLevel();
        context().randomizeLevels();
    }

    // Starts at zero for each test, since gtest builds a new fixture object every time.
    int closed_ = 0;
    std::vector<std::string> events_;

private:
    std::vector<eng::EventListenerCustom*> listeners_;
};

// ---- Pause popup --------------------------------------------------------------------------

TEST_F(InLevelPopupsTest, PauseLaysItsButtonsOutAndPlaysItsSoundOnEntering) {
    launchToMainScreen();
    // Drops the sounds of the launch, so the exact list compared below holds only what the popup
    // plays.
    clearSounds();
    eng::RefPtr<Bolo::PausePopup> pause = open(Bolo::PausePopup::create());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"});

    auto* background = dynamic_cast<eng::Sprite*>(pause->getPopupNode());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSpriteFrameName(), "game_pause_popup_bg.png");
    // Positions below are fractions of the background's size, not of the screen. They mirror
    // around its centre: x is 0.5 minus or plus 0.21 (0.29 and 0.71), y is 0.5 minus or plus 0.23
    // (0.27 and 0.73).
    const eng::Size& size = background->getContentSize();
    // One row per button: the picture it must show and its place as fractions of the background.
    struct Placed {
        Bolo::PushButton* button;
        const char* frame;
        float x;
        float y;
    };
    for (const Placed& placed :
         {Placed{pause->getPlayButton(), "game_pause_popup_play.png", 0.71f, 0.27f},
          Placed{pause->getHomeButton(), "game_pause_popup_home.png", 0.29f, 0.27f},
          Placed{pause->getSoundButton(), "game_pause_popup_sound_on.png", 0.29f, 0.73f},
          Placed{pause->getMusicButton(), "game_pause_popup_music_on.png", 0.71f, 0.73f}}) {
        // The four rows share the same checks, so the frame name in the trace tells which button
        // failed.
        SCOPED_TRACE(placed.frame);
        EXPECT_EQ(frameOf(placed.button), placed.frame);
        EXPECT_EQ(placed.button->getParent(), background);
        EXPECT_EQ(placed.button->getPosition(),
                  eng::Vec2(size.width * placed.x, size.height * placed.y));
    }
    // Sound and music are on: the overlays lie on the pictures, out of sight.
    ASSERT_NE(pause->getSoundOffSprite(), nullptr);
    // The overlay is a child of the button's picture rather than of the popup, so it moves and
    // scales along with the picture.
    EXPECT_EQ(pause->getSoundOffSprite()->getParent(), pause->getSoundButton()->getClickedNode());
    EXPECT_EQ(pause->getSoundOffSprite()->getAnchorPoint(), eng::Vec2(0.0f, 0.0f));
    EXPECT_FALSE(pause->getSoundOffSprite()->isVisible());
    EXPECT_FALSE(pause->getMusicOffSprite()->isVisible());
}

TEST_F(InLevelPopupsTest, PlayClosesThePause) {
    launchToMainScreen();
    eng::RefPtr<Bolo::PausePopup> pause = open(Bolo::PausePopup::create());
    // The popup gets 0.4 s on screen before it is pressed, as in the other tests that use its
    // buttons.
    advance(0.4);
    harness().tap(pause->getPlayButton());
    step();
    // Exactly one: a callback fired twice would fail here just like one that never came.
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(pause->getParent(), nullptr);
}

// The text in what also becomes the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct HomeCase {
    const char* what;
    bool kidsMode;
    const char* picture;
    const char* nextScreen;
};

// gtest finds this by argument type and prints the name. Without it, a failure would show the raw
// bytes of the struct.
void PrintTo(const HomeCase& homeCase, std::ostream* out) {
    *out << homeCase.what;
}

// The base fixture is already a gtest test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PauseHomeTest : public InLevelPopupsTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(PauseHomeTest, HomeLeavesThroughTheLoadingScreenAndKeepsTheRun) {
    LaunchSettings settings;
    // The mode goes into the profile before launch, so the game starts in it rather than being
    // switched later.
    settings.profile.kidsMode = GetParam().kidsMode;
    launchToMainScreen(settings);
    // No level is really played: the context is set by hand to look like a run 12.5 s into level
    // 3. These values are distinctive enough to show whether leaving resets them.
    context().isLevelEntered = true;
    context().setProgressTime(12.5f);
    context().setCurrentLevelNumber(3);
    eng::RefPtr<Bolo::PausePopup> pause = open(Bolo::PausePopup::create());
    EXPECT_EQ(frameOf(pause->getHomeButton()), GetParam().picture);
    advance(0.4);

    harness().tap(pause->getHomeButton());
    // Checked before the next step: the tap itself clears the flag, without waiting for the scene
    // change.
    EXPECT_FALSE(context().isLevelEntered);
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), GetParam().nextScreen);
    // Only the entered flag is dropped. Time and level number must survive the way home.
    EXPECT_FLOAT_EQ(context().getProgressTime(), 12.5f);
    EXPECT_EQ(context().getCurrentLevelNumber(), 3);
}

// The last argument names the cases, giving tests that end in /Run and /KidsMode instead of /0 and
// /1.
INSTANTIATE_TEST_SUITE_P(
    Modes, PauseHomeTest,
    ::testing::Values(HomeCase{"Run", false, "game_pause_popup_home.png", "MainScreen"},
                      HomeCase{"KidsMode", true, "game_pause_popup_kids_mode_bt.png",
                               "KidsModeLevelsScreen"}),
    [](const ::testing::TestParamInfo<HomeCase>& param) { return param.param.what; });

TEST_F(InLevelPopupsTest, SoundOffSilencesWhatPlaysAndStaysOffForTheNextPause) {
    launchToMainScreen();
    listenTo({"SoundOff", "SoundOn"});
    // A looping sound is still playing when the switch is tapped. With a short one, the empty list
    // of active effects below could simply mean it had run out.
    const int looping = context().playSound("timer_stop", true);
    ASSERT_NE(looping, 0);
    eng::RefPtr<Bolo::PausePopup> pause = open(Bolo::PausePopup::create());
    advance(0.4);

    harness().tap(pause->getSoundButton());
    EXPECT_FALSE(context().getSoundEnabled());
    EXPECT_TRUE(eng::AudioEngine::shared().getActiveEffectIds().empty());
    EXPECT_TRUE(pause->getSoundOffSprite()->isVisible());
    EXPECT_EQ(events_, std::vector<std::string>{"SoundOff"});
    // A separate profile manager reads the value back, which shows that the switch was stored and
    // not just changed in the context.
    EXPECT_FALSE(LL::ProfileManager(false, nullptr).getBoolValue("SoundEnabled"));

    pause->close();
    step();
    eng::RefPtr<Bolo::PausePopup> again = open(Bolo::PausePopup::create());
    // The second popup is a new object, so its overlay can only be right if it is set up from the
    // current setting when the popup opens.
    EXPECT_TRUE(again->getSoundOffSprite()->isVisible());
    advance(0.4);

    harness().tap(again->getSoundButton());
    EXPECT_TRUE(context().getSoundEnabled());
    EXPECT_FALSE(again->getSoundOffSprite()->isVisible());
    // The whole list is compared, so closing the first pause and opening the second must not have
    // sent any of these events.
    EXPECT_EQ(events_, (std::vector<std::string>{"SoundOff", "SoundOn"}));
}

TEST_F(InLevelPopupsTest, TheMusicSwitchTurnsTheMusicOffAndOn) {
    launchToMainScreen();
    eng::RefPtr<Bolo::PausePopup> pause = open(Bolo::PausePopup::create());
    advance(0.4);

    harness().tap(pause->getMusicButton());
    EXPECT_FALSE(context().getMusicEnabled());
    EXPECT_TRUE(pause->getMusicOffSprite()->isVisible());
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    // The sound switch is left alone.
    EXPECT_TRUE(context().getSoundEnabled());

    // Same popup, second tap: the switch has to work both ways without the pause being reopened.
    harness().tap(pause->getMusicButton());
    EXPECT_TRUE(context().getMusicEnabled());
    EXPECT_FALSE(pause->getMusicOffSprite()->isVisible());
    // The flag alone is not enough; playback must really be running again.
    EXPECT_TRUE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
}

// ---- Back key ---------------------------------------------------------------------------

struct BackKeyCase {
    const char* what;
    // A function rather than a popup, because the cases are built when the tests are registered,
    // before any game has been launched to create a popup in.
    std::function<Bolo::Popup*()> create;
};

void PrintTo(const BackKeyCase& backKeyCase, std::ostream* out) {
    *out << backKeyCase.what;
}

class BackKeyTest : public InLevelPopupsTest, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, TheBackKeyClosesThePopup) {
    launchToMainScreen();
    // Held as the common base type, since the factory returns either popup.
    eng::RefPtr<Bolo::Popup> popup = open(GetParam().create());
    advance(0.4);
    harness().pressBack();
    step();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
}

// The countdown is left out on purpose: it has to ignore the back key, which its own test checks.
INSTANTIATE_TEST_SUITE_P(
    Popups, BackKeyTest,
    ::testing::Values(BackKeyCase{"Pause", [] { return Bolo::PausePopup::create(); }},
                      BackKeyCase{"Tip", [] { return Bolo::TipPopup::create(); }}),
    [](const ::testing::TestParamInfo<BackKeyCase>& param) { return param.param.what; });

// ---- Tip popup ----------------------------------------------------------------------------

TEST_F(InLevelPopupsTest, TheTipShowsTheLevelsAnimationAndInstruction) {
    launchToMainScreen();
    drawRun();
    // The tip is created without a level argument, so the current number has to be set beforehand.
    context().setCurrentLevelNumber(2);
    // The draw decides which level is at number 2, so its name is read back from the run instead
    // of being written here.
    const std::string level =
        Bolo::GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(2));
    clearSounds();
    eng::RefPtr<Bolo::TipPopup> tip = open(Bolo::TipPopup::create());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"});
    EXPECT_FALSE(tip->getIconBase()->isVisible());

    eng::GafAnimation* animation = tip->getHelpAnimation();
    ASSERT_NE(animation, nullptr);
    // The expected file comes from the context's own lookup. This checks that the tip picked the
    // right level, not what the file is called.
    EXPECT_EQ(animation->getAsset()->getFileName(),
              context().helpAnimationFileNameAtLevelName(level));
    const eng::Size& size = tip->getPopupNode()->getContentSize();
    EXPECT_EQ(animation->getParent(), tip->getPopupNode());
    EXPECT_EQ(animation->getLocalZOrder(), 5);
    EXPECT_EQ(animation->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.55f));

    Bolo::LabelNode* instruction = tip->getInstructionLabel();
    ASSERT_NE(instruction, nullptr);
    // The description is a key that goes through the language manager, so the check does not
    // depend on the language in use.
    EXPECT_EQ(instruction->getString(), LL::LanguageManager::shared()->localizedString(
                                            context().descriptionAtLevelName(level)));
    EXPECT_FLOAT_EQ(instruction->getScale(), 0.29f);
    // The line height is taken from the tip's own size, while the positions are taken from the
    // size of its popup node. Keep the two apart when changing the layout.
    EXPECT_FLOAT_EQ(instruction->getLineHeight(), tip->getContentSize().height * 0.17f);
    EXPECT_EQ(instruction->getColor(), (eng::Color3B{233, 206, 154}));
    EXPECT_EQ(instruction->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.15f));
}

TEST_F(InLevelPopupsTest, TheTipAnimationOpensOnceThenLoops) {
    launchToMainScreen();
    drawRun();
    eng::RefPtr<Bolo::TipPopup> tip = open(Bolo::TipPopup::create());
    eng::GafAnimation* animation = tip->getHelpAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getSequenceName(), "start");
    EXPECT_FALSE(animation->isLooped());
    EXPECT_TRUE(animation->isPlaying());

    // The shipped help animations open with 8 frames at 24 per second.
    advance(0.5);
    // 8 frames at 24 per second last about 0.33 s, so at 0.5 s the opening is over and the loop
    // must have taken its place.
    EXPECT_EQ(animation->getSequenceName(), "cycle");
    EXPECT_TRUE(animation->isLooped());
    EXPECT_TRUE(animation->isPlaying());
    // Two more seconds show that the loop neither stops nor falls back to the opening.
    advance(2.0);
    EXPECT_EQ(animation->getSequenceName(), "cycle");
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(InLevelPopupsTest, InKidsModeTheTipIsOfTheKidsModeLevel) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    const eng::ValueVector& kidsLevels = context().levelsSequenceKidsMode();
    // Guards the index 4 used below; a shorter list would be read past its end.
    ASSERT_GT(kidsLevels.size(), 4u);
    context().setCurrentLevelNumberKidsMode(4);
    // The two level numbers differ on purpose. A tip that took the ordinary number in kids mode
    // would be looking up 0 instead of 4.
    context().setCurrentLevelNumber(0);
    const std::string level = Bolo::GameContext::sequenceItemLevelName(kidsLevels[4].asValueMap());

    eng::RefPtr<Bolo::TipPopup> tip = open(Bolo::TipPopup::create());
    ASSERT_NE(tip->getHelpAnimation(), nullptr);
    EXPECT_EQ(tip->getHelpAnimation()->getAsset()->getFileName(),
              context().helpAnimationFileNameAtLevelName(level));
}

TEST_F(InLevelPopupsTest, TheTipsCloseButtonClosesIt) {
    launchToMainScreen();
    // No run is drawn here, so the tip must also open and close on the state the launch leaves
    // behind.
    eng::RefPtr<Bolo::TipPopup> tip = open(Bolo::TipPopup::create());
    advance(0.4);
    harness().tap(tip->getCloseButton());
    step();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(tip->getParent(), nullptr);
}

// ---- Countdown popup ----------------------------------------------------------------------

TEST_F(InLevelPopupsTest, TheCountdownReadsThreeTwoOneAndClosesAtThreeSeconds) {
    launchToMainScreen();
    eng::RefPtr<Bolo::CountdownPopup> countdown = open(Bolo::CountdownPopup::create());
    Bolo::LabelNode* label = countdown->getCountdownLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "3");
    // The label hangs on the popup itself, so its centre is worked out from the popup's size.
    EXPECT_EQ(label->getParent(), countdown.get());
    EXPECT_EQ(label->getPosition(), eng::Vec2(countdown->getContentSize().width * 0.5f,
                                              countdown->getContentSize().height * 0.5f));

    // Each number fades out within half a second.
    advance(0.55);
    EXPECT_EQ(label->getOpacity(), 0);
    advance(0.4);
    // 0.55 + 0.4 = 0.95 s: the number is already invisible but must not change before the full
    // second.
    EXPECT_EQ(label->getString(), "3");
    advance(0.1);
    EXPECT_EQ(label->getString(), "2");
    // At 1.05 s the new number has been fading for only about 0.05 s, so it must be nearly opaque
    // again. This catches a label whose text changes while it stays faded out.
    EXPECT_GT(label->getOpacity(), 200);
    EXPECT_EQ(countdown->getCountdownValue(), 2);

    // The same bracket around two seconds: still 2 at 1.95 s, then 1 at 2.05 s.
    advance(0.9);
    EXPECT_EQ(label->getString(), "2");
    advance(0.1);
    EXPECT_EQ(label->getString(), "1");
    EXPECT_EQ(closed_, 0);

    // At 2.95 s the popup must still be on the scene; at 3.05 s it must be gone.
    advance(0.9);
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(countdown->getParent(), runningScene());
    advance(0.1);
    step();
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(countdown->getParent(), nullptr);
    EXPECT_EQ(countdown->getCountdownValue(), 0);
    // The popup lets go of its label on closing, so the label pointer taken at the start must not
    // be used from here on.
    EXPECT_EQ(countdown->getCountdownLabel(), nullptr);
}

TEST_F(InLevelPopupsTest, TheBackKeyCannotStopTheCountdown) {
    launchToMainScreen();
    eng::RefPtr<Bolo::CountdownPopup> countdown = open(Bolo::CountdownPopup::create());
    advance(0.5);
    harness().pressBack();
    step();
    EXPECT_EQ(closed_, 0);
    EXPECT_EQ(countdown->getParent(), runningScene());
    // 0.5 + 2.6 = 3.1 s, just past the normal end, so the key press must not have held the
    // countdown up either.
    advance(2.6);
    EXPECT_EQ(closed_, 1);
}

}  // namespace
}  // namespace scenario
