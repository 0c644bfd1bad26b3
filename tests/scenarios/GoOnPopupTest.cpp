// The extra-time offer: its price per offer of the run, the gems and video ways to go on, the
// clock that gives the run up, the cancel, and the messages about a video.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "host/HostMethods.h"
#include "flow/ScoreScreen.h"
#include "levels/GoOnPopup.h"
#include "levels/VideoWatchedPopup.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

// Fixture for the extra-time offer tests. A test calls start() once, then offer() or startVideo(),
// and reads the outcome from the popup, the two fields at the end, the recorded host calls and the
// log. The popup is kept in a RefPtr, so it can still be asked for its parent and its go-on flag
// after it has left the scene.
class GoOnPopupTest : public ShellScenario {
protected:
    // On the main screen with the analytics and the ad network answering; `video` is whether
    // the network has a video ready.
    void start(bool video = false) {
        launchToMainScreen();
        host().offerEveryMethod();
        host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{video});
        // Calls recorded up to here are dropped, so analytics() and callCount() see only what the
        // offer causes.
        host().clearCalls();
    }

    // Offers extra time as a level does when its time has run out: `offersBefore` offers made
    // in the run so far, `gems` in the purse, the half-second pop-in, and the offer counted
    // right after it is shown.
    eng::RefPtr<Bolo::GoOnPopup> offer(int offersBefore, int gems) {
        // The count must be in place before the popup is created and shown, because the price and
        // the video option depend on it.
        context().setGoOnPopupCount(offersBefore);
        context().setGemsCount(gems, true);
        eng::RefPtr<Bolo::GoOnPopup> popup(Bolo::GoOnPopup::create());
        popup->setShowAnimationDuration(0.5f);
        // The flag is read inside the callback, so the tests see the value the opener would get at
        // the moment it is told. The callback writes to the fixture, which must outlive the
        // popup's hiding.
        popup->didHideCallback = [this](LL::Popup* hidden) {
            ++closed_;
            goOnWhenClosed_ = dynamic_cast<Bolo::GoOnPopup*>(hidden)->getGoOn();
        };
        popup->show(runningScene(), true);
        // The count goes up while the offer is still open, as in a level. A popup that worked out
        // its price again at the tap would then ask too much: 40 instead of 20 at the second
        // offer.
        context().setGoOnPopupCount(offersBefore + 1);
        return popup;
    }

    // The offer has popped in and its clock runs.
    void popIn() { advance(0.75); }

    // The run's first offer with a video ready, whose video the player starts a second into
    // the clock; answers the offer and where its clock stopped.
    eng::RefPtr<Bolo::GoOnPopup> startVideo(float& stoppedAt) {
        // The video must be ready before the offer is built, or there is no video button to tap.
        start(true);
        context().setMusicEnabled(true);
        eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
        popIn();
        advance(1.0);
        harness().tap(popup->getVideoButton());
        // Read after the tap, so this is the value the clock has to keep. popIn() leaves about
        // 0.05 s on the clock and the next second brings it to 1.05 s of 5, so it stands near 21
        // percent.
        stoppedAt = popup->getClockProgress()->getPercentage();
        return popup;
    }

    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    // "name" or "name key=value" per analytics event, in order.
    std::vector<std::string> analytics() {
        // Turns each recorded logEvent call into one line for comparison. Parameters come from a
        // std::map, so they are appended in key order whatever order they were added in. An
        // argument of another type makes std::get throw, which fails the test instead of dropping
        // the event.
        std::vector<std::string> events;
        for (const LL::TestHost::Call& call : host().callsTo("logEvent")) {
            std::string line = std::get<std::string>(call.arguments.at(0));
            // An event without parameters may carry its name alone, and at(1) would throw for it.
            if (call.arguments.size() > 1) {
                for (const auto& [key, value] :
                     std::get<std::map<std::string, std::string>>(call.arguments.at(1))) {
                    line += " " + key + "=" + value;
                }
            }
            events.push_back(line);
        }
        return events;
    }

    // Null when no message is up, so tests use it both to wait for the message and to prove its
    // absence.
    Bolo::VideoWatchedPopup* messageShown() const { return screen<Bolo::VideoWatchedPopup>(); }

    // The cancel is logged, and the score screen built from it fades in.
    void expectCancelledToTheScoreScreen() {
        const std::vector<std::string> events = analytics();
        // Guards front() against an empty list. An ASSERT in a helper leaves only the helper, so
        // the calling test still runs its remaining checks.
        ASSERT_FALSE(events.empty());
        // Only the first event is compared; later ones do not matter. A caller whose setup may
        // already have logged events has to clear the calls first.
        EXPECT_EQ(events.front(), "buy_time_popup_cancel");
        finishTransition();
        EXPECT_NE(screen<Bolo::ScoreScreen>(), nullptr);
    }

    // Number of times the opener's did-hide callback ran. It stays 0 after a cancel, which leaves
    // by way of the score screen.
    int closed_ = 0;
    // Says something only once closed_ is above 0; until then it is just the initial false.
    bool goOnWhenClosed_ = false;
};

