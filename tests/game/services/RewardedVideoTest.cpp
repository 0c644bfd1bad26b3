// The rewarded video and the offerwall: the host's reports, in any order and at any delay,
// become the events the screens listen to.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/media/AudioEngine.h"
#include "host/HostMethods.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerDelegate.h"
#include "tests/engine/support/WarningCapture.h"

namespace game_test {
namespace {

using LL::AdSupersonicCallbacks;

// Plays the host's part for videos and offerwalls: reports are sent from host threads, frames
// pass, and the recorded events are compared as text made of the event's name and a number. The
// fixture starts each test with the sound silenced, so that its return can be seen. Much of the
// timing turns on a grace of one second after a video closes without a reward, during which a late
// reward or failure still decides the outcome. Later tests cover the offerwall's gems and the
// delegate that receives them.
const std::string kPlaying = "SuperSonicWatchVideoEvent 0";
const std::string kWatched = "SuperSonicWatchVideoEvent 1";
const std::string kCancelled = "SuperSonicWatchVideoEvent 2";
const std::string kFailed = "SuperSonicWatchVideoEvent 3";

class RewardedVideoTest : public HostedServicesTest {
protected:
    void SetUp() override {
        HostedServicesTest::SetUp();
        host_.offerEveryMethod();
        // As the screens do before a video: the sound is silenced.
        context().setMusicEnabled(true);
        // Music has to be playing before it is paused, or there would be nothing to resume.
        eng::AudioEngine::shared().playBackgroundMusic("menu music");
        eng::AudioEngine::shared().pauseBackgroundMusic();
        eng::AudioEngine::shared().setEffectsVolume(0.0f);
    }

    // Sends the host's reports one by one from a host thread, each delivered in its own frame.
    void report(const std::vector<void (*)()>& reports) {
        // Delivering after each send makes the order of the list the order in which the manager
        // handles the reports.
        for (void (*send)() : reports) {
            host_.runOnHostThread(send);
            deliver();
        }
    }

