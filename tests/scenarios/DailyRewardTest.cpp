// The daily reward on the main screen: scheduled at the first visit after the tutorial for
// 05:00 of the next local day with a reminder at 12:00, offered once that moment has passed,
// and claimed into the collection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flow/MainScreen.h"
#include "foundation/Date.h"
#include "services/hosts/TestHost.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/DailyRewardPopup.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::Card;
using Bolo::MainScreen;

// 2023-11-15 14:30:00 UTC: 23:30 in Tokyo, 09:30 in New York.
constexpr std::int64_t kStart = 1'700'058'600;
constexpr const char* kTokyo = "JST-9";
constexpr const char* kNewYork = "EST5";
constexpr std::int64_t kHour = 3600;
constexpr int kCardMission = 2;

class DailyRewardTest : public ShellScenario {
protected:
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    void launchIn(const char* zone, int tutorialState = 14, bool kidsMode = false) {
        host().offerEveryMethod();
        LaunchSettings settings;
        settings.timeZone = zone;
        settings.clockStartSeconds = kStart;
        settings.profile.tutorialState = tutorialState;
        settings.profile.kidsMode = kidsMode;
        launchToMainScreen(settings);
    }

    std::int64_t availableAt() {
        return context()->getDailyRewardAvailableDate()->timeIntervalSince1970();
    }

    // The main screen again at `seconds`, as coming home from a run would show it.
    void visitAt(std::int64_t seconds) {
        harness().clock().setSeconds(seconds);
        Bolo::replaceSceneWithFade(MainScreen::create());
        advance(1.5);
    }

    Bolo::DailyRewardPopup* reward() const { return screen<Bolo::DailyRewardPopup>(); }

    // The delay of the last "Daily Reward" reminder handed to the host.
    std::int32_t reminderDelay() {
        std::int32_t delay = -1;
        for (const LL::TestHost::Call& call : host().callsTo("showLocalNotification")) {
            if (std::get<std::string>(call.arguments.at(2)) ==
                MainScreen::kDailyRewardNotification) {
                delay = std::get<std::int32_t>(call.arguments.at(1));
            }
        }
        return delay;
    }
};

TEST_F(DailyRewardTest, TheFirstVisitAfterTheTutorialSchedulesWithoutOffering) {
    launchIn(kTokyo);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_FALSE(context()->getIsDailyRewardDone());
    // 23:30 in Tokyo: 05:00 of the next day is five and a half hours away.
    EXPECT_EQ(availableAt(), kStart + 5 * kHour + 30 * 60);
    EXPECT_EQ(host().scheduledNotifications(),
              std::vector<std::string>{MainScreen::kDailyRewardNotification});
}

TEST_F(DailyRewardTest, BeforeTheTutorialEndsNothingIsScheduled) {
    launchIn(kTokyo, 0);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_TRUE(context()->getIsDailyRewardDone());
    EXPECT_EQ(availableAt(), 0);
    visitAt(kStart + 48 * kHour);
    EXPECT_EQ(reward(), nullptr);
}

struct ZoneCase {
    const char* what;
    const char* zone;
    std::int64_t toReward;
    std::int32_t toReminder;
};

class DailyRewardZoneTest : public DailyRewardTest,
                            public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DailyRewardZoneTest, TheReminderComesAtNoonOfTheNextLocalDay) {
    launchIn(GetParam().zone);
    EXPECT_EQ(availableAt(), kStart + GetParam().toReward);
    // Both delays count from the moment of the scheduling, a second into the launch.
    const std::vector<std::string> lines = logLinesWith(" seconds to new reward.");
    ASSERT_EQ(lines.size(), 1u);
    const std::int64_t toReward = std::stoll(lines.front());
    EXPECT_EQ(reminderDelay() - toReward, GetParam().toReminder - GetParam().toReward);
    EXPECT_EQ(logLinesWith(std::to_string(reminderDelay()) + " seconds to push reward.").size(),
              1u);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DailyRewardZoneTest,
    ::testing::Values(
        // 23:30 → 05:00 and 12:00 of the 16th.
        ZoneCase{"Tokyo", kTokyo, 5 * kHour + 30 * 60, 12 * 3600 + 30 * 60},
        // 09:30 → 05:00 and 12:00 of the 16th, not of the same day.
        ZoneCase{"NewYork", kNewYork, 19 * kHour + 30 * 60, 26 * 3600 + 30 * 60}),
    [](const ::testing::TestParamInfo<ZoneCase>& param) { return param.param.what; });

