// Launch: the language, the energy clock, the memory warning and the late start of the
// services.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/AppDelegate.h"
#include "shell/SplashScreen.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using AppLaunchTest = ShellScenario;

// One device and what a first launch on it should give: the language code the system reports, the
// code the game stores, and the expected answer of selectLanguageIsCharacters().
struct LanguageCase {
    const char* system;
    const char* stored;
    bool characters;
};

// Takes its launch steps from ShellScenario and its parameter from gtest, so each case runs with a
// fixture of its own.
class FirstLaunchLanguageTest : public ShellScenario,
                                public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(FirstLaunchLanguageTest, StoresTheLanguageOfTheDevice) {
    LaunchSettings settings;
    settings.systemLanguage = GetParam().system;
    launch(settings);

    Bolo::GameContext* context = Bolo::GameContext::shared();
    EXPECT_EQ(context->getSelectedLanguage(), GetParam().stored);
    LL::LanguageManager* languages = LL::LanguageManager::shared();
    EXPECT_EQ(languages->getCurrentLanguage(), GetParam().stored);
    EXPECT_EQ(languages->selectLanguageIsCharacters(), GetParam().characters);
    EXPECT_EQ(languages->localizedString("loading").find("<*"), std::string::npos);
}

// The cases include a code stored in a longer form (zh as zh-Hans) and one that falls back to
// English (nl). The characters flag is true for Russian as well as Chinese, so it does not mean
// Chinese alone.
INSTANTIATE_TEST_SUITE_P(Devices, FirstLaunchLanguageTest,
                         ::testing::Values(LanguageCase{"zh", "zh-Hans", true},
                                           LanguageCase{"nl", "en", false},
                                           LanguageCase{"fr", "fr", false},
                                           LanguageCase{"ru", "ru", true},
                                           LanguageCase{"pt", "pt", false}));

TEST_F(AppLaunchTest, KeepsTheLanguageThePlayerChoseWhateverTheDeviceSays) {
    LaunchSettings settings;
    settings.systemLanguage = "fr";
    // The stored choice and the device disagree on purpose: only the profile can lead to "de".
    settings.profile.returning = true;
    settings.profile.selectedLanguage = "de";
    launch(settings);

    EXPECT_EQ(Bolo::GameContext::shared()->getSelectedLanguage(), "de");
    EXPECT_EQ(LL::LanguageManager::shared()->getCurrentLanguage(), "de");
}

TEST_F(AppLaunchTest, StartsTheEnergyClockOnlyBelowTheCap) {
    // The two values sit on either side of the limit: 24 is one short and starts the clock, 25 is
    // full and does not.
    for (const int energy : {24, 25}) {
        SCOPED_TRACE(energy);
        LaunchSettings settings;
        settings.profile.energyCount = energy;
        launch(settings);
        EXPECT_EQ(Bolo::GameContext::shared()->getEnergyRestoreIsProcessed(), energy == 24);
        // Ends one launch and prepares the next by hand, as both run inside one test. The final
        // SetUp leaves something for gtest's own TearDown to undo.
        TearDown();
        SetUp();
    }
}

TEST_F(AppLaunchTest, RunsTheSplashAsTheFirstScene) {
    launch();
    EXPECT_NE(screen<Bolo::SplashScreen>(), nullptr);
    EXPECT_FALSE(harness().director().isDisplayStats());
    EXPECT_DOUBLE_EQ(harness().director().getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(AppLaunchTest, TheMemoryWarningEmptiesTheCaches) {
    launchToMainScreen();
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    // Puts an animation in the cache, and the assertion below confirms it is there; without it the
    // later count of zero would prove nothing.
    resources->animationWithPattern("main_screen_frog_blink_%.4i.png", 1.0f / 30.0f, 1, -1);
    ASSERT_EQ(resources->cachedObjectCount(LL::ResourceManager::kFrameAnimationsCache), 1u);

    // The count is read straight afterwards with no frame in between, so the caches have to be
    // emptied during the dispatch itself.
    harness().eventDispatcher().dispatchCustomEvent(Bolo::AppDelegate::kMemoryWarningEvent);

    EXPECT_EQ(resources->cachedObjectCount(LL::ResourceManager::kFrameAnimationsCache), 0u);
    // The screen on stage still holds its pictures.
    EXPECT_NE(screen<Bolo::MainScreen>()->getBgSprite()->getSpriteFrame(), nullptr);
}

TEST_F(AppLaunchTest, TheLateLoadIsPendingForThreeSecondsThenGone) {
    LaunchSettings settings;
    settings.profile.returning = true;
    launch(settings);
    const eng::Scheduler* scheduler = harness().director().getScheduler();
    // The lookup needs both the key and the target, which is the app object.
    EXPECT_TRUE(scheduler->isScheduled(Bolo::AppDelegate::kLateLoadKey, &app()));
    // 2.9 s and then 0.2 s more bracket the three-second mark: still pending at 2.9, gone by 3.1.
    advance(2.9);
    EXPECT_TRUE(scheduler->isScheduled(Bolo::AppDelegate::kLateLoadKey, &app()));
    advance(0.2);
    EXPECT_FALSE(scheduler->isScheduled(Bolo::AppDelegate::kLateLoadKey, &app()));
}

TEST_F(AppLaunchTest, TeardownDestroysTheGameState) {
    launchToMainScreen();
    // Makes sure there is a context to destroy, so that its absence below is the work of the
    // teardown.
    ASSERT_TRUE(Bolo::GameContext::hasShared());
    TearDown();
    // The main screen left the stage after the context was gone, without bringing it back.
    EXPECT_FALSE(Bolo::GameContext::hasShared());
    // gtest calls TearDown once more after the test body, so the fixture is set up again for it.
    SetUp();
}

}  // namespace
}  // namespace scenario
