// The card enhancer opened from the main screen: cards dragged from the strip onto the slots,
// the merge and its real-time upgrade, the speed-up for gems, collecting, and the upgrade
// going on while the popup is closed, across a restart and with the clock set back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "flow/MainScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardInfoPopup.h"
#include "state/CardsTimer.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::Card;
using Bolo::CardEnhancerPopup;
using Bolo::DraggedCard;

// (type, level) of collected cards.
using Kinds = std::vector<std::pair<int, int>>;

// Counter that goes up when a finished card is collected, while kEnhanceMission goes up as soon as
// the merge starts. Tests compare both with the values read beforehand.
constexpr int kCardMission = 2;
constexpr int kEnhanceMission = 7;

Card cardOf(int type, int level) {
    Card card = Card::createWithType(type);
    card.setCardLevel(level);
    return card;
}

// Fixture that takes a test from a fresh launch to a running upgrade: launchWith() fills the
// collection, openEnhancer() opens the popup from the main screen, placePair() drags two cards
// into the slots and mergeTwoOfType2() does all of this but the launch. Popup pointers are good
// only while that popup is open, so after closing or relaunching a test has to ask for a new one.
class CardEnhancerTest : public ShellScenario {
protected:
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // The cards are added after the main screen has come up, so that screen was built without
    // them. A test that looks at its badge has to replace the screen first.
    void launchWith(const Kinds& cards, int gems = 50) {
        host().offerEveryMethod();
        LaunchSettings settings;
        settings.profile.gemsCount = gems;
        launchToMainScreen(settings);
        for (const auto& [type, level] : cards) {
            context()->addCard(cardOf(type, level));
        }
    }

    // Looks the popup up anew at each call, so the answer is null once it has closed.
    CardEnhancerPopup* enhancer() const { return screen<CardEnhancerPopup>(); }

    CardEnhancerPopup* openEnhancer() {
        Bolo::MainScreen* main = screen<Bolo::MainScreen>();
        // GoogleTest's ASSERT macros return nothing and can't be used in a function with a result.
        // Hence an expectation followed by a null check, and callers have to assert on the pointer
        // they get.
        EXPECT_NE(main, nullptr);
        if (main == nullptr) {
            return nullptr;
        }
        harness().tap(main->getCardsButton());
        advance(0.6);
        return enhancer();
    }

    // The card on top of a deck of the strip.
    static DraggedCard* topCard(CardEnhancerPopup& popup, int level, int type,
                                bool available = true) {
        // The deck is looked up by level first and type second, the reverse of the (type, level)
        // pairs in Kinds. Swapping them compiles and finds another deck or none.
        eng::Node* deck = popup.deckNode(level, type, available);
        if (deck == nullptr || deck->getChildrenCount() == 0) {
            return nullptr;
        }
        // Children are drawn in order, so the last one is the card on top, which a finger would
        // catch.
        return dynamic_cast<DraggedCard*>(deck->getChildren().back());
    }

    // Drags from centre to centre with a finger that isn't in use. A null card fails the test but
    // leaves only this function, so callers check afterwards what landed in the slots.
    void dragTo(const eng::Node* card, const eng::Node* target) {
        ASSERT_NE(card, nullptr);
        harness().drag(harness().freeFinger(), eng::testing::Harness::worldCentre(card),
                       eng::testing::Harness::worldCentre(target), 12, 0.3);
        advance(0.1);
    }

    // The right card is looked up only after the left one has been dragged away. For two equal
    // cards both lookups name the same deck, and the second then finds the next card in it.
    void placePair(CardEnhancerPopup& popup, std::pair<int, int> left, std::pair<int, int> right) {
        dragTo(topCard(popup, left.second, left.first), popup.getLeftSlot());
        dragTo(topCard(popup, right.second, right.first), popup.getRightSlot());
    }