// Gives an empty string for a null node or one that is no LabelNode, so a wrong child shows up as
// a failed text comparison and not as a crash.
std::string textOn(eng::Node* node) {
    auto* label = dynamic_cast<Bolo::LabelNode*>(node);
    return label == nullptr ? "" : label->getString();
}

// The price printed on the gems button.
std::string priceShown(Bolo::GoOnPopup* popup) {
    // The button's clicked node holds the title as well as the price, so the price is found as the
    // first label that is not the title. A further label placed before the price would be taken
    // for it.
    for (const auto& child : popup->getGemsButton()->getClickedNode()->getChildren()) {
        if (auto* label = dynamic_cast<Bolo::LabelNode*>(child.get())) {
            if (label != popup->getGemsButton()->getTitleLabel()) {
                return label->getString();
            }
        }
    }
    return "";
}

// ---- Price ----------------------------------------------------------------------------------

struct PriceCase {
    int offersBefore;
    int price;
};

// googletest finds this overload through the namespace of PriceCase, so it has to stay beside the
// struct. A failure then names the case as "offer 1" for offersBefore 0 instead of dumping its
// bytes.
void PrintTo(const PriceCase& priceCase, std::ostream* out) {
    *out << "offer " << priceCase.offersBefore + 1;
}

class GoOnPriceTest : public GoOnPopupTest, public ::testing::WithParamInterface<PriceCase> {};

// The purse holds the price plus 3, so a rest of exactly 3 shows that the printed price was
// charged, and charged once. For the second offer that is 23 gems, 20 taken, 3 left.
TEST_P(GoOnPriceTest, ShowsThePriceOfTheOfferAndChargesTheSame) {
    start();
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(GetParam().offersBefore, GetParam().price + 3);
    EXPECT_EQ(popup->getShownPrice(), GetParam().price);
    EXPECT_EQ(priceShown(popup.get()), std::to_string(GetParam().price));
    popIn();

    harness().tap(popup->getGemsButton());
    EXPECT_EQ(context().getGemsCount(), 3);
    // The flag is already set before the next step, so it is in place when the did-hide callback
    // reads it.
    EXPECT_TRUE(popup->getGoOn());
    step();
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(goOnWhenClosed_);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(analytics(), std::vector<std::string>{"buy_time_popup_use_gems popup_number=" +
                                                    std::to_string(GetParam().offersBefore + 1)});
}

// The case names count offers from 1, as the popup_number in the analytics does, while
// offersBefore counts from 0.
INSTANTIATE_TEST_SUITE_P(FirstOffers, GoOnPriceTest,
                         ::testing::Values(PriceCase{0, 10}, PriceCase{1, 20}, PriceCase{2, 40}),
                         [](const ::testing::TestParamInfo<PriceCase>& param) {
                             return "Offer" + std::to_string(param.param.offersBefore + 1);
                         });

// The price is 10 times 2 to the number of earlier offers, held at INT_MAX. 27 offers give
// 1,342,177,280, which still fits an int; 28 would give 2,684,354,560, above 2,147,483,647. At
// 1000 even the shift itself would be undefined, so the limit has to be applied before shifting. A
// negative count is priced like the first offer.
TEST(GoOnPrice, DoublesPerOfferAndNeverOverflows) {
    EXPECT_EQ(Bolo::GoOnPopup::priceForOffer(-1), 10);
    EXPECT_EQ(Bolo::GoOnPopup::priceForOffer(3), 80);
    EXPECT_EQ(Bolo::GoOnPopup::priceForOffer(27), 10 * (1 << 27));
    EXPECT_EQ(Bolo::GoOnPopup::priceForOffer(28), INT_MAX);
    EXPECT_EQ(Bolo::GoOnPopup::priceForOffer(1000), INT_MAX);
}

// Only the first %i or %d takes the number, and %% becomes a single percent sign. Other
// specifiers, a second %i and a lone percent sign at the end stay as they are, so a translated
// text with unexpected specifiers never reads an argument that is not there.
TEST(GoOnText, TakesTheNumberOnlyWhereTheTextAsksForIt) {
    EXPECT_EQ(Bolo::GoOnPopup::formatWithNumber("+%i sec", 5), "+5 sec");
    EXPECT_EQ(Bolo::GoOnPopup::formatWithNumber("%d more, 100%%", 5), "5 more, 100%");
    EXPECT_EQ(Bolo::GoOnPopup::formatWithNumber("%s and %i and %i", 5), "%s and 5 and %i");
    EXPECT_EQ(Bolo::GoOnPopup::formatWithNumber("no number %", 5), "no number %");
}

