// The cards' tutorial a new player's first boss win starts on the run screen: the hands leading
// through two boxes that hold a card each, the free extra box, the next button and the cards
// button, the card enhancer's drag demonstration and the merge; and the tutorial started again
// from the main screen when the game was closed halfway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/LevelSolver.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/LanguageManager.h"
#include "host/HostMethods.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerPopup.h"
#include "state/GameContext.h"
#include "support/BossWinScenario.h"
#include "support/LayoutCheck.h"

namespace scenario {
namespace {

using Bolo::SelectLevelScreen;

std::string localized(const std::string& key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

class CardsTutorialTest : public BossWinScenario {
protected:
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // A returning player who has never beaten a boss, with no gems.
    void launchNewPlayer() {
        LaunchSettings settings;
        settings.profile.gemsCount = 0;
        launchToMainScreen(settings);
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{true});
    }

    // The hand has appeared over `node` (in world space) and taps are taken again.
    void expectHandOn(SelectLevelScreen& run, const eng::Node* node) {
        advance(1.0);
        eng::GafAnimation* hand = run.getHandAnimation();
        ASSERT_NE(hand, nullptr);
        EXPECT_TRUE(hand->isVisible());
        EXPECT_FALSE(run.getIsInputLocked());
        const eng::Vec2 at = hand->convertToWorldSpaceAR(eng::Vec2());
        const eng::Vec2 centre = eng::testing::Harness::worldCentre(node);
        EXPECT_NEAR(at.x, centre.x, 1.0f);
        EXPECT_NEAR(at.y, centre.y, 1.0f);
    }

    // Steps 2 to 8: both boxes opened, both cards flown, the free extra box and the next button.
    void playBoxesOfTheTutorial(SelectLevelScreen& run) {
        EXPECT_EQ(run.getTutorialStep(), 2);
        EXPECT_FALSE(run.getHomeButton()->isEnabled());
        EXPECT_FALSE(run.getCardsButton()->isEnabled());
        EXPECT_FALSE(run.getGemsHolder()->isEnabled());
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("good job tutorial"));
        expectHandOn(run, run.getPrizeBox());
        EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

        ASSERT_TRUE(openBox(run));
        EXPECT_EQ(run.getTutorialStep(), 3);
        EXPECT_EQ(run.getPrizeAmount(), 0) << "the tutorial's boxes hold cards";
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("prise_box_card_tutorial_1"));
        expectHandOn(run, run.getPrize());
        EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

        ASSERT_TRUE(claimPrize(run));
        EXPECT_EQ(run.getTutorialStep(), 4);
        EXPECT_EQ(run.getExtraBoxPrice(), 0);
        EXPECT_EQ(run.getVideoButton(), nullptr) << "no video in the tutorial";
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("extra prise tutorial 1"));
        expectHandOn(run, run.getGemsButton());
        EXPECT_FALSE(run.getNextButton()->isVisible());

        // The extra box at no cost, with no gems at all.
        harness().tap(run.getGemsButton());
        EXPECT_EQ(run.getTutorialStep(), 5);
        EXPECT_EQ(context()->getGemsCount(), 0);
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("tap the box tutorial"));
        expectHandOn(run, run.getPrizeBox());

        ASSERT_TRUE(openBox(run));
        EXPECT_EQ(run.getTutorialStep(), 6);
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("prise_box_card_tutorial_2"));
        expectHandOn(run, run.getPrize());
        ASSERT_TRUE(claimPrize(run));
        EXPECT_EQ(run.getTutorialStep(), 7);
        EXPECT_EQ(run.getMessageLabel()->getString(), localized("extra prise tutorial 2"));
        EXPECT_FALSE(run.getGemsButton()->isVisible());
        EXPECT_FALSE(harness().findBySpriteFrame("tutorial_sign.png").empty());
        EXPECT_TRUE(run.getCardsButton()->isEnabled());
        EXPECT_LT(run.getCardsButton()->getPositionY(), 0.0f);
        expectHandOn(run, run.getNextButton());
        EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
        // The sign is no box to open.
        harness().tap(run.getPrizeBox());
        advance(1.0);
        EXPECT_EQ(run.getPrize(), nullptr);

        harness().tap(run.getNextButton());
        EXPECT_EQ(run.getTutorialStep(), 8);
        EXPECT_EQ(run.getPrizeBox(), nullptr);
        expectHandOn(run, run.getCardsButton());
        EXPECT_TRUE(run.getHelpAnimation()->isVisible());
        EXPECT_FALSE(run.getIsStartingLevel()) << "the tutorial plays no level";
        EXPECT_EQ(collectedCards(), 2);
        const std::vector<Bolo::Card> cards = context()->getCollectedCardsVector();
        EXPECT_EQ(cards[0], Bolo::Card::createWithType(1));
        EXPECT_EQ(cards[1], Bolo::Card::createWithType(1));
        EXPECT_TRUE(run.isPairedCards());
    }
};