    // Two level-1 cards of type 2 placed and merged; the cards' flight is over.
    CardEnhancerPopup* mergeTwoOfType2() {
        CardEnhancerPopup* popup = openEnhancer();
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) {
            return nullptr;
        }
        placePair(*popup, {2, 1}, {2, 1});
        EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kPairPlaced);
        // Ten minutes for a level-2 card, without a craft-time card.
        EXPECT_NE(harness().findByText("10:00"), nullptr);
        harness().tap(popup->getEnhanceButton());
        // The second that the cards fly also counts towards the upgrade, so callers find 09:59 on
        // the timer and not 10:00.
        advance(1.0);
        return popup;
    }

    // Counts copies in the collection, not in the strip. Cards lying in the slots are still
    // included; they drop out when the merge starts.
    int count(const Card& card) {
        int found = 0;
        for (const Card& held : context()->getCollectedCardsVector()) {
            found += held == card ? 1 : 0;
        }
        return found;
    }

    void closeEnhancer() {
        ASSERT_NE(enhancer(), nullptr);
        harness().tap(enhancer()->getCloseButton());
        advance(0.6);
        ASSERT_EQ(enhancer(), nullptr);
    }
};

// The list serves twice: its cards fill the collection, and entries 0 and 1 are then dragged to
// the left and right slots. It must therefore hold at least two entries.
struct PairCase {
    const char* what;
    Kinds cards;
    bool enables;
};

class CardEnhancerPairTest : public CardEnhancerTest,
                             public ::testing::WithParamInterface<PairCase> {};

TEST_P(CardEnhancerPairTest, OnlyTwoEqualCardsBelowTheTopLevelEnableTheButton) {
    const PairCase& pair = GetParam();
    launchWith(pair.cards);
    CardEnhancerPopup* popup = openEnhancer();
    ASSERT_NE(popup, nullptr);
    placePair(*popup, pair.cards[0], pair.cards[1]);
    // Both slots have to be filled in the refused cases too, or a disabled button would say
    // nothing about the pair.
    ASSERT_NE(popup->getLeftCard(), nullptr);
    ASSERT_NE(popup->getRightCard(), nullptr);
    EXPECT_EQ(popup->getEnhanceButton()->isEnabled(), pair.enables);
    EXPECT_EQ(popup->getHighlight()->isVisible(), pair.enables);
    // Two cards that don't match leave the state at kIdle even though both slots are full;
    // kPairPlaced means a pair that can be merged.
    EXPECT_EQ(popup->getEnhancerState(),
              pair.enables ? CardEnhancerPopup::kPairPlaced : CardEnhancerPopup::kIdle);
    eng::Node* preview = popup->getBoard()->getChildByName(CardEnhancerPopup::kPreviewName);
    EXPECT_EQ(preview != nullptr, pair.enables);
    if (preview != nullptr) {
        // A level-3 card of type 3 takes 30 minutes.
        EXPECT_NE(harness().findByText("30:00"), nullptr);
    }
}

// One case that may merge and one for each reason to refuse: different levels, different types,
// and level 5, above which there is no further card. The names become part of the test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, CardEnhancerPairTest,
                         ::testing::Values(PairCase{"TwoLevel2Cards", {{3, 2}, {3, 2}}, true},
                                           PairCase{"Level2AndLevel3", {{3, 2}, {3, 3}}, false},
                                           PairCase{"TwoTypes", {{3, 2}, {4, 2}}, false},
                                           PairCase{"TwoTopLevelCards", {{3, 5}, {3, 5}}, false}),
                         [](const ::testing::TestParamInfo<PairCase>& param) {
                             return param.param.what;
                         });