    // True only when both halves are back: the music plays and the effects are at full volume.
    bool soundRestored() const {
        return eng::AudioEngine::shared().isBackgroundMusicPlaying() &&
               eng::AudioEngine::shared().getEffectsVolume() == 1.0f;
    }
};

// A host's report, or seconds of frames between two reports.
using Step = std::variant<void (*)(), double>;

// The steps follow one watchVideo() call, and `expected` is the complete list of events, so an
// extra one fails the case.
struct VideoCase {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
    // Warnings about reports that were ignored.
    std::size_t ignored = 0;
};

void PrintTo(const VideoCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class RewardedVideoOrderTest : public RewardedVideoTest,
                               public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoOrderTest, GivesOneOutcomePerVideoWhateverTheOrderOfTheReports) {
    // Set up before the video starts, so that warnings from the whole run are counted.
    eng::test::WarningCapture warnings;
    LL::SuperSonicManager::shared()->watchVideo();
    for (const Step& step : GetParam().steps) {
        if (const double* seconds = std::get_if<double>(&step)) {
            runSeconds(*seconds);
        } else {
            report({std::get<void (*)()>(step)});
        }
    }
    // Long after the last report nothing more comes.
    runSeconds(3.0);
    // The three seconds just run outlast the grace, so a cancel still waiting would have shown up
    // by now.
    EXPECT_EQ(events(), GetParam().expected);
    EXPECT_EQ(warnings.lines().size(), GetParam().ignored) << warnings.text();
}

constexpr auto kStarted = &AdSupersonicCallbacks::startedCallback;
constexpr auto kOpened = &AdSupersonicCallbacks::openedCallback;
constexpr auto kRewarded = &AdSupersonicCallbacks::rewardedCallback;
constexpr auto kClosed = &AdSupersonicCallbacks::closedCallback;
constexpr auto kFailure = &AdSupersonicCallbacks::failedCallback;

INSTANTIATE_TEST_SUITE_P(
    Reports, RewardedVideoOrderTest,
    ::testing::Values(
        VideoCase{"RewardThenClose", {kStarted, kRewarded, kClosed}, {kPlaying, kWatched}},
        VideoCase{"CloseThenReward", {kOpened, kClosed, kRewarded}, {kPlaying, kWatched}},
        VideoCase{"RewardHalfASecondAfterTheClose",
                  {kStarted, kClosed, 0.5, kRewarded},
                  {kPlaying, kWatched}},
        VideoCase{"RewardTwoSecondsAfterTheClose",
                  {kStarted, kClosed, 2.0, kRewarded},
                  {kPlaying, kCancelled},
                  1},
        VideoCase{"RepeatedReports", {kRewarded, kClosed, kClosed, kRewarded}, {kWatched}, 1},
        VideoCase{"CloseAlone", {kClosed}, {kCancelled}},
        VideoCase{"RepeatedClose", {kClosed, 0.5, kClosed}, {kCancelled}},
        VideoCase{"Failure", {kFailure}, {kFailed}},
        VideoCase{"FailureThenClose", {kFailure, kClosed}, {kFailed}},
        VideoCase{"CloseThenFailure", {kClosed, 0.5, kFailure, kRewarded}, {kFailed}, 1}),
    [](const ::testing::TestParamInfo<VideoCase>& param) { return param.param.what; });

TEST_F(RewardedVideoTest, AVideoClosedWithoutARewardIsCancelledAfterOneSecond) {
    LL::SuperSonicManager::shared()->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    // The sound returns with the close itself and does not wait for the grace to end.
    EXPECT_TRUE(soundRestored());
    runSeconds(0.9);
    EXPECT_TRUE(events().empty()) << "a late reward may still come";
    // 0.9 and 0.2 seconds put the checks on either side of the one-second mark.
    runSeconds(0.2);
    EXPECT_EQ(events(), std::vector<std::string>{kCancelled});
}

TEST_F(RewardedVideoTest, ANewVideoDuringTheGraceHasOnlyItsOwnOutcome) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    runSeconds(0.5);
    ads->watchVideo();
    // Runs well past the moment when the first video's cancel would have been due, so an empty
    // list shows that the second watchVideo() dropped it.
    runSeconds(2.0);
    EXPECT_TRUE(events().empty()) << "the first video's cancel is dropped";
    report({&AdSupersonicCallbacks::rewardedCallback, &AdSupersonicCallbacks::closedCallback});
    EXPECT_EQ(events(), std::vector<std::string>{kWatched});
}

TEST_F(RewardedVideoTest, ReportsAboutNoVideoAskedForChangeNothingButTheSound) {
    eng::test::WarningCapture warnings;
    report({&AdSupersonicCallbacks::rewardedCallback, &AdSupersonicCallbacks::closedCallback});
    runSeconds(2.0);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(soundRestored());
    // The warning is for the reward; a close that belongs to no video passes silently.
    EXPECT_EQ(warnings.lines().size(), 1u);
}

TEST_F(RewardedVideoTest, TheGraceOfADestroyedManagerEndsWithIt) {
    LL::SuperSonicManager::shared()->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    // Destroyed inside the grace, while the cancel is still pending; the two seconds that follow
    // would let a surviving timer fire.
    LL::SuperSonicManager::destroy();
    runSeconds(2.0);
    EXPECT_TRUE(events().empty());
}

TEST_F(RewardedVideoTest, WithTheMusicOffOnlyTheEffectsComeBack) {
    // Overrides the fixture's setting, so the paused music must stay paused after the close.
    context().setMusicEnabled(false);
    LL::SuperSonicManager::shared()->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::AudioEngine::shared().getEffectsVolume(), 1.0f);
}

TEST_F(RewardedVideoTest, ALateRewardOfTheFirstVideoCountsForTheSecond) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    ads->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    ads->watchVideo();
    // The callback takes no argument that names a video, so the reward goes to the one now
    // running. It is held until that video closes.
    report({&AdSupersonicCallbacks::rewardedCallback});
    EXPECT_TRUE(events().empty()) << "the second video is not closed yet";
    report({&AdSupersonicCallbacks::closedCallback});
    EXPECT_EQ(events(), std::vector<std::string>{kWatched});
}

TEST_F(RewardedVideoTest, EachWatchedVideoGivesItsOwnReward) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    // The second round shows that the first outcome leaves nothing behind that would swallow or
    // repeat a reward.
    for (int video = 0; video < 2; ++video) {
        ads->watchVideo();
        report({&AdSupersonicCallbacks::rewardedCallback, &AdSupersonicCallbacks::closedCallback});
    }
    EXPECT_EQ(events(), (std::vector<std::string>{kWatched, kWatched}));
}

