// The cards button's badge on the run screen: nothing, the pairs hint, the upgrade's countdown
// and its check mark, following the upgrade slot.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::CardsTimer;

// A menu screen whose cards can be paired.
class PairsScreen : public Bolo::UIScreenLayer {
public:
    bool init() override { return initWithBackgroundFileName("interface_bg.png"); }
    bool isPairedCards() override { return true; }
};

// Fixture for the badge as a child of the cards button. Most tests fill the upgrade slot with
// upgradeEndingIn() and then open the run screen, which builds its badge from the slot.
class CardsTimerTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // The run screen on stage with the upgrade slot as the test left it.
    Bolo::SelectLevelScreen* openRunScreen() {
        Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::create());
        advance(0.6);
        return screen<Bolo::SelectLevelScreen>();
    }

    // A negative number puts the end into the past, so -5 gives an upgrade that finished five
    // seconds ago and waits to be collected.
    void upgradeEndingIn(std::int64_t seconds) {
        context()->startUpgradeCard(Bolo::Card::createWithType(3),
                                    eng::Clock::current().nowSeconds() + seconds);
    }

    // Null when the button has no badge. Look it up again after a change of state, because the
    // sprite may have been replaced.
    static eng::Sprite* badge(Bolo::PushButton* button) {
        return dynamic_cast<eng::Sprite*>(button->getChildByName(CardsTimer::kBadgeName));
    }
};

TEST_F(CardsTimerTest, NoUpgradeAndNoPairsShowNothing) {
    Bolo::SelectLevelScreen* run = openRunScreen();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(badge(run->getCardsButton()), nullptr);
    // Without a running upgrade there is no label to write the time into, and the call reports
    // this with false.
    EXPECT_FALSE(run->getCardsTimer()->setTimerLabel(10));
}

TEST_F(CardsTimerTest, ARunningUpgradeCountsDownAndTurnsIntoTheCheckMarkWhenItEnds) {
    upgradeEndingIn(65);
    Bolo::SelectLevelScreen* run = openRunScreen();
    ASSERT_NE(run, nullptr);
    Bolo::PushButton* button = run->getCardsButton();
    eng::Sprite* plate = badge(button);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getSpriteFrameName(), CardsTimer::kPlateFrame);
    EXPECT_TRUE(plate->isFlippedY());
    EXPECT_FLOAT_EQ(plate->getScale(), 1.0f);
    EXPECT_EQ(plate->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    // The anchor is the middle of the plate's lower edge, so the plate stands centred just above
    // the button, at 105% of its height.
    EXPECT_EQ(plate->getPosition(), eng::Vec2(0.5f * button->getContentSize().width,
                                              1.05f * button->getContentSize().height));
    ASSERT_NE(run->getCardsTimer()->getTimerLabel(), nullptr);
    EXPECT_EQ(run->getCardsTimer()->getTimerLabel()->getString(), "01:05");
    EXPECT_TRUE(run->isUpdateScheduled());

    // The frame on which the end time comes shows the check mark.
    harness().clock().jump(63);
    step();
    ASSERT_NE(badge(button), nullptr);
    EXPECT_EQ(badge(button)->getSpriteFrameName(), CardsTimer::kPlateFrame);
    harness().clock().jump(2);
    step();
    ASSERT_NE(badge(button), nullptr);
    EXPECT_EQ(badge(button)->getSpriteFrameName(), CardsTimer::kCheckFrame);
    // The countdown is driven by the screen's update, which is no longer needed once the check
    // mark shows.
    EXPECT_FALSE(run->isUpdateScheduled());
}

TEST_F(CardsTimerTest, AFinishedUpgradeShowsAPulsingCheckMarkThatHidingRemoves) {
    upgradeEndingIn(-5);
    Bolo::SelectLevelScreen* run = openRunScreen();
    ASSERT_NE(run, nullptr);
    eng::Sprite* check = badge(run->getCardsButton());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getSpriteFrameName(), CardsTimer::kCheckFrame);
    EXPECT_FALSE(run->isUpdateScheduled());
    // Grown in, then after two seconds a pulse above full size.
    advance(0.3);
    EXPECT_FLOAT_EQ(check->getScale(), 1.0f);
    advance(2.1);
    EXPECT_GT(check->getScale(), 1.0f);

    run->getCardsTimer()->makeCardTimer(false);
    EXPECT_EQ(badge(run->getCardsButton()), nullptr);
    // Showing it twice keeps one badge.
    run->getCardsTimer()->makeCardTimer(true);
    run->getCardsTimer()->makeCardTimer(true);
    int badges = 0;
    // Counts the children by name, because getChildByName() answers a single node and would hide a
    // second badge.
    for (const auto& child : run->getCardsButton()->getChildren()) {
        badges += child->getName() == CardsTimer::kBadgeName ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);
}

TEST_F(CardsTimerTest, PairableCardsShowTheHintOnlyWithoutAnUpgrade) {
    auto* screen = eng::createObject<PairsScreen>();
    ASSERT_NE(screen, nullptr);
    Bolo::PushButton* button = Bolo::PushButton::create("cards_button.png");
    screen->getUILayer()->addChild(button);
    runningScene()->addChild(screen);
    {
        // The block ends the timer's life while the screen lives on, so the check after it sees
        // what the timer's destructor leaves behind.
        CardsTimer timer(screen, button);
        timer.makeCardTimer(true);
        ASSERT_NE(badge(button), nullptr);
        EXPECT_EQ(badge(button)->getSpriteFrameName(), CardsTimer::kPairsFrame);

        upgradeEndingIn(30);
        // Called again so that the badge follows the slot just filled. The pairs are still there,
        // but a running upgrade comes before the hint.
        timer.makeCardTimer(true);
        EXPECT_EQ(badge(button)->getSpriteFrameName(), CardsTimer::kPlateFrame);
        EXPECT_TRUE(screen->isUpdateScheduled());
    }
    // The timer's end takes the screen's update with it.
    EXPECT_FALSE(screen->isUpdateScheduled());
}

TEST_F(CardsTimerTest, TheStoredSlotReadsBackAsACardAndItsTimeLeft) {
    const std::int64_t now = eng::Clock::current().nowSeconds();
    // Same layout as the stored slot: type, level and end time, the last one as text. The time
    // read back is what remains, (now + 90) - now = 90, and not the end time itself.
    const eng::ValueVector slot{eng::Value(4), eng::Value(3), eng::Value(std::to_string(now + 90))};
    EXPECT_EQ(CardsTimer::firstIntFromUpgradeCard(slot), 4);
    EXPECT_EQ(CardsTimer::timeFromUpgradeCard(slot), 90);
    const Bolo::Card card = CardsTimer::createCard(slot);
    EXPECT_EQ(card.getCardType(), 4);
    EXPECT_EQ(card.getCardLevel(), 3);
    // An absent slot reads as no card.
    EXPECT_EQ(CardsTimer::firstIntFromUpgradeCard(eng::ValueVector{}), 0);
}

}  // namespace
}  // namespace scenario