TEST_F(CardEnhancerTest, AMergeShortenedWithGemsIsCollectedIntoTheStrip) {
    launchWith({{2, 1}, {2, 1}}, 50);
    const int cardMission = context()->getMissionProgress(kCardMission);
    const int enhanceMission = context()->getMissionProgress(kEnhanceMission);
    CardEnhancerPopup* popup = mergeTwoOfType2();
    ASSERT_NE(popup, nullptr);

    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kUpgrading);
    // Both cards leave the collection when the merge starts, long before the new card is
    // collected.
    EXPECT_EQ(count(cardOf(2, 1)), 0);
    EXPECT_EQ(context()->getMissionProgress(kEnhanceMission), enhanceMission + 1);
    ASSERT_NE(popup->getPriceLabel(), nullptr);
    ASSERT_NE(popup->getTimerLabel(), nullptr);
    // Ten gems for 599 s left and, further down, one gem for just under a minute: both fit a price
    // of one gem for each minute begun.
    EXPECT_EQ(popup->getPriceLabel()->getString(), "10");
    // The cards' flight has taken its second of the ten minutes.
    EXPECT_EQ(popup->getTimerLabel()->getString(), "09:59");
    EXPECT_EQ(host().scheduledNotifications(),
              std::vector<std::string>{CardEnhancerPopup::kNotificationName});
    // The stored slot holds the type and level of the card being made, then its end time in
    // seconds. Two level-1 cards of type 2 therefore give 2, 2 and the time.
    const eng::ValueVector stored = context()->getUpgradeCard();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].asInt(), 2);
    EXPECT_EQ(stored[1].asInt(), 2);

    harness().clock().jump(9 * 60);
    // The jump only moves the clock; the frames run here let the popup notice the new time and
    // write its labels again.
    advance(1.1);
    EXPECT_EQ(popup->getPriceLabel()->getString(), "1");

    // The same button merges, speeds up and collects, depending on the popup's state. This tap
    // pays the one gem, 50 - 1 = 49, and the next one collects the card.
    harness().tap(popup->getEnhanceButton());
    advance(0.2);
    EXPECT_EQ(context()->getGemsCount(), 49);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kReady);
    // The notification announces the end of the upgrade, so it has to be cancelled once the gems
    // have ended it early.
    EXPECT_TRUE(host().scheduledNotifications().empty());
    EXPECT_EQ(popup->getEnhanceButton()->getTitleLabel()->getString(), "Collect");

    harness().tap(popup->getEnhanceButton());
    advance(0.5);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kIdle);
    EXPECT_EQ(count(cardOf(2, 2)), 1);
    EXPECT_EQ(context()->getMissionProgress(kCardMission), cardMission + 1);
    // Type 0 in the first entry marks the slot as empty, ready for another upgrade.
    EXPECT_EQ(context()->getUpgradeCard()[0].asInt(), 0);
    EXPECT_EQ(popup->getBoard()->getChildByName(CardEnhancerPopup::kPreviewName), nullptr);

    // Alone of its kind, the new card lies lower and stays in the strip when dragged.
    DraggedCard* single = topCard(*popup, 2, 2, false);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(topCard(*popup, 2, 2, true), nullptr);
    dragTo(single, popup->getLeftSlot());
    EXPECT_EQ(popup->getLeftCard(), nullptr);
    // Compares the node itself, so the card must have come back as the same object on top of its
    // deck.
    EXPECT_EQ(topCard(*popup, 2, 2, false), single);
}

TEST_F(CardEnhancerTest, TheMainScreensBadgeFollowsThePairsAndTheUpgrade) {
    launchWith({{2, 1}, {2, 1}});
    // The first main screen was built before the cards were added. A new one is needed for the
    // badge to start from the pair; the wait after it covers the fade.
    Bolo::replaceSceneWithFade(Bolo::MainScreen::create());
    advance(1.5);
    Bolo::MainScreen* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    // Answers "none" when there is no badge, so a missing one shows up as a readable mismatch and
    // not as a crash.
    auto badge = [main] {
        auto* sprite = dynamic_cast<eng::Sprite*>(
            main->getCardsButton()->getChildByName(Bolo::CardsTimer::kBadgeName));
        return sprite != nullptr ? sprite->getSpriteFrameName() : std::string("none");
    };
    EXPECT_EQ(badge(), Bolo::CardsTimer::kPairsFrame);
    ASSERT_NE(mergeTwoOfType2(), nullptr);
    closeEnhancer();
    EXPECT_EQ(badge(), Bolo::CardsTimer::kPlateFrame);
}

TEST_F(CardEnhancerTest, TooFewGemsLeaveTheUpgradeRunning) {
    launchWith({{2, 1}, {2, 1}}, 3);
    CardEnhancerPopup* popup = mergeTwoOfType2();
    ASSERT_NE(popup, nullptr);
    // The price is 10 and only 3 gems are there. The tap must change nothing: the upgrade, the
    // gems and the planned notification stay as they were.
    harness().tap(popup->getEnhanceButton());
    advance(0.2);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kUpgrading);
    EXPECT_EQ(context()->getGemsCount(), 3);
    EXPECT_EQ(host().scheduledNotifications(),
              std::vector<std::string>{CardEnhancerPopup::kNotificationName});
}

