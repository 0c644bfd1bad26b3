// The run screen's prize boxes after a boss, for a player past the cards' tutorial: the free
// box's prize flying into the header or onto the cards button, the extra boxes for 10 and then
// 20 gems, the one video box, the next button skipping the offer; and the next level's card
// bonus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/LanguageManager.h"
#include "host/HostMethods.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "levels/VideoWatchedPopup.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/BossWinScenario.h"
#include "support/LayoutCheck.h"

namespace scenario {
namespace {

using Bolo::SelectLevelScreen;
using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

std::string localized(const std::string& key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

class PrizeBoxesTest : public BossWinScenario {
protected:
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // A player past the tutorial with `gems`, and whether a rewarded video is ready.
    void launchPastTutorial(int gems, bool video) {
        LaunchSettings settings;
        settings.profile.gemsCount = gems;
        settings.profile.tutorialState = SelectLevelScreen::kTutorialDone;
        launchToMainScreen(settings);
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{video});
    }

    std::string headerGems(SelectLevelScreen& run) { return run.getGemsLabel()->getString(); }

    void videoEnds(VideoStatus status) {
        harness().eventDispatcher().dispatchEvent(
            LL::SuperSonicManagerWatchVideoEvent::create(status));
        advance(1.0);
    }
};

TEST_F(PrizeBoxesTest, TheFreeBoxsPrizeIsCreditedAndFliesHomeThenExtraBoxesCostTenAndTwenty) {
    launchPastTutorial(100, false);
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->getTutorialStep(), 0);
    ASSERT_NE(run->getPrizeBox(), nullptr);
    EXPECT_FALSE(run->getNextButton()->isVisible());
    EXPECT_FALSE(run->getHelpAnimation()->isVisible());
    EXPECT_EQ(run->getMessageLabel()->getString(), localized("good job"));
    advance(1.0);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

    const int gems = context()->getGemsCount();
    const int energy = context()->getEnergyCount();
    const int cards = collectedCards();
    ASSERT_TRUE(openBox(*run));
    EXPECT_EQ(run->getPrizeBox(), nullptr);
    ASSERT_NE(harness().findByTag(SelectLevelScreen::kClaimPointerTag), nullptr);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
    // Exactly one kind of prize, credited at once; the header catches up as it flies in.
    const int amount = run->getPrizeAmount();
    const int gained = (context()->getGemsCount() - gems) + (context()->getEnergyCount() - energy);
    if (amount == 0) {
        EXPECT_EQ(collectedCards(), cards + 1);
        EXPECT_EQ(gained, 0);
    } else {
        EXPECT_EQ(collectedCards(), cards);
        EXPECT_EQ(gained, amount);
        EXPECT_GE(amount, 5);
        EXPECT_LE(amount, 9);
    }
    EXPECT_EQ(headerGems(*run), std::to_string(gems));

    ASSERT_TRUE(claimPrize(*run));
    EXPECT_EQ(headerGems(*run), std::to_string(context()->getGemsCount()));
    EXPECT_EQ(harness().findByTag(SelectLevelScreen::kClaimPointerTag), nullptr);
    ASSERT_NE(run->getGemsButton(), nullptr);
    EXPECT_EQ(run->getExtraBoxPrice(), 10);
    EXPECT_EQ(run->getVideoButton(), nullptr) << "no video ready";
    EXPECT_EQ(run->getMessageLabel()->getString(), localized("extra prise"));
    EXPECT_TRUE(run->getNextButton()->isVisible());
    EXPECT_GT(run->getNextButton()->getPositionY(), 0.0f);
    EXPECT_LT(run->getCardsButton()->getPositionY(), 0.0f);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

    // Ten gems: the box opens for a tap, and the next one costs twenty.
    const int before = context()->getGemsCount();
    harness().tap(run->getGemsButton());
    EXPECT_EQ(context()->getGemsCount(), before - 10);
    EXPECT_EQ(run->getGemsButton(), nullptr);
    EXPECT_EQ(run->getMessageLabel()->getString(), localized("tap the box"));
    EXPECT_EQ(eventsStartingWith("prize_screen_extra_box_use_gems"),
              std::vector<std::string>{"prize_screen_extra_box_use_gems box_number=1"});
    advance(1.0);
    ASSERT_TRUE(openBox(*run));
    ASSERT_TRUE(claimPrize(*run));
    EXPECT_EQ(run->getExtraBoxPrice(), 20);
    EXPECT_EQ(run->getExtraBoxCount(), 2);