TEST_F(GoOnPopupTest, TooFewGemsChangeNothingAndTheClockRunsOn) {
    start();
    // One gem short of the first price of 10, the closest purse that must be refused.
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 9);
    popIn();
    advance(1.0);
    const float before = popup->getClockProgress()->getPercentage();

    harness().tap(popup->getGemsButton());
    advance(1.0);
    EXPECT_EQ(context().getGemsCount(), 9);
    EXPECT_FALSE(popup->getGoOn());
    EXPECT_EQ(popup->getParent(), runningScene());
    // A second is 20 percent of the five-second clock. Asking for 15 leaves room for frame
    // rounding and still proves that the tap did not stop the clock.
    EXPECT_GT(popup->getClockProgress()->getPercentage(), before + 15.0f);
    EXPECT_TRUE(analytics().empty());
}

// ---- Layout -------------------------------------------------------------------------------

TEST_F(GoOnPopupTest, ShowsTheClockTheHeadlineAndTheOffer) {
    // Started without a video, so the gems option stands alone in the middle and there is a single
    // marker.
    start();
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
    eng::Node* content = popup->getPopupNode();
    const eng::Size& size = content->getContentSize();

    const std::string headline = Bolo::GoOnPopup::formatWithNumber(
        LL::LanguageManager::shared()->localizedString("out of time"), 5);
    // Both sides of the next text comparison go through formatWithNumber, so they would agree even
    // if the text had no place for the number. This check makes sure that the 5 really appears.
    EXPECT_NE(headline.find('5'), std::string::npos);
    ASSERT_NE(popup->getHeadlineLabel(), nullptr);
    EXPECT_EQ(popup->getHeadlineLabel()->getString(), headline);
    EXPECT_EQ(popup->getHeadlineLabel()->getPosition(),
              eng::Vec2(size.width * 0.5f, size.height * 0.65f));
    EXPECT_FLOAT_EQ(popup->getHeadlineLabel()->getLineHeight(), size.height * 0.23f);

    // The clock sits in the icon base.
    eng::Node* face = popup->getClockProgress()->getParent();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getParent(), popup->getIconBase());
    EXPECT_EQ(popup->getClockHand()->getParent(), face);
    // The anchor is the middle of the hand's lower edge, so rotating it swings the hand about its
    // foot.
    EXPECT_EQ(popup->getClockHand()->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_EQ(popup->getClockProgress()->getType(), eng::ProgressTimer::Type::Radial);
    EXPECT_EQ(harness().findBySpriteFrame("popup_clock_front.png").size(), 1u);

    // Only the gems, in the middle, each option under its "+5 sec".
    EXPECT_FALSE(popup->hasVideoOption());
    EXPECT_EQ(popup->getGemsButton()->getPosition(),
              eng::Vec2(size.width * 0.5f, size.height * 0.2f));
    const auto markers = harness().findBySpriteFrame("popups_marker_bg.png");
    // Stops the test before markers[0] is read from an empty list; the child count below does the
    // same for at(0).
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.4f));
    ASSERT_EQ(markers[0]->getChildrenCount(), 1u);
    EXPECT_EQ(textOn(markers[0]->getChildren().at(0)),
              Bolo::GoOnPopup::formatWithNumber(
                  LL::LanguageManager::shared()->localizedString("sec"), 5));
}

TEST_F(GoOnPopupTest, PopsInAfterHalfASecondAndPlaysItsSound) {
    start();
    // Drops the sounds of the launch, since the list is compared as a whole.
    clearSounds();
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
    // The sound belongs to show() itself and is heard while the popup still has scale 0, before
    // the half-second wait is over.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"});
    EXPECT_FLOAT_EQ(popup->getPopupNode()->getScale(), 0.0f);
    advance(0.45);
    EXPECT_FLOAT_EQ(popup->getPopupNode()->getScale(), 0.0f);
    // 0.45 s falls inside the wait of 0.5 s. Together with 0.3 s it makes 0.75 s, just past the
    // end of the 0.2 s pop-in at 0.7 s.
    advance(0.3);
    EXPECT_FLOAT_EQ(popup->getPopupNode()->getScale(), 1.0f);
}

// ---- The clock ----------------------------------------------------------------------------