TEST_F(CardEnhancerTest, TheUpgradeGoesOnAcrossARestartAndWaitsOutAClockSetBack) {
    launchWith({{2, 1}, {2, 1}});
    ASSERT_NE(mergeTwoOfType2(), nullptr);
    // The end time is kept from before the restart, and the clock is later set relative to it.
    // This way the test doesn't depend on how long launching and closing take.
    const std::int64_t end = context()->getUpgradeCard()[2].asInt64();
    closeEnhancer();

    relaunchToMainScreen();
    CardEnhancerPopup* popup = openEnhancer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kUpgrading);
    EXPECT_EQ(count(cardOf(2, 1)), 0);

    // An hour back: the upgrade waits for its end time and keeps its card.
    harness().clock().setSeconds(end - 3600 - 100);
    advance(1.1);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kUpgrading);
    EXPECT_EQ(popup->getTimerLabel()->getString(), "01:01:40");
    closeEnhancer();

    // Past the end time while closed: the enhancer opens ready to collect.
    harness().clock().setSeconds(end + 1);
    popup = openEnhancer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kReady);
    harness().tap(popup->getEnhanceButton());
    advance(0.5);
    EXPECT_EQ(count(cardOf(2, 2)), 1);
    EXPECT_EQ(count(cardOf(2, 1)), 0);
    closeEnhancer();
    // A second restart shows that collecting was stored as well: the new card is there and the
    // slot is empty, so it can't be collected twice.
    relaunchToMainScreen();
    EXPECT_EQ(count(cardOf(2, 2)), 1);
    EXPECT_EQ(context()->getUpgradeCard()[0].asInt(), 0);
}

TEST_F(CardEnhancerTest, TheTimerRunningOutWhileOpenMakesTheCardReady) {
    launchWith({{2, 1}, {2, 1}});
    CardEnhancerPopup* popup = mergeTwoOfType2();
    ASSERT_NE(popup, nullptr);
    // One second of the ten minutes went by during the cards' flight, so a jump of 600 s lands
    // past the end. The gems stay at 50 because nothing was paid.
    harness().clock().jump(10 * 60);
    advance(1.1);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kReady);
    EXPECT_EQ(context()->getGemsCount(), 50);
}

TEST_F(CardEnhancerTest, DuringTheTutorialTheSpeedUpIsFreeAndTheBackKeyWaits) {
    launchWith({{2, 1}, {2, 1}});
    // Set before the popup opens. While this state lasts the price is 0, though almost ten minutes
    // are left, and the back key must leave the popup open.
    context()->setTutorialState(1);
    CardEnhancerPopup* popup = mergeTwoOfType2();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPriceLabel()->getString(), "0");
    harness().pressBack();
    advance(0.5);
    EXPECT_EQ(enhancer(), popup);

    harness().tap(popup->getEnhanceButton());
    advance(0.2);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kReady);
    EXPECT_EQ(context()->getGemsCount(), 50);

    // With the tutorial state moved on to 14 the back key works again, and closing this way
    // reports the close event too.
    context()->setTutorialState(14);
    harness().pressBack();
    advance(0.6);
    EXPECT_EQ(enhancer(), nullptr);
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "cards_popup_close"), events.end());
}

TEST_F(CardEnhancerTest, ACardDroppedAsideGoesBackAndATapDescribesIt) {
    launchWith({{2, 1}, {2, 1}});
    CardEnhancerPopup* popup = openEnhancer();
    ASSERT_NE(popup, nullptr);
    const std::size_t draggable = popup->getDraggableCards().size();
    // The button serves as a place that is not a slot. The card has to return to its deck, and the
    // number of draggable cards must be the same as before.
    dragTo(topCard(*popup, 1, 2), popup->getEnhanceButton());
    EXPECT_EQ(popup->getLeftCard(), nullptr);
    EXPECT_EQ(popup->getRightCard(), nullptr);
    EXPECT_EQ(popup->deckNode(1, 2, true)->getChildrenCount(), 2u);
    EXPECT_EQ(popup->getDraggableCards().size(), draggable);

    // A card dragged out of a slot and dropped aside goes back too.
    dragTo(topCard(*popup, 1, 2), popup->getLeftSlot());
    ASSERT_NE(popup->getLeftCard(), nullptr);
    dragTo(popup->getLeftCard(), popup->getEnhanceButton());
    EXPECT_EQ(popup->getLeftCard(), nullptr);
    EXPECT_EQ(popup->deckNode(1, 2, true)->getChildrenCount(), 2u);

    // A touch without a drag opens the description instead of moving the card.
    harness().tap(topCard(*popup, 1, 2));
    advance(0.6);
    Bolo::CardInfoPopup* info = screen<Bolo::CardInfoPopup>();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->getNameLabel(), nullptr);
    EXPECT_EQ(info->getNameLabel()->getString(), "Double Tap");
    ASSERT_NE(info->getLevelLabel(), nullptr);
    EXPECT_EQ(info->getLevelLabel()->getString(), "\"Double Tap\"");
    // The back key closes the description, not the enhancer below it.
    harness().pressBack();
    advance(0.6);
    EXPECT_EQ(screen<Bolo::CardInfoPopup>(), nullptr);
    EXPECT_EQ(enhancer(), popup);

    // With the tutorial flag set, the same tap opens nothing.
    popup->setIsTutorial(true);
    harness().tap(topCard(*popup, 1, 2));
    advance(0.6);
    EXPECT_EQ(screen<Bolo::CardInfoPopup>(), nullptr);
}

