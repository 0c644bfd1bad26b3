// The loading screen: the road into the heavy screens by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeLevelsScreen.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"
#include "support/ScenarioTestLevel.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Checks how the loading screen turns a screen name into the next scene. A known name leads to a
// fade shortly after the fade-in, a level name also has the level built and loaded for the current
// slot, and a name that leads nowhere leaves the screen standing with one log line. openLoading
// returns only when the fade-in is over, so the tests count time from that point. Level tests call
// registerTestLevels before the switch is due and find the built level in lastLevel_. The last
// tests look at which screen the menu's own navigation leads to.
class LoadingScreenTest : public ShellScenario {
protected:
    // From the main screen, fades to the loading screen; answers it once its fade-in is over.
    Bolo::LoadingScreen* openLoading(const std::string& next) {
        launchToMainScreen();
        Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen(next));
        // The scene change is taken up by a frame, so one has to run before there is a transition
        // to finish.
        step();
        finishTransition();
        return screen<Bolo::LoadingScreen>();
    }

    // Every level of the catalogue can be built, as a test level.
    void registerTestLevels() {
        // The callback runs for each level built and overwrites the pointer, so the newest level
        // is the one remembered.
        ScenarioTestLevel::standInForEveryLevel(
            [this](ScenarioTestLevel* level) { lastLevel_ = level; });
    }

    // Null until a level has been built, which lets a test prove that nothing was built too early.
    // It holds no reference, so it does not keep the level alive.
    ScenarioTestLevel* lastLevel_ = nullptr;
};

TEST_F(LoadingScreenTest, SwitchesOneTenthOfASecondAfterItsFadeInHasFinished) {
    Bolo::LoadingScreen* loading = openLoading("MainScreen");
    ASSERT_NE(loading, nullptr);
    // Whatever the player does meanwhile.
    harness().pressBack();
    // Neither the back key nor a tap may cancel the switch or bring it forward, so both come
    // before the frames are counted.
    harness().tap(eng::Vec2(500.0f, 300.0f));
    // Still waiting after five frames and switching after seven: the change has to fall in the
    // sixth or seventh frame.
    step(5);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), loading);
    EXPECT_FALSE(harness().director().isInTransition());
    step(2);
    EXPECT_TRUE(harness().director().isInTransition());
    // The incoming screen already counts as the current one while the fade runs. The check after
    // the fade makes sure that it is still the same object and was not built twice.
    Bolo::MainScreen* next = screen<Bolo::MainScreen>();
    ASSERT_NE(next, nullptr);
    finishTransition();
    EXPECT_EQ(screen<Bolo::MainScreen>(), next);
}

TEST_F(LoadingScreenTest, ShowsTheFrogAndTheWordWithoutTheHeader) {
    Bolo::LoadingScreen* loading = openLoading("MainScreen");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->getButtonEnergy()->isVisible());
    EXPECT_FALSE(loading->getGemsHolder()->isVisible());

    const auto frogs = harness().findBySpriteFrame("frog_loading.png");
    // Stops the test when no frog is found, since front() on an empty result would be undefined.
    ASSERT_EQ(frogs.size(), 1u);
    eng::Sprite* frog = frogs.front();
    EXPECT_EQ(frog->getParent(), loading);
    EXPECT_EQ(frog->getLocalZOrder(), 10);
    const eng::Size& size = loading->getContentSize();
    EXPECT_EQ(frog->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.5f));

    const std::string word = LL::LanguageManager::shared()->localizedString("loading");
    eng::Label* line = harness().findByText(word);
    ASSERT_NE(line, nullptr);
    // The search finds the inner label, but position, scale and colour are set on the LabelNode
    // around it, so the checks go to the parent.
    auto* text = dynamic_cast<Bolo::LabelNode*>(line->getParent());
    ASSERT_NE(text, nullptr);
    // The word sits 0.8 of the frog's height below the frog's centre. A frog 200 high centred at y
    // = 320 puts it at y = 160.
    EXPECT_EQ(text->getPosition(),
              eng::Vec2(frog->getPositionX(),
                        frog->getPositionY() - 0.8f * frog->getContentSize().height));
    EXPECT_FLOAT_EQ(text->getScale(), 0.45f);
    EXPECT_EQ(text->getColor(), (eng::Color3B{230, 199, 143}));
}