TEST_F(GoOnPopupTest, TheClockRunningOutHidesTheOfferWithoutGoingOn) {
    start();
    // The purse could pay for the offer, so the unchanged 100 at the end shows that running out of
    // time buys nothing.
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 100);
    // Half a second of waiting and the 0.2 s pop-in come before the five seconds.
    advance(0.7 + 4.9);
    EXPECT_EQ(popup->getParent(), runningScene());
    EXPECT_EQ(closed_, 0);
    // 4.9 of 5 seconds are 98 percent. The hand follows the same share of a full turn, 352.8
    // degrees, and its tolerance of 4 degrees is about one percent of a turn.
    EXPECT_NEAR(popup->getClockProgress()->getPercentage(), 98.0f, 1.0f);
    EXPECT_NEAR(popup->getClockHand()->getRotation(), 0.98f * 360.0f, 4.0f);
    // Brings the total to 5.8 s, past the end of the clock at 5.7 s.
    advance(0.2);
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(goOnWhenClosed_);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(context().getGemsCount(), 100);
}

// ---- Cancel -------------------------------------------------------------------------------

class GoOnCancelTest : public GoOnPopupTest, public ::testing::WithParamInterface<bool> {};

// The parameter picks the way out: true presses the back key, false taps the close button. Both
// must end the same way.
TEST_P(GoOnCancelTest, CancellingLogsItAndOpensTheScoreScreen) {
    start();
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
    popIn();
    clearLog();
    if (GetParam()) {
        harness().pressBack();
    } else {
        harness().tap(popup->getCloseButton());
    }
    step();
    expectCancelledToTheScoreScreen();
    // The opener's did-hide callback is not the way out here.
    EXPECT_EQ(closed_, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoOnCancelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "BackKey" : "CloseButton";
                         });

// Stages of an offer at which the player may press close. The numeric values index the name table
// in offerStateName, so a new state needs its name at the same position there, and a case in
// reach().
enum class OfferState { PoppingIn, ClockRunning, VideoShowing, VideoInItsGrace, AfterACancel };

// Runs one cancel from each stage of the offer. reach() brings the offer to the stage with no
// message on screen, and report() plays the part of the ad network on the way.
class GoOnCloseTest : public GoOnPopupTest, public ::testing::WithParamInterface<OfferState> {
protected:
    eng::RefPtr<Bolo::GoOnPopup> reach(OfferState state) {
        // startVideo() has to write the stopped value somewhere; these tests do not look at it.
        float stopped = 0.0f;
        eng::RefPtr<Bolo::GoOnPopup> popup;
        switch (state) {
            case OfferState::PoppingIn:
                start();
                popup = offer(0, 0);
                // Half way through the pop-in, after the half second of waiting.
                advance(0.6);
                break;
            case OfferState::ClockRunning:
                start();
                popup = offer(0, 0);
                popIn();
                advance(1.0);
                break;
            case OfferState::VideoShowing:
                popup = startVideo(stopped);
                report(&LL::AdSupersonicCallbacks::startedCallback);
                break;
            // Closed without a reward and half of the one-second grace gone, so the outcome of the
            // video is still open.
            case OfferState::VideoInItsGrace:
                popup = startVideo(stopped);
                report(&LL::AdSupersonicCallbacks::closedCallback);
                advance(0.5);
                break;
            // 1.1 s outlasts the grace and brings up the cancel message. It has to be on screen
            // when its OK button is tapped. Three frames let it go, and half a second more has the
            // offer's clock running again.
            case OfferState::AfterACancel:
                popup = startVideo(stopped);
                report(&LL::AdSupersonicCallbacks::closedCallback);
                advance(1.1);
                harness().tap(messageShown()->getOkButton());
                step(3);
                advance(0.5);
                break;
        }
        return popup;
    }

    void report(void (*callback)()) {
        host().runOnHostThread(callback);
        // Joining before the step makes sure the callback has finished on its own thread, so the
        // frame that follows can deliver the report. Without it the result would depend on thread
        // timing.
        host().joinHostThreads();
        step();
    }
};

void PrintTo(OfferState state, std::ostream* out) {
    *out << "state " << static_cast<int>(state);
}

TEST_P(GoOnCloseTest, TheCloseButtonCancelsInEveryStateOfTheOffer) {
    eng::RefPtr<Bolo::GoOnPopup> popup = reach(GetParam());
    // Confirms that reach() left the offer open and uncovered; otherwise the tap below would test
    // something else.
    ASSERT_EQ(popup->getParent(), runningScene());
    ASSERT_EQ(messageShown(), nullptr);
    // The stages with a video have made host calls already, and the cancel must be the first event
    // found.
    host().clearCalls();
    clearLog();
    harness().tap(popup->getCloseButton());
    step();
    expectCancelledToTheScoreScreen();
    EXPECT_EQ(closed_, 0);
}