TEST_F(CardEnhancerTest, TheTouchLockHoldsTheCardsAndTheButton) {
    launchWith({{2, 1}, {2, 1}});
    CardEnhancerPopup* popup = openEnhancer();
    ASSERT_NE(popup, nullptr);
    placePair(*popup, {2, 1}, {2, 1});
    // Locked only after the pair has been placed, since the lock would stop those drags too. The
    // drag and the tap that follow must both have no effect.
    popup->setTouchLock(true);
    dragTo(popup->getLeftCard(), popup->getEnhanceButton());
    EXPECT_NE(popup->getLeftCard(), nullptr);
    harness().tap(popup->getEnhanceButton());
    advance(0.5);
    EXPECT_EQ(popup->getEnhancerState(), CardEnhancerPopup::kPairPlaced);
    EXPECT_EQ(count(cardOf(2, 1)), 2);
}

// Decks of two or more come first, then single cards, then the extra cards given as the second
// argument. Within each part the order goes by type: single 1/2 stands before 3/1 despite its
// higher level, and 100/5 before 102/3 although they are passed the other way round.
TEST_F(CardEnhancerTest, TheDecksPutSinglesBehindAndExtraCardsLast) {
    launchWith({{3, 1}, {1, 1}, {1, 1}, {1, 2}, {2, 4}, {2, 4}});
    const std::vector<std::vector<Card>> decks = CardEnhancerPopup::makeDecks(
        context()->getCollectedCardsVector(), {cardOf(102, 3), cardOf(100, 5)});
    std::vector<std::string> shown;
    for (const std::vector<Card>& deck : decks) {
        // Writes a deck as type/level, size and state, so two level-1 cards of type 1 read "1/1x2
        // state 0". The front card stands for its deck, and a failure prints lines that can be
        // compared by eye.
        shown.push_back(std::to_string(deck.front().getCardType()) + "/" +
                        std::to_string(deck.front().getCardLevel()) + "x" +
                        std::to_string(deck.size()) + " state " +
                        std::to_string(deck.front().getCardState()));
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"1/1x2 state 0", "2/4x2 state 0", "1/2x1 state 0",
                                        "3/1x1 state 0", "100/5x1 state 1", "102/3x1 state 1"}));
}

// The expected text is only a part of the label's string, so the words around the number may
// change without breaking a case.
struct InfoCase {
    const char* what;
    Card card;
    const char* expected;
};

class CardInfoTest : public CardEnhancerTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(CardInfoTest, TheDescriptionNamesWhatTheCardGives) {
    launchWith({});
    // The popup is never put on a scene, so this reference is what keeps it alive during the test.
    eng::RefPtr<Bolo::CardInfoPopup> info(Bolo::CardInfoPopup::create());
    ASSERT_NE(info, nullptr);
    info->setCard(GetParam().card);
    // Depending on the card, the text stands in the description label or in the bonus label. The
    // first is used if it exists, otherwise the second.
    const Bolo::LabelNode* label = info->getDescriptionLabel() != nullptr
                                       ? info->getDescriptionLabel()
                                       : info->getBonusLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getString().find(GetParam().expected), std::string::npos)
        << label->getString();
}

INSTANTIATE_TEST_SUITE_P(Cards, CardInfoTest,
                         ::testing::Values(InfoCase{"CraftTimeLevel4", cardOf(102, 4), "20%"},
                                           InfoCase{"EnergyCard", cardOf(100, 5), "5"},
                                           InfoCase{"RareLevel2", cardOf(11, 2), "+1000 ms"},
                                           InfoCase{"CommonLevel2", cardOf(1, 2), "+400 ms"}),
                         [](const ::testing::TestParamInfo<InfoCase>& param) {
                             return param.param.what;
                         });

}  // namespace
}  // namespace scenario
