// The screens and popups that exist, at several screen sizes and in every language: no two
// texts overlap and every text on a plate stays on it (see support/LayoutCheck.h).
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "engine/base/Math.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "flow/CreditsScreen.h"
#include "flow/GameCenterPopup.h"
#include "flow/KidsModeExitPopup.h"
#include "flow/KidsModeLevelsScreen.h"
#include "flow/KidsModePopup.h"
#include "flow/KidsModeScoreScreen.h"
#include "flow/MainScreen.h"
#include "flow/MissionsScreen.h"
#include "flow/QuitPopup.h"
#include "flow/RateGamePopup.h"
#include "flow/ScoreScreen.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SettingsScreen.h"
#include "host/HostMethods.h"
#include "levels/CountdownPopup.h"
#include "levels/GoOnPopup.h"
#include "levels/LevelScreen.h"
#include "levels/PausePopup.h"
#include "levels/TipPopup.h"
#include "levels/VideoWatchedPopup.h"
#include "services/VindletActivityCallbacks.h"
#include "shell/IntroScreen.h"
#include "shell/LabelNode.h"
#include "shell/LanguagesPopup.h"
#include "shell/LoadingScreen.h"
#include "shell/Popup.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/SplashScreen.h"
#include "shell/WaitingPopup.h"
#include "state/AndroidCardPopup.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardInfoPopup.h"
#include "state/DailyRewardPopup.h"
#include "state/GameContext.h"
#include "state/Mission.h"
#include "state/RankPopup.h"
#include "state/RestoreEnergyPopup.h"
#include "support/LayoutCheck.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using LayoutParam = std::tuple<eng::Size, const char*>;

// Each TEST_P below runs once for every pair of screen size and language. Both reach the game
// through settings(), so a test has to launch with those, or with a copy it has changed, for its
// parameter to have any effect.
class LayoutTest : public ShellScenario, public ::testing::WithParamInterface<LayoutParam> {
protected:
    // The first half of the parameter becomes the frame size, the second the language stored in
    // the profile before launch.
    LaunchSettings settings() const {
        LaunchSettings chosen;
        chosen.frame = std::get<0>(GetParam());
        chosen.profile.selectedLanguage = std::get<1>(GetParam());
        return chosen;
    }

    // Checks the whole running scene, with any popup that lies on it. Where a popup's board hides
    // texts below it, the tests check the popup alone instead, as the hidden texts would count as
    // overlapping.
    void expectLaidOut(const std::string& what) {
        ASSERT_NE(runningScene(), nullptr) << what;
        // Compared with an empty list, not merely tested for being empty, so that a failure prints
        // the problems found.
        EXPECT_EQ(LayoutCheck(*runningScene()).problems(), std::vector<std::string>{}) << what;
    }

    // Shows the popup on the running scene and lets its entrance finish.
    template <class T>
    eng::RefPtr<T> open(T* popup, double settle = 1.0) {
        // Takes a reference before the popup is shown and returns it. The popup thus stays alive
        // after it is hidden, and a call such as open(...)->hide(false) works on a living object.
        eng::RefPtr<T> shown(popup);
        popup->show(runningScene(), true);
        advance(settle);
        return shown;
    }

    // Into the first slot of the run that plays `levelName`, past the loading screen.
    Bolo::LevelScreen* enter(const std::string& levelName) {
        // A missing level is reported as a failure here and gives null, so the caller's assertion
        // stops the test before it checks the wrong screen.
        const int slot = Bolo::slotPlaying(levelName);
        if (slot < 0) {
            ADD_FAILURE() << "no slot plays " << levelName;
            return nullptr;
        }
        return Bolo::enterLevelAtSlot(harness(), slot);
    }