// Names the cases by the position of the state in the enum. googletest accepts only letters,
// digits and underscores in these names, and they must differ within a suite.
std::string offerStateName(const ::testing::TestParamInfo<OfferState>& param) {
    static const char* const kNames[] = {"PoppingIn", "ClockRunning", "VideoShowing",
                                         "VideoInItsGrace", "AfterACancel"};
    return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(States, GoOnCloseTest,
                         ::testing::Values(OfferState::PoppingIn, OfferState::ClockRunning,
                                           OfferState::VideoShowing, OfferState::VideoInItsGrace,
                                           OfferState::AfterACancel),
                         offerStateName);

// The back key follows the tap with no step in between, so the cancel arrives when the offer has
// just been accepted. Only the purchase may be logged, the callback must run once with the flag
// set, and no score screen may be opened.
TEST_F(GoOnPopupTest, AnOfferAlreadyAcceptedIsNotCancelled) {
    start();
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 10);
    popIn();
    harness().tap(popup->getGemsButton());
    harness().pressBack();
    step(2);
    EXPECT_EQ(analytics(), std::vector<std::string>{"buy_time_popup_use_gems popup_number=1"});
    EXPECT_EQ(logLinesWith("ScoreScreen").size(), 0u);
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(goOnWhenClosed_);
}

// ---- Video offer --------------------------------------------------------------------------

struct VideoOfferCase {
    // Used both in failure messages and as the test name, so it must be a unique name without
    // spaces or punctuation.
    const char* what;
    int offersBefore;
    bool watchedInRun;
    bool videoReady;
    bool offered;
};

void PrintTo(const VideoOfferCase& videoCase, std::ostream* out) {
    *out << videoCase.what;
}

class GoOnVideoOfferTest : public GoOnPopupTest,
                           public ::testing::WithParamInterface<VideoOfferCase> {};