TEST_F(LoadingScreenTest, ANameItDoesNotKnowLeavesItOnStage) {
    Bolo::LoadingScreen* loading = openLoading("NoSuchScreen");
    ASSERT_NE(loading, nullptr);
    // Two seconds are far beyond the tenth of a second after which a known name would have
    // switched.
    advance(2.0);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), loading);
    EXPECT_FALSE(harness().director().isInTransition());
    // One line for the whole wait: the unknown name is reported once and not again with every
    // frame.
    EXPECT_EQ(logLinesWith("\"NoSuchScreen\"").size(), 1u);
}

TEST_F(LoadingScreenTest, BuildsTheLevelOfTheCurrentSlotAndLoadsItBeforeTheFade) {
    launchToMainScreen();
    registerTestLevels();
    Bolo::GameContext::shared()->setCurrentLevelNumber(2);
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("LevelScreen"));
    step();
    finishTransition();
    // The fade-in is over and still no level exists: building waits for the switch itself.
    ASSERT_EQ(lastLevel_, nullptr);
    // Just past the tenth of a second, so the checks below see the level while the fade to it is
    // still running.
    advance(0.12);

    ASSERT_NE(lastLevel_, nullptr);
    EXPECT_EQ(lastLevel_->loadedSlots, std::vector<int>{2});
    // The level was loaded before it went on stage, so the fade never shows an unloaded one. The
    // single entry above also rules out a second load.
    EXPECT_FALSE(lastLevel_->loadedOnStage);
    EXPECT_TRUE(harness().director().isInTransition());
    EXPECT_EQ(screen<ScenarioTestLevel>(), lastLevel_);
}

TEST_F(LoadingScreenTest, KidsLevelsPlayTheKidsModeSlot) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    registerTestLevels();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The two slots differ on purpose. Loading slot 1 proves that the kids-mode number was read,
    // where the ordinary one would have given 4.
    context->setCurrentLevelNumber(4);
    context->setCurrentLevelNumberKidsMode(1);
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("LevelScreenKids"));
    step();
    finishTransition();
    advance(0.12);

    ASSERT_NE(lastLevel_, nullptr);
    EXPECT_EQ(lastLevel_->loadedSlots, std::vector<int>{1});
}

TEST_F(LoadingScreenTest, ALevelTheFactoryCannotMakeLeavesItOnStage) {
    launchToMainScreen();
    // Puts a default-constructed factory in place of the context's own. No test levels are
    // registered afterwards, so the level cannot be made.
    Bolo::GameContext::shared()->getLevelFactory() = Bolo::LevelFactory();
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("LevelScreen"));
    step();
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    advance(1.0);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), loading);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The name is looked up from the level sequence, so the test does not depend on which level
    // comes first. The log has to quote this level and not "LevelScreen".
    const std::string level = Bolo::GameContext::sequenceItemLevelName(
        context->levelSequenceItemAtNumber(context->getCurrentLevelNumber()));
    EXPECT_EQ(logLinesWith("\"" + level + "\"").size(), 1u);
}

TEST_F(LoadingScreenTest, MenuScreensGoToTheLevelChoiceAndTheMissionsThroughIt) {
    launchToMainScreen();
    screen<Bolo::MainScreen>()->gotoSelectLevelScreen();
    step();
    auto* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreen");
    finishTransition();

    // Called before the loading screen's own tenth of a second is over, so it is still the current
    // screen and the missions request is what replaces it.
    loading->gotoMissionsScreen();
    step();
    loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "MissionsScreen");
}

TEST_F(LoadingScreenTest, InKidsModeTheLevelChoiceIsTheKidsScreenDirectly) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    screen<Bolo::MainScreen>()->gotoSelectLevelScreen();
    // No transition is finished by hand here: half a second after the request the kids screen is
    // already the current one.
    advance(0.5);
    EXPECT_NE(screen<Bolo::KidsModeLevelsScreen>(), nullptr);
}

}  // namespace
}  // namespace scenario