struct ClaimCase {
    const char* what;
    // From the scheduled 05:00 of the 16th (Tokyo).
    std::int64_t afterAvailable;
    bool offered;
    // From the claim to the next reward.
    std::int64_t nextIn;
};

class DailyRewardClaimTest : public DailyRewardTest,
                             public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyRewardClaimTest, TheRewardComesOnceItsMomentHasPassed) {
    const ClaimCase& claim = GetParam();
    launchIn(kTokyo);
    const std::int64_t available = availableAt();
    const std::size_t cards = context()->getCollectedCardsVector().size();
    const int mission = context()->getMissionProgress(kCardMission);
    visitAt(available + claim.afterAvailable);
    Bolo::DailyRewardPopup* popup = reward();
    ASSERT_EQ(popup != nullptr, claim.offered);
    if (popup == nullptr) {
        EXPECT_EQ(availableAt(), available);
        return;
    }
    const Card card = screen<MainScreen>()->getRewardCard();
    EXPECT_NE(card.getCardType(), 0);
    ASSERT_NE(popup->getTextLabel(), nullptr);
    EXPECT_EQ(popup->getTextLabel()->getString().find("level_name_"), std::string::npos)
        << popup->getTextLabel()->getString();
    harness().tap(popup->getButton());
    advance(1.5);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(context()->getCollectedCardsVector().size(), cards + 1);
    EXPECT_TRUE(context()->getCollectedCardsVector().back() == card);
    EXPECT_EQ(context()->getMissionProgress(kCardMission), mission + 1);
    EXPECT_EQ(availableAt(), available + claim.afterAvailable + claim.nextIn);
    const std::vector<std::string> sounds = effectsPlayed();
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(),
                           [](const std::string& file) {
                               return file.find("cards_drop") != std::string::npos;
                           }),
              sounds.end());
    // Claimed: the next visit the same day offers nothing.
    visitAt(available + claim.afterAvailable + kHour);
    EXPECT_EQ(reward(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DailyRewardClaimTest,
    ::testing::Values(ClaimCase{"At0459", -60, false, 0},
                      // Claimed at 05:00:30, the next comes at 05:00 of the day after.
                      ClaimCase{"At0500", 30, true, 24 * kHour - 30},
                      // Claimed at 03:00 of the 17th: 05:00 of the 18th, not of the 17th.
                      ClaimCase{"At0300TheNextDay", 22 * kHour, true, 26 * kHour},
                      ClaimCase{"TheNextDayAtNoon", 31 * kHour, true, 17 * kHour}),
    [](const ::testing::TestParamInfo<ClaimCase>& param) { return param.param.what; });

TEST_F(DailyRewardTest, ASingleLevel1CardGetsItsPair) {
    launchIn(kTokyo);
    context()->addCard(Card::createWithType(6));
    Card pair = Card::createWithType(3);
    context()->addCard(pair);
    context()->addCard(pair);
    visitAt(availableAt() + kHour);
    ASSERT_NE(reward(), nullptr);
    EXPECT_EQ(screen<MainScreen>()->getRewardCard().getCardType(), 6);
}

TEST_F(DailyRewardTest, InKidsModeTheCardIsGivenWithoutAPopup) {
    launchIn(kTokyo, 14, true);
    const std::int64_t available = availableAt();
    const std::size_t cards = context()->getCollectedCardsVector().size();
    visitAt(available + kHour);
    EXPECT_EQ(reward(), nullptr);
    EXPECT_EQ(context()->getCollectedCardsVector().size(), cards + 1);
    EXPECT_EQ(availableAt(), available + 24 * kHour);
}

TEST_F(DailyRewardTest, APendingRewardWaitsAcrossARestart) {
    launchIn(kTokyo);
    const std::int64_t available = availableAt();
    relaunchToMainScreen();
    EXPECT_EQ(availableAt(), available);
    visitAt(available + kHour);
    EXPECT_NE(reward(), nullptr);
}

}  // namespace
}  // namespace scenario