// The video is offered when three things hold together: no earlier offer in the run, no video
// watched in it, and one ready on the network. The rows start from the case where all hold and
// break one condition at a time.
TEST_P(GoOnVideoOfferTest, OffersTheVideoOnlyAtTheRunsFirstOfferWithAVideoReady) {
    start(GetParam().videoReady);
    // Set before offer(), because the popup settles its options when it is built and shown.
    context().setIsGoOnPopupVideoWatched(GetParam().watchedInRun);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(GetParam().offersBefore, 0);
    const eng::Size& size = popup->getPopupNode()->getContentSize();
    EXPECT_EQ(popup->hasVideoOption(), GetParam().offered);
    EXPECT_EQ(harness().findBySpriteFrame("popups_marker_bg.png").size(),
              GetParam().offered ? 2u : 1u);
    // Alone, the gems button stands in the middle; with a video beside it, it moves left to 0.3 of
    // the width and the video button takes 0.7.
    EXPECT_FLOAT_EQ(popup->getGemsButton()->getPositionX(),
                    size.width * (GetParam().offered ? 0.3f : 0.5f));
    // Without the option there is no video button or label to look at.
    if (!GetParam().offered) {
        return;
    }
    Bolo::PushButton* video = popup->getVideoButton();
    EXPECT_EQ(video->getPosition(), eng::Vec2(size.width * 0.7f, size.height * 0.22f));
    ASSERT_NE(popup->getFreeLabel(), nullptr);
    EXPECT_EQ(popup->getFreeLabel()->getString(),
              LL::LanguageManager::shared()->localizedString("free"));
    EXPECT_EQ(popup->getFreeLabel()->getParent(), video->getClickedNode());
    EXPECT_FLOAT_EQ(popup->getFreeLabel()->getMaxLabelWidth(),
                    video->getContentSize().width * 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Rule, GoOnVideoOfferTest,
                         ::testing::Values(VideoOfferCase{"FirstOffer", 0, false, true, true},
                                           VideoOfferCase{"SecondOffer", 1, false, true, false},
                                           VideoOfferCase{"AlreadyWatched", 0, true, true, false},
                                           VideoOfferCase{"NoVideoReady", 0, false, false, false}),
                         [](const ::testing::TestParamInfo<VideoOfferCase>& param) {
                             return param.param.what;
                         });

TEST_F(GoOnPopupTest, WatchingTheVideoStopsTheClockAndSilencesTheGame) {
    float stopped = 0.0f;
    eng::RefPtr<Bolo::GoOnPopup> popup = startVideo(stopped);
    EXPECT_EQ(host().callCount("watchVideo"), 1u);

    host().runOnHostThread(&LL::AdSupersonicCallbacks::startedCallback);
    host().joinHostThreads();
    step();
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(eng::AudioEngine::shared().getEffectsVolume(), 0.0f);
    // Twice the length of the whole clock: if it were still running, the offer would have closed
    // by now.
    advance(10.0);
    EXPECT_FLOAT_EQ(popup->getClockProgress()->getPercentage(), stopped);
    EXPECT_EQ(popup->getParent(), runningScene());
}

TEST_F(GoOnPopupTest, WithoutAVideoTheButtonDoesNothing) {
    start(true);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
    popIn();
    // The network had a video when the offer was built, so the button exists, but has none at the
    // tap. The answer is therefore asked for again, no video is requested and the clock must keep
    // running.
    host().setAnswer(LL::HostMethods::hasVideo, LL::HostResult{false});
    const float before = popup->getClockProgress()->getPercentage();
    harness().tap(popup->getVideoButton());
    advance(0.5);
    EXPECT_EQ(host().callCount("watchVideo"), 0u);
    EXPECT_GT(popup->getClockProgress()->getPercentage(), before);
}

// What the host reports about the video, or seconds of play between two reports.
using HostStep = std::variant<void (*)(), double>;

// These convert to plain function pointers, which is what HostStep and runOnHostThread take.
constexpr auto kStarted = &LL::AdSupersonicCallbacks::startedCallback;
constexpr auto kRewarded = &LL::AdSupersonicCallbacks::rewardedCallback;
constexpr auto kClosed = &LL::AdSupersonicCallbacks::closedCallback;
constexpr auto kFailure = &LL::AdSupersonicCallbacks::failedCallback;

// One course of a video and what must come of it. The steps are played in order, a number among
// them being seconds to wait; the picture and the two text keys describe the message, and goOn
// tells whether the run continues.
struct VideoOutcomeCase {
    const char* what;
    std::vector<HostStep> steps;
    const char* picture;
    const char* titleKey;
    const char* textKey;
    bool goOn;
    // A reward that came too late, logged and not paid.
    bool lateRewardIgnored = false;
};

void PrintTo(const VideoOutcomeCase& outcome, std::ostream* out) {
    *out << outcome.what;
}

class GoOnVideoOutcomeTest : public GoOnPopupTest,
                             public ::testing::WithParamInterface<VideoOutcomeCase> {
protected:
    // Each report from a host thread, delivered in the next frame.
    void play(const std::vector<HostStep>& steps) {
        for (const HostStep& hostStep : steps) {
            // get_if gives null when the step holds a callback, so a number waits and anything
            // else is reported from a host thread.
            if (const double* seconds = std::get_if<double>(&hostStep)) {
                advance(*seconds);
                continue;
            }
            host().runOnHostThread(std::get<void (*)()>(hostStep));
            host().joinHostThreads();
            step();
        }
    }
};

TEST_P(GoOnVideoOutcomeTest, TellsWhatBecameOfTheVideoThenGoesOnOrLetsTheClockRun) {
    float stopped = 0.0f;
    eng::RefPtr<Bolo::GoOnPopup> popup = startVideo(stopped);
    // Music and effects are silenced by hand because the failure case has no started report that
    // would do it. Every row can then check that the outcome brings the sound back.
    eng::AudioEngine::shared().pauseBackgroundMusic();
    eng::AudioEngine::shared().setEffectsVolume(0.0f);
    // The ignored-reward line is counted below, so the log must begin with this video.
    clearLog();

    play(GetParam().steps);
    step();
    EXPECT_TRUE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(eng::AudioEngine::shared().getEffectsVolume(), 1.0f);
    Bolo::VideoWatchedPopup* message = messageShown();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getPicture()->getSpriteFrameName(), GetParam().picture);
    LL::LanguageManager* texts = LL::LanguageManager::shared();
    EXPECT_EQ(message->getTitleLabel()->getString(), texts->localizedString(GetParam().titleKey));
    EXPECT_EQ(message->getTextLabel()->getString(), texts->localizedString(GetParam().textKey));
    // The run's video counts as used only when it was rewarded; a skipped or failed one leaves the
    // flag off.
    EXPECT_EQ(context().getIsGoOnPopupVideoWatched(), GetParam().goOn);
    EXPECT_EQ(logLinesWith("reward after the video was cancelled is ignored").size(),
              GetParam().lateRewardIgnored ? 1u : 0u);

    // Nothing moves while the message is read.
    advance(3.0);
    EXPECT_FLOAT_EQ(popup->getClockProgress()->getPercentage(), stopped);
    EXPECT_EQ(closed_, 0);
    harness().tap(message->getOkButton());
    step(3);
    EXPECT_EQ(messageShown(), nullptr);

    if (GetParam().goOn) {
        // The offer closes only after the message is confirmed: closed_ was still 0 before the tap
        // on OK.
        EXPECT_EQ(closed_, 1);
        EXPECT_TRUE(goOnWhenClosed_);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(analytics(), std::vector<std::string>{"buy_time_popup_use_video popup_number=1"});
        return;
    }
    // The clock goes on from where it stopped.
    EXPECT_EQ(popup->getParent(), runningScene());
    advance(1.0);
    // One second adds 20 percent, so from about 21 the clock reaches about 41. A clock started
    // afresh would show about 20 and fail here.
    EXPECT_NEAR(popup->getClockProgress()->getPercentage(), stopped + 20.0f, 1.0f);
    EXPECT_EQ(messageShown(), nullptr) << "one message per video";
    EXPECT_TRUE(analytics().empty());
    // Some 59 percent, about 3 s, is left at this point, so five seconds surely run the clock out.
    // It then closes as an ordinary timeout without going on.
    advance(5.0);
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(goOnWhenClosed_);
}