    // The extra-time offer as the level opens it, popped in.
    eng::RefPtr<Bolo::GoOnPopup> offer() {
        // The stored number of offers decides which kind comes up, so a test sets it before
        // calling: with 0 and a video ready the offer has the video, with 2 it is for gems. The
        // wait of 0.75 s is longer than the 0.5 s of the entrance.
        eng::RefPtr<Bolo::GoOnPopup> popup(Bolo::GoOnPopup::create());
        popup->setShowAnimationDuration(0.5f);
        popup->show(runningScene(), true);
        Bolo::GameContext::shared()->setGoOnPopupCount(
            Bolo::GameContext::shared()->getGoOnPopupCount() + 1);
        advance(0.75);
        return popup;
    }
};

TEST_P(LayoutTest, SplashAndIntro) {
    // Launches without going on to the main screen, since the splash screen would be over by then.
    launch(settings());
    ASSERT_NE(screen<Bolo::SplashScreen>(), nullptr);
    expectLaidOut("splash");
    advance(1.1);
    ASSERT_NE(screen<Bolo::IntroScreen>(), nullptr);
    expectLaidOut("intro");
}

TEST_P(LayoutTest, MainScreenAndItsPopups) {
    launchToMainScreen(settings());
    ASSERT_NE(screen<Bolo::MainScreen>(), nullptr);
    expectLaidOut("main screen");

    eng::RefPtr<Bolo::LanguagesPopup> languages = open(Bolo::LanguagesPopup::create());
    expectLaidOut("languages popup");
    // Hidden without an animation and followed by a frame, so that the popup is gone from the
    // scene before the next one is checked.
    languages->hide(false);
    step();

    open(Bolo::WaitingPopup::create(), 0.1)->hide(false);
    expectLaidOut("waiting popup");
    step();

    // The energy popup's board hides the main screen's texts below it.
    for (const bool video : {false, true}) {
        host().offerEveryMethod();
        // The answer is set before the popup is created, because it settles whether a video is
        // offered. The assertion below confirms that the intended variant is the one being
        // measured.
        host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{video});
        eng::RefPtr<Bolo::RestoreEnergyPopup> energy = open(Bolo::RestoreEnergyPopup::create());
        ASSERT_EQ(energy->hasVideoOption(), video);
        EXPECT_EQ(LayoutCheck(*energy).problems(), std::vector<std::string>{})
            << (video ? "energy popup with a video" : "energy popup for gems");
        energy->hide(false);
        step();
    }

    // The name belongs to no screen, so the loading screen has nowhere to go and is still there a
    // second later to be checked.
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("UnknownScreen"));
    advance(1.0);
    ASSERT_NE(screen<Bolo::LoadingScreen>(), nullptr);
    expectLaidOut("loading screen");
}

TEST_P(LayoutTest, MainScreenInKidsMode) {
    LaunchSettings chosen = settings();
    // Starts from the size and language of the parameter and changes just the mode.
    chosen.profile.kidsMode = true;
    launchToMainScreen(chosen);
    advance(2.0);
    ASSERT_NE(screen<Bolo::MainScreen>(), nullptr);
    expectLaidOut("main screen in kids mode");
}

TEST_P(LayoutTest, DoubleTapLevelAndItsPopups) {
    launchToMainScreen(settings());
    ASSERT_NE(enter("DoubleVindlet"), nullptr);
    expectLaidOut("double-tap level");

    open(Bolo::TipPopup::create())->hide(false);
    expectLaidOut("tip popup");
    step();
    open(Bolo::PausePopup::create())->hide(false);
    expectLaidOut("pause popup");
    step();
    open(Bolo::CountdownPopup::create(), 0.2)->hide(false);
    expectLaidOut("countdown popup");
    step();

    // A later offer of the run: gems only.
    Bolo::GameContext::shared()->setGoOnPopupCount(2);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer();
    // Makes sure the offer without a video came up; its texts differ from those of the offer
    // checked in the sumo test.
    ASSERT_FALSE(popup->hasVideoOption());
    expectLaidOut("extra-time offer for gems");
}

