// The menu header follows energy and gems through the game context's listeners.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Checks that the energy and gems shown at the top of the main screen follow the game context.
// Tests change the balances through the shared context and then read the labels, icons and
// positions of the screen on stage. Most changes are checked without running a frame, so the
// header has to be updated by the change itself. Only the countdown test lets time run, and the
// last test covers the header's place in kids mode.
class MenuHeaderTest : public ShellScenario {
protected:
    Bolo::MainScreen* main() { return screen<Bolo::MainScreen>(); }
};

TEST_F(MenuHeaderTest, ShowsTheBalancesAtLaunch) {
    LaunchSettings settings;
    settings.profile.energyCount = 30;
    launchToMainScreen(settings);
    ASSERT_NE(main(), nullptr);
    EXPECT_EQ(main()->getEnergyCountLabel()->getString(), "30");
    // The gems are not set here, so 50 is the balance that the scenario's launch starts with. The
    // gems test below counts on the same number.
    EXPECT_EQ(main()->getGemsLabel()->getString(), "50");
    // With energy left there is nothing to refill: the plus and the countdown are hidden and the
    // button does not take touches.
    EXPECT_FALSE(main()->getPlusIcon()->isVisible());
    EXPECT_FALSE(main()->getRefillTimerBackground()->isVisible());
    EXPECT_FALSE(main()->getButtonEnergy()->isTouchEnabled());

    // Top left and top right of the UI layer.
    const eng::Layer* ui = main()->getUILayer();
    // Both places are fractions of the layer. On a layer of 1000 by 600 the energy button is at
    // 10, 594 and the gems at 980, 582.
    const eng::Size& size = ui->getContentSize();
    EXPECT_EQ(main()->getButtonEnergy()->getPosition(),
              eng::Vec2(0.01f * size.width, 0.99f * size.height));
    EXPECT_EQ(main()->getGemsHolder()->getPosition(),
              eng::Vec2(0.98f * size.width, 0.97f * size.height));
}

TEST_F(MenuHeaderTest, OutOfEnergyShowsThePlusAndTheRefillCountdown) {
    launchToMainScreen();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->setEnergyCount(0, true);
    EXPECT_EQ(main()->getEnergyCountLabel()->getString(), "0");
    EXPECT_TRUE(main()->getPlusIcon()->isVisible());
    EXPECT_TRUE(main()->getRefillTimerBackground()->isVisible());
    EXPECT_TRUE(main()->getButtonEnergy()->isTouchEnabled());

    context->setOneEnergyTime(75);
    // 75 seconds are one minute and 15 seconds, with both parts padded to two digits.
    EXPECT_EQ(main()->getRefillTimerLabel()->getString(), "01:15");

    // Three units are enough to end the empty state; the energy need not be full again for the
    // plus and the countdown to go.
    context->setEnergyCount(3, true);
    EXPECT_EQ(main()->getEnergyCountLabel()->getString(), "3");
    EXPECT_FALSE(main()->getPlusIcon()->isVisible());
    EXPECT_FALSE(main()->getRefillTimerBackground()->isVisible());
    EXPECT_FALSE(main()->getButtonEnergy()->isTouchEnabled());
}

TEST_F(MenuHeaderTest, FollowsGemsOnlyWhileOnStage) {
    launchToMainScreen();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->addGems(7);
    EXPECT_EQ(main()->getGemsLabel()->getString(), "57");

    // Holds a reference to the old screen. Without it the change of scene could destroy the
    // screen, and its label could no longer be read.
    eng::RefPtr<Bolo::MainScreen> left(main());
    harness().director().replaceScene(Bolo::MainScreen::create()->scene());
    step();
    context->addGems(1);
    // The screen that left keeps its last text, 50 + 7 = 57, while the new one shows the eighth
    // gem as well.
    EXPECT_EQ(left->getGemsLabel()->getString(), "57");
    EXPECT_EQ(main()->getGemsLabel()->getString(), "58");
}

TEST_F(MenuHeaderTest, TheRefillCountdownRunsWithTheEnergyClock) {
    LaunchSettings settings;
    settings.profile.energyCount = 0;
    launchToMainScreen(settings);
    // The countdown moves only while energy is being restored, so the test stops here if starting
    // with none did not set that going.
    ASSERT_TRUE(Bolo::GameContext::shared()->getEnergyRestoreIsProcessed());
    const std::string before = main()->getRefillTimerLabel()->getString();
    advance(2.0);
    EXPECT_NE(main()->getRefillTimerLabel()->getString(), before);
    // The check above only shows that the text moved. This one ties it to the context's own
    // remaining time.
    EXPECT_EQ(
        main()->getRefillTimerLabel()->getString(),
        Bolo::GameContext::secondsToTimeString(Bolo::GameContext::shared()->getOneEnergyTime()));
}

TEST_F(MenuHeaderTest, InKidsModeTheHeaderSitsAboveTheScreen) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    const float height = main()->getUILayer()->getContentSize().height;
    // This is the ordinary place moved up by 0.35 of the height: 0.99 + 0.35 = 1.34 for the energy
    // button and 0.97 + 0.35 = 1.32 for the gems.
    EXPECT_FLOAT_EQ(main()->getButtonEnergy()->getPositionY(), 1.34f * height);
    EXPECT_FLOAT_EQ(main()->getGemsHolder()->getPositionY(), 1.32f * height);
    // Their lowest edge is still above the top.
    EXPECT_GT(main()->getButtonEnergy()->getPositionY() -
                  main()->getButtonEnergy()->getContentSize().height,
              height);
}

}  // namespace
}  // namespace scenario