// The rows differ mostly in when the reward comes. Before the close, or 0.5 s after it and so
// within the one-second grace, it is paid. After 2 s the cancel has been announced already, so the
// reward is only logged and the cancel message stays. A failure needs no close and no wait.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, GoOnVideoOutcomeTest,
    ::testing::Values(VideoOutcomeCase{"Watched",
                                       {kStarted, kRewarded, kClosed},
                                       "thanks_for_watching_popup_frog.png",
                                       "thanks for watching",
                                       "receive time",
                                       true},
                      VideoOutcomeCase{"RewardHalfASecondAfterTheClose",
                                       {kStarted, kClosed, 0.5, kRewarded},
                                       "thanks_for_watching_popup_frog.png",
                                       "thanks for watching",
                                       "receive time",
                                       true},
                      // Closed without a reward: a second later it is a cancel.
                      VideoOutcomeCase{"Skipped",
                                       {kStarted, kClosed, 1.0},
                                       "something_went_watching_popup_frog.png",
                                       "video_cancelled_error_1",
                                       "video_cancelled_error_2",
                                       false},
                      VideoOutcomeCase{"RewardTwoSecondsAfterTheClose",
                                       {kStarted, kClosed, 2.0, kRewarded},
                                       "something_went_watching_popup_frog.png",
                                       "video_cancelled_error_1",
                                       "video_cancelled_error_2",
                                       false,
                                       true},
                      VideoOutcomeCase{"Failed",
                                       {kFailure},
                                       "something_went_watching_popup_frog.png",
                                       "oops",
                                       "something went wrong",
                                       false}),
    [](const ::testing::TestParamInfo<VideoOutcomeCase>& param) { return param.param.what; });

TEST_F(GoOnPopupTest, AVideoClosedWithoutARewardKeepsTheClockStoppedForTheGrace) {
    float stopped = 0.0f;
    eng::RefPtr<Bolo::GoOnPopup> popup = startVideo(stopped);
    host().runOnHostThread(kClosed);
    host().joinHostThreads();
    // No step is needed after the join, since advancing runs the frames that deliver the report.
    // 0.9 s stays inside the one-second grace, and 0.2 s more goes past it.
    advance(0.9);
    EXPECT_EQ(messageShown(), nullptr) << "a late reward may still come";
    EXPECT_FLOAT_EQ(popup->getClockProgress()->getPercentage(), stopped);
    advance(0.2);
    EXPECT_NE(messageShown(), nullptr);
}

TEST_F(GoOnPopupTest, AnOfferThatIsGoneTakesNoVideoOutcome) {
    start(true);
    eng::RefPtr<Bolo::GoOnPopup> popup = offer(0, 0);
    popIn();
    // With popIn() this makes 5.85 s, past the end at 5.7 s, so the offer has timed out and left
    // the scene.
    advance(5.1);
    ASSERT_EQ(popup->getParent(), nullptr);
    // Sent straight to the dispatcher while the test still holds the popup. A popup that went on
    // listening after it was hidden would show the message, mark the video as watched and set its
    // go-on flag.
    harness().eventDispatcher().dispatchEvent(
        LL::SuperSonicManagerWatchVideoEvent::create(VideoStatus::Watched));
    step();
    EXPECT_EQ(messageShown(), nullptr);
    EXPECT_FALSE(context().getIsGoOnPopupVideoWatched());
    EXPECT_FALSE(popup->getGoOn());
}

// ---- Video message popup ------------------------------------------------------------------

struct MessageCase {
    int type;
    const char* picture;
    const char* titleKey;
    const char* textKey;
};

void PrintTo(const MessageCase& messageCase, std::ostream* out) {
    *out << "type " << messageCase.type;
}

class VideoMessageTest : public GoOnPopupTest, public ::testing::WithParamInterface<MessageCase> {};