    // The next button skips the offer; the next level's help then plays the level.
    harness().tap(run->getNextButton());
    advance(1.5);
    EXPECT_EQ(run->getPrizeBox(), nullptr);
    EXPECT_EQ(run->getGemsButton(), nullptr);
    EXPECT_EQ(run->getMessageLabel(), nullptr);
    EXPECT_TRUE(run->getHelpAnimation()->isVisible());
    EXPECT_GT(run->getCardsButton()->getPositionY(), 0.0f);
    EXPECT_FALSE(run->getIsStartingLevel());
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});
    harness().tap(run->getHelpAnimation());
    EXPECT_TRUE(run->getIsStartingLevel());
}

TEST_F(PrizeBoxesTest, TooFewGemsLeaveTheOfferAsItIs) {
    launchPastTutorial(0, false);
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    advance(1.0);
    ASSERT_TRUE(openBox(*run));
    ASSERT_TRUE(claimPrize(*run));
    context()->setGemsCount(9, true);
    harness().tap(run->getGemsButton());
    advance(1.0);
    EXPECT_EQ(context()->getGemsCount(), 9);
    ASSERT_NE(run->getGemsButton(), nullptr);
    EXPECT_EQ(run->getMessageLabel()->getString(), localized("extra prise"));
    // The box stays shut while the offer stands.
    harness().tap(run->getPrizeBox());
    advance(1.0);
    EXPECT_EQ(run->getPrize(), nullptr);
}

TEST_F(PrizeBoxesTest, OnlyTheFirstExtraBoxCanBeWatchedForAndAFailedVideoKeepsTheOffer) {
    launchPastTutorial(100, true);
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    advance(1.0);
    ASSERT_TRUE(openBox(*run));
    ASSERT_TRUE(claimPrize(*run));
    ASSERT_NE(run->getVideoButton(), nullptr);
    const float width = run->getContentSize().width;
    EXPECT_NEAR(run->getGemsButton()->getPositionX(), 0.38f * width, 0.5f);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

    // A video that is not watched to its end: a message, and the offer stays.
    harness().tap(run->getVideoButton());
    EXPECT_EQ(host().callCount("watchVideo"), 1u);
    videoEnds(VideoStatus::Cancelled);
    auto* message = harness().find<Bolo::VideoWatchedPopup>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTitleLabel()->getString(), localized("video_cancelled_error_1"));
    harness().pressBack();
    advance(1.0);
    ASSERT_NE(run->getVideoButton(), nullptr);
    ASSERT_NE(run->getGemsButton(), nullptr);

    // Watched: the box is free once the thanks close.
    const int gems = context()->getGemsCount();
    harness().tap(run->getVideoButton());
    videoEnds(VideoStatus::Watched);
    EXPECT_EQ(eventsStartingWith("prize_screen_extra_box_use_video"),
              std::vector<std::string>{"prize_screen_extra_box_use_video box_number=1"});
    ASSERT_NE(harness().find<Bolo::VideoWatchedPopup>(), nullptr);
    ASSERT_NE(run->getGemsButton(), nullptr) << "the offer stays until the thanks close";
    harness().pressBack();
    advance(1.0);
    EXPECT_EQ(run->getGemsButton(), nullptr);
    EXPECT_EQ(run->getVideoButton(), nullptr);
    EXPECT_EQ(run->getMessageLabel()->getString(), localized("tap the box"));
    EXPECT_EQ(context()->getGemsCount(), gems);

    ASSERT_TRUE(openBox(*run));
    ASSERT_TRUE(claimPrize(*run));
    EXPECT_EQ(run->getExtraBoxPrice(), 20);
    EXPECT_EQ(run->getVideoButton(), nullptr) << "one video box per screen";
    EXPECT_NEAR(run->getGemsButton()->getPositionX(), 0.5f * width, 0.5f);
    // A late video outcome asks for nothing.
    videoEnds(VideoStatus::Watched);
    EXPECT_EQ(harness().find<Bolo::VideoWatchedPopup>(), nullptr);
}

