// The energy clock across launches: what a new process finds of the stored clock, the time the
// game was closed, and a close that follows a trip to the background.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/MainScreen.h"
#include "shell/LabelNode.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

constexpr std::int64_t kLaunchSeconds = 1'800'000'000;
// 25 and the energy card a returning player holds.
constexpr int kCap = 30;

class EnergyAtLaunchTest : public ShellScenario {
protected:
    static Bolo::GameContext* context() { return Bolo::GameContext::shared(); }
    static int energy() { return context()->getEnergyCount(); }

    LaunchSettings returningWith(int energy, std::optional<std::int64_t> timer,
                                 std::optional<std::int64_t> closedSeconds) {
        LaunchSettings settings;
        settings.clockStartSeconds = kLaunchSeconds;
        settings.profile.returning = true;
        settings.profile.energyCount = energy;
        settings.profile.energyTimer = timer;
        if (closedSeconds) {
            settings.profile.energyDatePoint = kLaunchSeconds - *closedSeconds;
        }
        return settings;
    }

    // Seconds from `launchedAt` (on the simulated wall clock) until the count next goes up,
    // playing on a second at a time; none when it stays for two units' time.
    std::optional<std::int64_t> nextUnitSecondsAfter(std::int64_t launchedAt) {
        const int before = energy();
        for (int second = 0; second < 2 * Bolo::GameContext::kEnergyUnitSeconds; ++second) {
            advance(1.0);
            if (energy() != before) {
                EXPECT_EQ(energy(), before + 1);
                return harness().clock().nowSeconds() - launchedAt;
            }
        }
        return std::nullopt;
    }
};

TEST_F(EnergyAtLaunchTest, ALaunchCreditsTheTimeClosedAndKeepsTheUnitInProgress) {
    struct Case {
        const char* name;
        int energy;
        std::optional<std::int64_t> timer;
        std::optional<std::int64_t> closedSeconds;  // none: no moment stored
        int energyAtLaunch;
        std::optional<std::int64_t> firstUnitAfter;  // none: the clock does not run
    };
    const std::vector<Case> cases = {
        {"nothing stored: a whole unit to wait", 3, std::nullopt, std::nullopt, 3, 90},
        {"40 s left, closed 10 s", 3, 40, 10, 3, 30},
        {"closed the time left exactly", 3, 40, 40, 4, 90},
        {"closed 400 s", 3, 40, 400, 8, 90},
        {"closed 131 s", 3, 40, 131, 5, 89},
        {"closed a night", 3, 40, 100'000, kCap, std::nullopt},
        {"clock set back", 3, 40, -500, 3, 40},
        {"a stored countdown longer than a unit", 3, 5'000, 10, 3, 80},
        {"one below the cap, closed long", kCap - 1, 40, 400, kCap, std::nullopt},
        {"at the cap", kCap, 40, 400, kCap, std::nullopt},
        {"above the cap", 40, 40, 400, 40, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        launch(returningWith(row.energy, row.timer, row.closedSeconds));

        EXPECT_EQ(energy(), row.energyAtLaunch);
        EXPECT_EQ(context()->getEnergyRestoreIsProcessed(), row.firstUnitAfter.has_value());
        EXPECT_EQ(nextUnitSecondsAfter(kLaunchSeconds), row.firstUnitAfter);
        TearDown();
        SetUp();
    }
}

struct Relaunch {
    const char* name;
    // Played before the game is closed, from a launch with 3 cakes and nothing stored.
    std::int64_t playedSeconds;
    std::int64_t closedSeconds;
    int energyAtRelaunch;
    std::optional<std::int64_t> firstUnitAfter;  // none: the clock does not run
};

class EnergyRelaunchTest : public EnergyAtLaunchTest,
                           public ::testing::WithParamInterface<Relaunch> {};

TEST_P(EnergyRelaunchTest, ClosingTheGameNeitherGivesNorLosesTime) {
    launchToMainScreen(returningWith(3, std::nullopt, std::nullopt));
    advance(static_cast<double>(GetParam().playedSeconds) - 1.1);
    const std::int64_t relaunchedAt = harness().clock().nowSeconds() + GetParam().closedSeconds;

    relaunchToMainScreen(GetParam().closedSeconds);

    EXPECT_EQ(energy(), GetParam().energyAtRelaunch);
    EXPECT_EQ(nextUnitSecondsAfter(relaunchedAt), GetParam().firstUnitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, EnergyRelaunchTest,
    ::testing::Values(Relaunch{"MidUnitAndBackAtOnce", 50, 0, 3, 40},
                      Relaunch{"MidUnitFor100Seconds", 50, 100, 4, 30},
                      Relaunch{"JustAfterAUnit", 100, 20, 4, 60},
                      Relaunch{"AfterTwoUnitsForAnHour", 200, 3'600, kCap, std::nullopt}),
    [](const ::testing::TestParamInfo<Relaunch>& close) { return std::string(close.param.name); });

TEST_F(EnergyAtLaunchTest, AGameClosedAfterATripToTheBackgroundCountsOnlyTheTimeSince) {
    launch(returningWith(3, 40, 0));
    harness().enterBackground();
    harness().clock().jump(400);
    harness().enterForeground();
    // 40 s, then four units of 90 s.
    EXPECT_EQ(energy(), 8);
    const std::int64_t back = harness().clock().nowSeconds();
    EXPECT_EQ(nextUnitSecondsAfter(back), 90);
    advance(10.0);

    relaunchToMainScreen(0);

    EXPECT_EQ(energy(), 9);
    EXPECT_EQ(nextUnitSecondsAfter(back + 100), 80);
}

TEST_F(EnergyAtLaunchTest, TheHeaderCountsDownFromTheStoredClock) {
    launchToMainScreen(returningWith(0, 40, 10));
    Bolo::MainScreen* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getEnergyCountLabel()->getString(), "0");
    // The launch frame and 1.1 s of the main screen: one tick of the clock.
    EXPECT_EQ(context()->getOneEnergyTime(), 29);
    EXPECT_EQ(main->getRefillTimerLabel()->getString(), "0:29");
    advance(29.0);
    EXPECT_EQ(main->getEnergyCountLabel()->getString(), "1");
    EXPECT_EQ(main->getRefillTimerLabel()->getString(), "01:30");
}

}  // namespace
}  // namespace scenario