TEST_P(LayoutTest, SumoLevelTheVideoOfferAndItsMessages) {
    launchToMainScreen(settings());
    host().offerEveryMethod();
    // Set before the level is entered, so that a video is ready when the offer is made.
    host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{true});
    ASSERT_NE(enter("BossSumo"), nullptr);
    expectLaidOut("sumo level");

    // Back to the first offer of a run, the one that may come with a video.
    Bolo::GameContext::shared()->setGoOnPopupCount(0);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer();
    ASSERT_TRUE(popup->hasVideoOption());
    expectLaidOut("extra-time offer with a video");

    // The types 0 to 4 each have a text of their own. The type is set before the popup is shown,
    // and each message is removed before the next.
    for (int type = 0; type <= 4; ++type) {
        eng::RefPtr<Bolo::VideoWatchedPopup> message(Bolo::VideoWatchedPopup::create());
        message->setPopupType(type);
        open(message.get());
        // Its board hides the offer below it.
        EXPECT_EQ(LayoutCheck(*message).problems(), std::vector<std::string>{})
            << "video message of type " << type;
        message->hide(false);
        step();
    }
}

TEST_P(LayoutTest, ScoreScreenWithFriendsAndTheNewRankPopup) {
    launchToMainScreen(settings());
    // Signed in, with a leaderboard of seven players.
    host().offerEveryMethod();
    host().setAnswer(LL::HostMethods::isAuthenticated, LL::HostResult{true});
    std::vector<LL::GameCenterScore> scores;
    for (int i = 0; i < 7; ++i) {
        LL::GameCenterScore entry;
        entry.playerID = "p" + std::to_string(i);
        // One very long name among short ones puts the friends' rows to the test.
        entry.name = i == 3 ? "Maximiliana-Konstantinopolis" : "Ada" + std::to_string(i);
        // The values run from 1000 to 7000, and the player's own entry, the first, has the lowest.
        entry.value = 1000 * (i + 1);
        entry.isMe = i == 0;
        scores.push_back(entry);
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->requestPlayers(nullptr);
    // Scores are delivered on a host thread, as on a device. The join waits until they have been
    // handed over, and the frame after it gives the game's own thread the chance to take them in.
    host().runOnHostThread(
        [scores] { LL::VindletActivityCallbacks::loadScoresCallback(scores, false); });
    host().joinHostThreads();
    step();

    // The rank bar starts close to its end and the level reached is a high one, so the settlement
    // brings a new rank and with it the popup expected at the end.
    context->setRank(1);
    context->setCurrentRankProgress(90);
    context->setCurrentLevelNumber(25);
    Bolo::replaceSceneWithFade(Bolo::ScoreScreen::create());
    // Short enough to catch the screen while its numbers are still counting.
    advance(0.6);
    ASSERT_NE(screen<Bolo::ScoreScreen>(), nullptr);
    expectLaidOut("score screen counting");
    // The count-up, the rank bar and its settlement.
    advance(3.7);
    expectLaidOut("score screen with its rank bar");
    advance(1.5);
    Bolo::RankPopup* popup = screen<Bolo::RankPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup is checked by itself, as the score screen's texts lie below it.
    EXPECT_EQ(LayoutCheck(*popup).problems(), std::vector<std::string>{}) << "new-rank popup";
}

TEST_P(LayoutTest, RunScreenFreshAfterALevelAndAfterABoss) {
    launchToMainScreen(settings());
    Bolo::GameContext* context = Bolo::GameContext::shared();
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::create());
    advance(1.5);
    ASSERT_NE(screen<Bolo::SelectLevelScreen>(), nullptr);
    expectLaidOut("run screen");

    // A level won with 3.4 s left: the praise, then the seconds, then the next level.
    context->setCurrentLevelNumber(1);
    context->setProgressTime(3.4f);
    context->levelStartTime = 5.0f;
    context->isLevelEntered = true;
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::createWithDone());
    // The waits add up: the screen is checked 0.6 s, 1.1 s and 2.6 s after the change, once in
    // each phase.
    for (const double moment : {0.6, 0.5, 1.5}) {
        advance(moment);
        expectLaidOut("run screen after a level, " + std::to_string(moment) + " s later");
    }

    // The run has moved past the boss it just won, so the number is the boss's slot plus one.
    context->setCurrentLevelNumber(Bolo::slotPlaying("BossSumo") + 1);
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::createWithDoneBoss());
    advance(0.8);
    expectLaidOut("run screen after a boss");
    advance(2.0);
    expectLaidOut("run screen after a boss, the next level shown");
}