// The type is chosen before the popup is shown. Each type is checked for its picture and its two
// texts; the positions, scale and colours are the same for all of them.
TEST_P(VideoMessageTest, ShowsThePictureTitleAndTextOfItsType) {
    start();
    eng::RefPtr<Bolo::VideoWatchedPopup> message(Bolo::VideoWatchedPopup::create());
    message->setPopupType(GetParam().type);
    clearSounds();
    message->show(runningScene(), true);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"});

    auto* background = dynamic_cast<eng::Sprite*>(message->getPopupNode());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSpriteFrameName(), Bolo::VideoWatchedPopup::kBackgroundPicture);
    const eng::Size& size = background->getContentSize();
    EXPECT_EQ(message->getPicture()->getSpriteFrameName(), GetParam().picture);
    EXPECT_EQ(message->getPicture()->getPosition(),
              eng::Vec2(size.width * 0.5f, size.height * 0.92f));
    LL::LanguageManager* texts = LL::LanguageManager::shared();
    // What differs between the two text lines: the label, its key and its height as a share of the
    // background. One loop then checks the rest for both.
    struct Line {
        Bolo::LabelNode* label;
        const char* key;
        float y;
    };
    for (const Line& line : {Line{message->getTitleLabel(), GetParam().titleKey, 0.56f},
                             Line{message->getTextLabel(), GetParam().textKey, 0.44f}}) {
        SCOPED_TRACE(line.key);
        ASSERT_NE(line.label, nullptr);
        EXPECT_EQ(line.label->getString(), texts->localizedString(line.key));
        EXPECT_EQ(line.label->getPosition(), eng::Vec2(size.width * 0.5f, size.height * line.y));
        EXPECT_FLOAT_EQ(line.label->getScale(), 0.33f);
        EXPECT_EQ(line.label->getColor(), eng::Color3B(233, 206, 154));
    }

    Bolo::PushButton* ok = message->getOkButton();
    // Anchored at its lower edge, so 0.08 of the height is where the bottom of the button sits,
    // not its middle.
    EXPECT_EQ(ok->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_EQ(ok->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.08f));
    EXPECT_EQ(ok->getTitleLabel()->getString(), texts->localizedString("ok"));
    EXPECT_EQ(ok->getTitleLabel()->getColor(), eng::Color3B(47, 19, 26));
}

// Types 0 and 1 share the picture for a video that brought nothing, and types 2 to 4 share the
// thanks picture and title and differ only in the line that names the reward. The extra-time
// offer's rewarded video uses the texts of type 4.
INSTANTIATE_TEST_SUITE_P(Types, VideoMessageTest,
                         ::testing::Values(MessageCase{0, "something_went_watching_popup_frog.png",
                                                       "oops", "something went wrong"},
                                           MessageCase{1, "something_went_watching_popup_frog.png",
                                                       "video_cancelled_error_1",
                                                       "video_cancelled_error_2"},
                                           MessageCase{2, "thanks_for_watching_popup_frog.png",
                                                       "thanks for watching", "receive prise"},
                                           MessageCase{3, "thanks_for_watching_popup_frog.png",
                                                       "thanks for watching", "receive cake"},
                                           MessageCase{4, "thanks_for_watching_popup_frog.png",
                                                       "thanks for watching", "receive time"}),
                         [](const ::testing::TestParamInfo<MessageCase>& param) {
                             return "Type" + std::to_string(param.param.type);
                         });

TEST_F(GoOnPopupTest, AnUnknownMessageTypeShowsNoTextAndANewTypeReplacesTheOld) {
    start();
    eng::RefPtr<Bolo::VideoWatchedPopup> message(Bolo::VideoWatchedPopup::create());
    message->setPopupType(2);
    // Setting a second type must remove the first one's picture; otherwise the thanks frame would
    // still be found once the popup is shown.
    message->setPopupType(0);
    message->show(runningScene(), false);
    EXPECT_EQ(harness().findBySpriteFrame("thanks_for_watching_popup_frog.png").size(), 0u);
    EXPECT_EQ(harness().findBySpriteFrame("something_went_watching_popup_frog.png").size(), 1u);

    // A type without a message clears the picture and the labels even while the popup is on
    // screen, and the getters then return null.
    message->setPopupType(7);
    EXPECT_EQ(message->getPicture(), nullptr);
    EXPECT_EQ(message->getTitleLabel(), nullptr);
    EXPECT_EQ(harness().findBySpriteFrame("something_went_watching_popup_frog.png").size(), 0u);

    int closed = 0;
    message->didHideCallback = [&closed](LL::Popup*) { ++closed; };
    // Even with nothing to read the popup must still be closable, or it would stay on top of the
    // game.
    harness().pressBack();
    step();
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace scenario