TEST_F(CardsTutorialTest, TheFirstBossWinRunsTheWholeTutorialAndClosingTheEnhancerEndsIt) {
    launchNewPlayer();
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(context()->getTutorialState(), 1);
    playBoxesOfTheTutorial(*run);
    // Nothing leads away meanwhile.
    harness().pressBack();
    harness().tap(run->getHelpAnimation());
    advance(1.0);
    EXPECT_EQ(screen<SelectLevelScreen>(), run);

    // Step 9: the enhancer, with the hand showing the drag from the deck to a slot.
    harness().tap(run->getCardsButton());
    EXPECT_EQ(run->getTutorialStep(), 9);
    advance(1.0);
    Bolo::CardEnhancerPopup* enhancer = run->getEnhancerPopup();
    ASSERT_NE(enhancer, nullptr);
    EXPECT_TRUE(enhancer->getIsTutorial());
    EXPECT_FALSE(enhancer->getCloseButton()->isEnabled());
    ASSERT_NE(run->getHandAnimation(), nullptr);
    EXPECT_EQ(run->getHandAnimation()->getParent(), enhancer);
    eng::Node* deck = enhancer->deckNode(1, 1, true);
    ASSERT_NE(deck, nullptr);
    ASSERT_EQ(deck->getChildrenCount(), 2u);
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{});
    // The hand goes to the left slot and back.
    advance(1.0);
    const eng::Vec2 handAt = run->getHandAnimation()->convertToWorldSpaceAR(eng::Vec2());
    const eng::Vec2 slotAt = eng::testing::Harness::worldCentre(enhancer->getLeftSlot());
    EXPECT_LT(handAt.distance(slotAt), 5.0f);
    harness().pressBack();
    advance(0.5);
    EXPECT_EQ(run->getEnhancerPopup(), enhancer) << "the back key does not close it yet";

    // The player drags both cards; the hand then points at the enhance button.
    for (eng::Sprite* slot : {enhancer->getLeftSlot(), enhancer->getRightSlot()}) {
        ASSERT_GT(deck->getChildrenCount(), 0u);
        eng::Node* card = deck->getChildren().back();
        harness().drag(0, eng::testing::Harness::worldCentre(card),
                       eng::testing::Harness::worldCentre(slot), 12, 0.4);
        advance(0.5);
    }
    EXPECT_EQ(enhancer->getEnhancerState(), Bolo::CardEnhancerPopup::kPairPlaced);
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [run] { return run->getTutorialStep() == 10; }, 4.0));
    advance(1.0);
    EXPECT_EQ(run->getHandAnimation()->getParent(), enhancer->getEnhanceButton());
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{});

    // Merge, free speed-up, collect: one press each, the hand back on the button between.
    const std::vector<int> states = {Bolo::CardEnhancerPopup::kUpgrading,
                                     Bolo::CardEnhancerPopup::kReady,
                                     Bolo::CardEnhancerPopup::kIdle};
    for (std::size_t press = 0; press < states.size(); ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        harness().tap(enhancer->getEnhanceButton());
        EXPECT_EQ(run->getTutorialStep(), 11 + static_cast<int>(press));
        advance(1.5);
        EXPECT_EQ(enhancer->getEnhancerState(), states[press]);
        ASSERT_NE(run->getHandAnimation(), nullptr);
        EXPECT_FALSE(run->getIsInputLocked());
    }
    EXPECT_EQ(context()->getGemsCount(), 0) << "the tutorial's speed-up is free";
    EXPECT_EQ(run->getHandAnimation()->getParent(), enhancer->getCloseButton());
    EXPECT_TRUE(enhancer->getCloseButton()->isEnabled());
    EXPECT_EQ(context()->getCollectedCardsVector(), std::vector<Bolo::Card>{[] {
                  Bolo::Card merged = Bolo::Card::createWithType(1);
                  merged.setCardLevel(2);
                  return merged;
              }()});

    // Closing the enhancer ends the tutorial for good.
    harness().tap(enhancer->getCloseButton());
    advance(1.5);
    EXPECT_EQ(run->getEnhancerPopup(), nullptr);
    EXPECT_EQ(run->getTutorialStep(), SelectLevelScreen::kTutorialDone);
    EXPECT_FALSE(run->getIsTutorial());
    EXPECT_EQ(context()->getTutorialState(), SelectLevelScreen::kTutorialDone);
    EXPECT_TRUE(run->getHomeButton()->isEnabled());
    EXPECT_TRUE(run->getGemsHolder()->isEnabled());
    EXPECT_EQ(eventsStartingWith("tutorial_"),
              (std::vector<std::string>{"tutorial_step_2", "tutorial_step_3", "tutorial_step_4",
                                        "tutorial_step_5", "tutorial_step_6", "tutorial_step_7",
                                        "tutorial_step_8", "tutorial_step_9", "tutorial_step_10",
                                        "tutorial_step_11", "tutorial_step_12", "tutorial_step_13",
                                        "tutorial_step_14", "tutorial_done"}));
    // The stored state outlives the game; the level can be played now.
    relaunchToMainScreen();
    EXPECT_EQ(context()->getTutorialState(), SelectLevelScreen::kTutorialDone);
}

TEST_F(CardsTutorialTest, AGameClosedMidTutorialStartsItAgainFromTheMainScreen) {
    launchNewPlayer();
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    advance(1.0);
    ASSERT_TRUE(openBox(*run));
    // The hand comes onto the card, and taps count once it is there.
    advance(1.0);
    ASSERT_TRUE(claimPrize(*run));
    EXPECT_EQ(collectedCards(), 1);

    relaunchToMainScreen();
    EXPECT_EQ(context()->getTutorialState(), 1);
    EXPECT_EQ(collectedCards(), 0) << "the half-played tutorial's cards go";
    auto* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    advance(2.0);
    harness().tap(main->getFrogBody());
    run = waitForRunScreen();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->getIsBossDone());
    EXPECT_EQ(context()->getTutorialState(), 1);
    playBoxesOfTheTutorial(*run);
}

}  // namespace
}  // namespace scenario