// The prize boxes after a boss: the cards' tutorial's card, its free extra box and its sign;
// then, past the tutorial, a prize and the offer of a box for gems or a video.
TEST_P(LayoutTest, RunScreenPrizeBoxesAndTheCardsTutorial) {
    launchToMainScreen(settings());
    host().offerEveryMethod();
    host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{true});
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const int afterBoss = Bolo::slotPlaying("BossSumo") + 1;
    // Taps the node and waits for what follows. An ASSERT in a lambda leaves the lambda alone: a
    // missing node fails the test without being tapped, but the steps after it still run.
    const auto tapAndSettle = [this](const eng::Node* node, double seconds) {
        ASSERT_NE(node, nullptr);
        harness().tap(node);
        advance(seconds);
    };
    context->setCurrentLevelNumber(afterBoss);
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::createWithDoneBoss());
    advance(1.5);
    Bolo::SelectLevelScreen* run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    // The steps depend on each other: the box gives the card, taking the card brings the free
    // extra box, the gems button gets that box, and taking its prize brings the sign.
    tapAndSettle(run->getPrizeBox(), 1.5);
    expectLaidOut("the tutorial's card");
    tapAndSettle(run->getPrize(), 2.5);
    expectLaidOut("the tutorial's free extra box");
    tapAndSettle(run->getGemsButton(), 1.5);
    tapAndSettle(run->getPrizeBox(), 1.5);
    tapAndSettle(run->getPrize(), 2.5);
    expectLaidOut("the tutorial's sign");

    // With the tutorial marked as done, the same boss now leads to an ordinary prize. The level
    // number is set again so that the screen starts from the same place in the run.
    context->setTutorialState(Bolo::SelectLevelScreen::kTutorialDone);
    context->setCurrentLevelNumber(afterBoss);
    Bolo::replaceSceneWithFade(Bolo::SelectLevelScreen::createWithDoneBoss());
    advance(1.5);
    // Fetched again because the scene was replaced and the earlier pointer belongs to the old
    // screen.
    run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    tapAndSettle(run->getPrizeBox(), 1.5);
    expectLaidOut("a prize");
    // Taking the prize is what brings up the offer of another box.
    tapAndSettle(run->getPrize(), 2.5);
    expectLaidOut("a box for gems or a video");
}

// ---- The check itself, on a small board of its own -----------------------------------------

class LayoutCheckTest : public ShellScenario {
protected:
    // The sheet is loaded before the board is created, since a sprite made from a frame name needs
    // its frame in the cache. The board stands at the centre of a screen of 1136 by 640, and the
    // scene owns it; board_ is a plain pointer.
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(Bolo::Popup::kPopupsSheet);
        board_ = eng::Sprite::createWithSpriteFrameName("popups_bg.png");
        ASSERT_NE(board_, nullptr);
        board_->setPosition(568, 320);
        runningScene()->addChild(board_);
    }

    // A text at (x, y) of `parent`'s size.
    Bolo::LabelNode* text(eng::Node* parent, const std::string& words, float x, float y) {
        Bolo::LabelNode* label = Bolo::LabelNode::create(words);
        label->setScale(0.3f);
        // The place is a share of the parent's size, so 0.5, 0.5 is its centre whatever the
        // picture measures.
        const eng::Size& size = parent->getContentSize();
        label->setPosition(size.width * x, size.height * y);
        parent->addChild(label);
        return label;
    }

    // Runs a new check over the board and its children on each call, so the texts of the main
    // screen around it play no part.
    std::vector<std::string> problems() { return LayoutCheck(*board_).problems(); }

    eng::Sprite* board_ = nullptr;
};