TEST_F(RewardedVideoTest, TheOfferwallCreditsAtOnceAndAnnouncesTheRewardOnClose) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    const int gems = context().getGemsCount();
    report({&AdSupersonicCallbacks::offerwallAvailableCallback,
            &AdSupersonicCallbacks::offerwallOpenedCallback});
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(7); });
    deliver();
    // The offerwall is still open here, so the gems do not wait for its close.
    EXPECT_EQ(context().getGemsCount(), gems + 7);
    EXPECT_EQ(ads->lastOfferwallReward(), 7);
    EXPECT_EQ(host_.callsTo("logEvent").size(), 1u);
    EXPECT_EQ(LL::TestHost::describe(host_.callsTo("logEvent").at(0).arguments.at(0)),
              "\"offerwall_claim_reward\"");
    // Available and opened have been announced, but the reward has not: event 2 must wait for the
    // close.
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchOfferwallEvent 0",
                                                  "SuperSonicWatchOfferwallEvent 1"}));

    report({&AdSupersonicCallbacks::offerwallClosedCallback});
    EXPECT_EQ(events().back(), "SuperSonicWatchOfferwallEvent 2");
    EXPECT_FALSE(soundRestored()) << "a rewarded offerwall leaves the sound to the listeners";
    // The amount stays readable after the announcement until it is consumed, which resets it to
    // zero.
    ads->consumeLastOfferwallReward();
    EXPECT_EQ(ads->lastOfferwallReward(), 0);
}

TEST_F(RewardedVideoTest, AnOfferwallRewardAfterTheCloseIsAnnouncedAtOnce) {
    report({&AdSupersonicCallbacks::offerwallOpenedCallback,
            &AdSupersonicCallbacks::offerwallClosedCallback});
    // Closed without a reward, the offerwall gives the sound back itself.
    EXPECT_TRUE(soundRestored());
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(3); });
    deliver();
    report({&AdSupersonicCallbacks::offerwallFailedCallback});
    // Event 2 follows the reward with no second close, and 4 is the failure.
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchOfferwallEvent 1",
                                                  "SuperSonicWatchOfferwallEvent 2",
                                                  "SuperSonicWatchOfferwallEvent 4"}));
}

TEST_F(RewardedVideoTest, AnOfferwallRewardOfNoGemsTakesNothing) {
    const int gems = context().getGemsCount();
    report({&AdSupersonicCallbacks::offerwallOpenedCallback,
            &AdSupersonicCallbacks::offerwallClosedCallback});
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(-5); });
    deliver();
    // A negative amount must not be added, as that would take 5 gems from the player. It is
    // neither announced nor logged.
    EXPECT_EQ(context().getGemsCount(), gems);
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchOfferwallEvent 1"});
    EXPECT_TRUE(host_.callsTo("logEvent").empty());
}

TEST_F(RewardedVideoTest, TheGameContextTakesTheGemsAndGivesTheMusicSettingWhileItExists) {
    EXPECT_EQ(LL::SuperSonicManager::getDelegate(),
              static_cast<LL::SuperSonicManagerDelegate*>(&context()));
    // Leaves no game context until context() is next called, so the checks on the missing delegate
    // must not call it.
    restart();
    EXPECT_EQ(LL::SuperSonicManager::getDelegate(), nullptr);

    // Without it nothing is credited or announced, and the music stays off.
    report({&AdSupersonicCallbacks::offerwallOpenedCallback,
            &AdSupersonicCallbacks::offerwallClosedCallback});
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(4); });
    deliver();
    // The music setting comes from the delegate; without one the music counts as off, while the
    // effects still return.
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::AudioEngine::shared().getEffectsVolume(), 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchOfferwallEvent 1"});
    // The reward is not kept for a later context either: the last amount stays zero.
    EXPECT_EQ(LL::SuperSonicManager::shared()->lastOfferwallReward(), 0);
    EXPECT_TRUE(host_.callsTo("logEvent").empty());

    // The next context is the delegate again.
    const int gems = context().getGemsCount();
    // Calling context() above made a new context, so the same report that was lost before is now
    // credited.
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(4); });
    deliver();
    EXPECT_EQ(context().getGemsCount(), gems + 4);
}

TEST_F(RewardedVideoTest, WithoutTheHostsVideoNothingStarts) {
    // Takes back one of the methods that the fixture's SetUp() offered.
    host_.setAbsent(LL::HostMethods::watchVideo);
    LL::SuperSonicManager::shared()->watchVideo();
    EXPECT_TRUE(host_.callsTo("watchVideo").empty());
}

}  // namespace
}  // namespace game_test