// Every kind at level 5 (sixteen level-1 cards' worth each): boxes give gems or energy only.
TEST_F(PrizeBoxesTest, ACompleteCollectionGetsNoCardsFromBoxes) {
    launchPastTutorial(1000, false);
    for (const eng::Value& entry : context()->getCardsRef()) {
        Bolo::Card top = Bolo::Card::createWithType(entry.asValueMap().at("Type").asInt());
        top.setCardLevel(5);
        context()->addCard(top);
    }
    const int cards = collectedCards();
    SelectLevelScreen* run = winFirstBoss();
    ASSERT_NE(run, nullptr);
    advance(1.0);
    for (int box = 0; box < 5; ++box) {
        SCOPED_TRACE("box " + std::to_string(box));
        ASSERT_TRUE(openBox(*run));
        EXPECT_GT(run->getPrizeAmount(), 0);
        ASSERT_TRUE(claimPrize(*run));
        harness().tap(run->getGemsButton());
        advance(1.0);
    }
    EXPECT_EQ(collectedCards(), cards);
}

// Kind 1 in a pair and kind 2 alone: the pair shows on the cards button, and kind 2's card is
// the one a box may bring to complete its pair.
TEST_F(PrizeBoxesTest, DecksFindThePairAndTheLoneCard) {
    launchPastTutorial(0, false);
    context()->addCard(Bolo::Card::createWithType(1));
    context()->addCard(Bolo::Card::createWithType(2));
    context()->addCard(Bolo::Card::createWithType(1));
    eng::RefPtr<SelectLevelScreen> run(SelectLevelScreen::create());
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isPairedCards());
    EXPECT_EQ(run->getDecks().size(), 2u);
    EXPECT_EQ(run->getUnpairedCard(), Bolo::Card::createWithType(2));
    context()->addCard(Bolo::Card::createWithType(2));
    run->makeDecks();
    EXPECT_EQ(run->getUnpairedCard().getCardType(), 0);
}

// The best card for the next level shows beside its help with its bonus; the bar's label and
// then the level's own time carry exactly the card's seconds more than the run's.
TEST_F(PrizeBoxesTest, TheNextLevelsBestCardAddsExactlyItsSeconds) {
    launchPastTutorial(0, false);
    const std::string levelName =
        Bolo::GameContext::sequenceItemLevelName(context()->levelSequenceItemAtNumber(0));
    int type = 0;
    for (const eng::Value& entry : context()->getCardsRef()) {
        const int candidate = entry.asValueMap().at("Type").asInt();
        if (context()->cardLevelNameAtType(candidate) == levelName) {
            type = candidate;
        }
    }
    ASSERT_NE(type, 0) << "no card for " << levelName;
    Bolo::Card weaker = Bolo::Card::createWithType(type);
    Bolo::Card best = Bolo::Card::createWithType(type);
    best.setCardLevel(3);
    context()->addCard(weaker);
    context()->addCard(best);
    const float bonus = context()->getIncreaseCardTime(best);
    ASSERT_GT(bonus, context()->getIncreaseCardTime(weaker));

    auto* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    advance(2.0);
    harness().tap(main->getFrogBody());
    SelectLevelScreen* run = waitForRunScreen();
    ASSERT_NE(run, nullptr);
    advance(1.5);
    EXPECT_EQ(run->getLevelCard(), best);
    EXPECT_FLOAT_EQ(run->getCardTimeBonus(), bonus);
    ASSERT_NE(run->getCardSprite(), nullptr);
    EXPECT_FALSE(harness().findBySpriteFrame(context()->cardFileIconAtType(type)).empty());
    EXPECT_NE(harness().findByText("+" + std::to_string(static_cast<int>(bonus * 1000.0f)) + " " +
                                   localized("ms")),
              nullptr);
    const float progress = context()->getProgressTime();
    char expected[16];
    std::snprintf(expected, sizeof expected, Bolo::TimeProgressBar::kLabelFormat, progress + bonus);
    EXPECT_NE(harness().findByText(expected), nullptr);
    EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{});

    harness().tap(run->getHelpAnimation());
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return Bolo::levelOnStage(harness()) != nullptr; }, 6.0));
    EXPECT_FLOAT_EQ(Bolo::levelOnStage(harness())->getTimerBar()->getTime(), progress + bonus);
    EXPECT_FLOAT_EQ(context()->levelStartTime, progress + bonus);
}

}  // namespace
}  // namespace scenario