TEST_F(LayoutCheckTest, TextsApartAndInsideTheirBoardPass) {
    text(board_, "Top", 0.5f, 0.7f);
    text(board_, "Bottom", 0.5f, 0.3f);
    // The counterpart of the tests below: a check that complained about everything would pass
    // those but not this one.
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, FindsOverlappingTexts) {
    text(board_, "One", 0.5f, 0.5f);
    // Moved by just 2 percent of the width and 1 percent of the height, so the two words lie
    // across each other. The pair is reported once, not once for each text.
    text(board_, "Two", 0.52f, 0.51f);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("\"One\""), std::string::npos);
    EXPECT_NE(problems()[0].find("overlaps \"Two\""), std::string::npos);
}

TEST_F(LayoutCheckTest, FindsATextOnTheRimOfItsBoard) {
    // At 2 percent of the height the text sits on the lower edge of the board, outside the part
    // meant for texts.
    text(board_, "Low", 0.5f, 0.02f);
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("leaves the text area"), std::string::npos);
}

TEST_F(LayoutCheckTest, FindsATextUnderAPictureLaidOnItsBoard) {
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("popup_icon_bg.png");
    icon->setPosition(350, 240);
    board_->addChild(icon);
    text(board_, "Covered", 0.5f, 0.5f);
    // A single problem: the covered text is not reported for leaving the board's area as well.
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("lies under sprite \"popup_icon_bg.png\""), std::string::npos);
}

TEST_F(LayoutCheckTest, ADeclaredPlateHoldsItsTextAndHiddenTextsDoNotCount) {
    eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName("popups_marker_bg.png");
    marker->setPosition(350, 240);
    board_->addChild(marker);
    // Beside the marker although declared on it.
    Bolo::LabelNode* beside = text(board_, "Beside", 0.9f, 0.5f);
    // Sits exactly where the other text is, so it would be reported as an overlap if hidden texts
    // counted.
    Bolo::LabelNode* hidden = text(board_, "Hidden", 0.9f, 0.5f);
    hidden->setVisible(false);
    // The declared plate is known to this check object alone. The problems() helper would build a
    // new one without it, so the check is asked directly.
    LayoutCheck check(*board_);
    check.onPlate(*beside, *marker);
    // One problem proves both halves: the text beside its plate is found, and the hidden text adds
    // nothing.
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_NE(check.problems()[0].find("of sprite \"popups_marker_bg.png\""), std::string::npos);
}

