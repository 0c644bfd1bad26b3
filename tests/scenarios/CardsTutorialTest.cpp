// The cards' tutorial a new player's first boss win starts on the run screen: the hands leading
// through two boxes that hold a card each, the free extra box, the next button and the cards
// button, the card enhancer's drag demonstration and the merge; and the tutorial started again
// from the main screen when the game was closed halfway.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/LanguageManager.h"
#include "host/HostMethods.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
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

TEST_F(CardsTutorialTest, TheFirstBossWinLeadsThroughTheBoxesToTheCardsButton) {
    launchNewPlayer();
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(context()->getTutorialState(), 1);
    playBoxesOfTheTutorial(*run);
    EXPECT_EQ(eventsStartingWith("tutorial_step_"),
              (std::vector<std::string>{"tutorial_step_2", "tutorial_step_3", "tutorial_step_4",
                                        "tutorial_step_5", "tutorial_step_6", "tutorial_step_7",
                                        "tutorial_step_8"}));
    // Nothing leads away meanwhile.
    harness().pressBack();
    harness().tap(run->getHelpAnimation());
    advance(1.0);
    EXPECT_EQ(screen<SelectLevelScreen>(), run);
    EXPECT_EQ(context()->getTutorialState(), 1);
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
