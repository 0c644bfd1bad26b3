// The rewarded video and the offerwall: the host's reports, in any order, become the events
// the screens listen to.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/media/AudioEngine.h"
#include "host/HostMethods.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerDelegate.h"

namespace game_test {
namespace {

using LL::AdSupersonicCallbacks;

const std::string kPlaying = "SuperSonicWatchVideoEvent 0";
const std::string kWatched = "SuperSonicWatchVideoEvent 1";
const std::string kFailed = "SuperSonicWatchVideoEvent 3";

class RewardedVideoTest : public HostedServicesTest {
protected:
    void SetUp() override {
        HostedServicesTest::SetUp();
        host_.offerEveryMethod();
        // As the screens do before a video: the sound is silenced.
        context().setMusicEnabled(true);
        eng::AudioEngine::shared().playBackgroundMusic("menu music");
        eng::AudioEngine::shared().pauseBackgroundMusic();
        eng::AudioEngine::shared().setEffectsVolume(0.0f);
    }

    // Sends the host's reports one by one from a host thread, each delivered in its own frame.
    void report(const std::vector<void (*)()>& reports) {
        for (void (*send)() : reports) {
            host_.runOnHostThread(send);
            deliver();
        }
    }

    bool soundRestored() const {
        return eng::AudioEngine::shared().isBackgroundMusicPlaying() &&
               eng::AudioEngine::shared().getEffectsVolume() == 1.0f;
    }
};

struct VideoCase {
    const char* what;
    std::vector<void (*)()> reports;
    std::vector<std::string> expected;
};

void PrintTo(const VideoCase& testCase, std::ostream* out) {
    *out << testCase.what;
}

class RewardedVideoOrderTest : public RewardedVideoTest,
                               public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoOrderTest, GivesOneRewardWhateverTheOrderOfTheReports) {
    LL::SuperSonicManager::shared()->watchVideo();
    report(GetParam().reports);
    EXPECT_EQ(events(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, RewardedVideoOrderTest,
    ::testing::Values(
        VideoCase{
            "RewardThenClose",
            {&AdSupersonicCallbacks::startedCallback, &AdSupersonicCallbacks::rewardedCallback,
             &AdSupersonicCallbacks::closedCallback},
            {kPlaying, kWatched}},
        VideoCase{"CloseThenReward",
                  {&AdSupersonicCallbacks::openedCallback, &AdSupersonicCallbacks::closedCallback,
                   &AdSupersonicCallbacks::rewardedCallback},
                  {kPlaying, kWatched}},
        VideoCase{
            "RepeatedReports",
            {&AdSupersonicCallbacks::rewardedCallback, &AdSupersonicCallbacks::closedCallback,
             &AdSupersonicCallbacks::closedCallback, &AdSupersonicCallbacks::rewardedCallback},
            {kWatched}},
        VideoCase{"CloseAlone", {&AdSupersonicCallbacks::closedCallback}, {}},
        VideoCase{"Failure", {&AdSupersonicCallbacks::failedCallback}, {kFailed}}),
    [](const ::testing::TestParamInfo<VideoCase>& param) { return param.param.what; });

TEST_F(RewardedVideoTest, AVideoClosedWithoutARewardGivesTheSoundBack) {
    LL::SuperSonicManager::shared()->watchVideo();
    report({&AdSupersonicCallbacks::closedCallback});
    EXPECT_TRUE(soundRestored());
    EXPECT_TRUE(events().empty());
}

TEST_F(RewardedVideoTest, WithTheMusicOffOnlyTheEffectsComeBack) {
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
    report({&AdSupersonicCallbacks::rewardedCallback});
    EXPECT_TRUE(events().empty()) << "the second video is not closed yet";
    report({&AdSupersonicCallbacks::closedCallback});
    EXPECT_EQ(events(), std::vector<std::string>{kWatched});
}

TEST_F(RewardedVideoTest, EachWatchedVideoGivesItsOwnReward) {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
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
    EXPECT_EQ(context().getGemsCount(), gems + 7);
    EXPECT_EQ(ads->lastOfferwallReward(), 7);
    EXPECT_EQ(host_.callsTo("logEvent").size(), 1u);
    EXPECT_EQ(LL::TestHost::describe(host_.callsTo("logEvent").at(0).arguments.at(0)),
              "\"offerwall_claim_reward\"");
    EXPECT_EQ(events(), (std::vector<std::string>{"SuperSonicWatchOfferwallEvent 0",
                                                  "SuperSonicWatchOfferwallEvent 1"}));

    report({&AdSupersonicCallbacks::offerwallClosedCallback});
    EXPECT_EQ(events().back(), "SuperSonicWatchOfferwallEvent 2");
    EXPECT_FALSE(soundRestored()) << "a rewarded offerwall leaves the sound to the listeners";
    ads->consumeLastOfferwallReward();
    EXPECT_EQ(ads->lastOfferwallReward(), 0);
}

TEST_F(RewardedVideoTest, AnOfferwallRewardAfterTheCloseIsAnnouncedAtOnce) {
    report({&AdSupersonicCallbacks::offerwallOpenedCallback,
            &AdSupersonicCallbacks::offerwallClosedCallback});
    EXPECT_TRUE(soundRestored());
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(3); });
    deliver();
    report({&AdSupersonicCallbacks::offerwallFailedCallback});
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
    EXPECT_EQ(context().getGemsCount(), gems);
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchOfferwallEvent 1"});
    EXPECT_TRUE(host_.callsTo("logEvent").empty());
}

TEST_F(RewardedVideoTest, TheGameContextTakesTheGemsAndGivesTheMusicSettingWhileItExists) {
    EXPECT_EQ(LL::SuperSonicManager::getDelegate(),
              static_cast<LL::SuperSonicManagerDelegate*>(&context()));
    restart();
    EXPECT_EQ(LL::SuperSonicManager::getDelegate(), nullptr);

    // Without it nothing is credited or announced, and the music stays off.
    report({&AdSupersonicCallbacks::offerwallOpenedCallback,
            &AdSupersonicCallbacks::offerwallClosedCallback});
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(4); });
    deliver();
    EXPECT_FALSE(eng::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_EQ(eng::AudioEngine::shared().getEffectsVolume(), 1.0f);
    EXPECT_EQ(events(), std::vector<std::string>{"SuperSonicWatchOfferwallEvent 1"});
    EXPECT_EQ(LL::SuperSonicManager::shared()->lastOfferwallReward(), 0);
    EXPECT_TRUE(host_.callsTo("logEvent").empty());

    // The next context is the delegate again.
    const int gems = context().getGemsCount();
    host_.runOnHostThread([] { AdSupersonicCallbacks::offerwallRewardedCallback(4); });
    deliver();
    EXPECT_EQ(context().getGemsCount(), gems + 4);
}

TEST_F(RewardedVideoTest, WithoutTheHostsVideoNothingStarts) {
    host_.setAbsent(LL::HostMethods::watchVideo);
    LL::SuperSonicManager::shared()->watchVideo();
    EXPECT_TRUE(host_.callsTo("watchVideo").empty());
}

}  // namespace
}  // namespace game_test