// The card enhancer through its states, and the popups that present one card.
TEST_P(LayoutTest, CardEnhancerAndTheCardPopups) {
    host().offerEveryMethod();
    launchToMainScreen(settings());
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // Two cards of type 1 are the pair for the two slots; the others fill the decks with one, two
    // and three cards of a kind.
    for (int type : {1, 1, 2, 3, 3, 3, 11}) {
        context->addCard(Bolo::Card::createWithType(type));
    }
    Bolo::Card extra = Bolo::Card::createWithType(102);
    // A raised level, so that the extra card shows a different state from the freshly created
    // ones.
    extra.setCardLevel(3);
    context->setExtraCard(extra);

    eng::RefPtr<Bolo::CardEnhancerPopup> enhancer = open(Bolo::CardEnhancerPopup::create());
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{}) << "enhancer";
    for (const eng::Sprite* slot : {enhancer->getLeftSlot(), enhancer->getRightSlot()}) {
        // The deck is looked up again for each slot, because the drag before has taken a card from
        // it. The last child is the card on top, the one a finger would get hold of.
        eng::Node* deck = enhancer->deckNode(1, 1, true);
        ASSERT_NE(deck, nullptr);
        harness().drag(0, eng::testing::Harness::worldCentre(deck->getChildren().back()),
                       eng::testing::Harness::worldCentre(slot), 12, 0.3);
        advance(0.1);
    }
    // Confirms that both drags arrived. Without the pair in place the button below would not start
    // an upgrade, and the later checks would measure the wrong state.
    ASSERT_EQ(enhancer->getEnhancerState(), Bolo::CardEnhancerPopup::kPairPlaced);
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{}) << "pair placed";
    harness().tap(enhancer->getEnhanceButton());
    // Stops while the upgrade is still under way, so that its own layout is seen.
    advance(1.2);
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{}) << "upgrading";
    // The second tap comes during the upgrade and leads to the finished state, which is checked
    // 0.2 s later.
    harness().tap(enhancer->getEnhanceButton());
    advance(0.2);
    EXPECT_EQ(LayoutCheck(*enhancer).problems(), std::vector<std::string>{}) << "ready";
    enhancer->hide(false);
    step();

    const Bolo::Card shown[] = {Bolo::Card::createWithType(11), extra};
    for (const Bolo::Card& card : shown) {
        eng::RefPtr<Bolo::CardInfoPopup> info(Bolo::CardInfoPopup::create());
        // The card is set before the popup is shown, so that its texts are there to be measured.
        info->setCard(card);
        open(info.get());
        EXPECT_EQ(LayoutCheck(*info).problems(), std::vector<std::string>{})
            << "card information of type " << card.getCardType();
        info->hide(false);
        step();
    }

    eng::RefPtr<Bolo::DailyRewardPopup> daily(Bolo::DailyRewardPopup::create());
    // As with the card information, the popup gets its card before it is opened.
    daily->setCard(Bolo::Card::createWithType(4));
    open(daily.get());
    EXPECT_EQ(LayoutCheck(*daily).problems(), std::vector<std::string>{}) << "daily reward";
    daily->hide(false);
    step();

    eng::RefPtr<Bolo::AndroidCardPopup> energy = open(Bolo::AndroidCardPopup::create());
    EXPECT_EQ(LayoutCheck(*energy).problems(), std::vector<std::string>{}) << "energy card";
}

// Kids mode: both popups over the kids layout, the level choice and the screen after a level.
TEST_P(LayoutTest, KidsModePopupsAndScreens) {
    LaunchSettings chosen = settings();
    // The mode is on from the launch, so both popups open over the main screen's kids layout.
    chosen.profile.kidsMode = true;
    launchToMainScreen(chosen);
    eng::RefPtr<Bolo::KidsModePopup> confirm = open(Bolo::KidsModePopup::create());
    EXPECT_EQ(LayoutCheck(*confirm).problems(), std::vector<std::string>{}) << "kids mode popup";
    // Removed before the exit popup opens, so that the two never lie on top of each other.
    confirm->hide(false);
    step();
    eng::RefPtr<Bolo::KidsModeExitPopup> exit = open(Bolo::KidsModeExitPopup::create());
    EXPECT_EQ(LayoutCheck(*exit).problems(), std::vector<std::string>{}) << "kids mode exit";
    exit->hide(false);
    step();

    Bolo::replaceSceneWithFade(Bolo::KidsModeLevelsScreen::create());
    advance(1.5);
    ASSERT_NE(screen<Bolo::KidsModeLevelsScreen>(), nullptr);
    expectLaidOut("kids-mode levels");
    Bolo::replaceSceneWithFade(Bolo::KidsModeScoreScreen::create());
    advance(1.5);
    ASSERT_NE(screen<Bolo::KidsModeScoreScreen>(), nullptr);
    expectLaidOut("kids-mode score screen");
}

// Settings with sound and music off, the credits rolled halfway, the quit question and the
// rate prompt (their boards hide the main screen's texts below them).
TEST_P(LayoutTest, SettingsCreditsAndTheMenuPopups) {
    launchToMainScreen(settings());
    // Both are switched off before the screen is created, so that it is built in that state.
    Bolo::GameContext::shared()->setSoundEnabled(false);
    Bolo::GameContext::shared()->setMusicEnabled(false);
    Bolo::replaceSceneWithFade(Bolo::SettingsScreen::create());
    advance(1.0);
    ASSERT_NE(screen<Bolo::SettingsScreen>(), nullptr);
    expectLaidOut("settings screen");

    Bolo::replaceSceneWithFade(Bolo::CreditsScreen::create());
    advance(1.0);
    ASSERT_NE(screen<Bolo::CreditsScreen>(), nullptr);
    expectLaidOut("credits screen");
    // Nine seconds in all: the texts have moved well away from where they stood at the first
    // check.
    advance(8.0);
    expectLaidOut("credits screen rolling");

    // Back to the main screen, on which the two popups below are shown.
    Bolo::replaceSceneWithFade(Bolo::MainScreen::create());
    advance(2.0);
    eng::RefPtr<Bolo::QuitPopup> quit = open(Bolo::QuitPopup::create());
    EXPECT_EQ(LayoutCheck(*quit).problems(), std::vector<std::string>{}) << "quit popup";
    quit->hide(false);
    step();
    eng::RefPtr<Bolo::RateGamePopup> rate = open(Bolo::RateGamePopup::create());
    EXPECT_EQ(LayoutCheck(*rate).problems(), std::vector<std::string>{}) << "rate popup";
}

// The missions screen with rows in each state (a boss in a description, a finished row), at
// the top and scrolled to the bottom, and the game services' popup over it.
TEST_P(LayoutTest, MissionsScreenAndTheGameServicesPopup) {
    launchToMainScreen(settings());
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The progress, step and state are all set before the screen is loaded, so that its rows are
    // built from them.
    context->setProgressToMission(1, 12, true);
    context->setProgressToMission(12, 25, true);
    context->setMissionStep(8, 2);
    context->setMissionState(3, Bolo::Mission::kFinished);
    Bolo::replaceSceneWithFade(Bolo::LoadingScreen::createWithNextScreen("MissionsScreen"));
    advance(2.0);
    Bolo::MissionsScreen* missions = screen<Bolo::MissionsScreen>();
    ASSERT_NE(missions, nullptr);
    expectLaidOut("missions screen");
    // Moves the list without a scroll in between; the frame after it lets the rows settle before
    // they are checked.
    missions->getScrollView()->jumpToBottom();
    step();
    expectLaidOut("missions screen scrolled to the bottom");

    eng::RefPtr<Bolo::GameCenterPopup> services = open(Bolo::GameCenterPopup::create());
    // Checked alone, since the missions' texts still lie below it on the scene.
    EXPECT_EQ(LayoutCheck(*services).problems(), std::vector<std::string>{})
        << "game services popup";
}

// The sizes differ in shape as well as in number of pixels: 1136 by 640 is close to 16:9, 2048 by
// 1536 is 4:3 and 800 by 480 is 5:3. Texts that fit in one language on one shape may collide in
// another, hence all the combinations.
INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, LayoutTest,
                         ::testing::Combine(::testing::Values(eng::Size(1136.0f, 640.0f),
                                                              eng::Size(2048.0f, 1536.0f),
                                                              eng::Size(800.0f, 480.0f)),
                                            ::testing::ValuesIn(kEveryLanguage)),
                         [](const ::testing::TestParamInfo<LayoutParam>& param) {
                             // Builds a name such as 1136x640_ followed by the language. Test
                             // names may hold just letters, digits and underscores, so the sizes
                             // are turned into whole numbers and a code such as "pt-br" cannot be
                             // used as it stands.
                             const eng::Size& size = std::get<0>(param.param);
                             return std::to_string(static_cast<int>(size.width)) + "x" +
                                    std::to_string(static_cast<int>(size.height)) + "_" +
                                    testNamePart(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace scenario
