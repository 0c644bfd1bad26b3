// The monkey on the real game: one seed plays one run, and a game that stops answering is
// reported with the frame and the actions that led there.
#include "app/HeadlessMode.h"
#include "app/HeadlessSession.h"
#include "app/Monkey.h"
#include "app/MonkeyProfileSetup.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "foundation/ProfileManager.h"
#include "services/CrossPromoManager.h"
#include "services/FyberManager.h"
#include "state/DailyRewardPopup.h"
#include "state/GameContext.h"
#include "tests/common/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

namespace {

struct MonkeyRun {
    std::optional<std::string> failure;
    std::uint64_t frames = 0;
    std::uint64_t actions = 0;
    std::deque<std::string> recent;
    std::set<std::string> screens;
};

// `prepare` runs on the profile directory before each launch, `adjust` on each session made.
MonkeyRun playMonkey(
    std::uint64_t frames, long seed,
    const std::function<void(const test_common::TemporaryDirectory&)>& prepare = {},
    const std::function<void(HeadlessSession&)>& adjust = {}) {
    test_common::TemporaryDirectory profile;
    LaunchOptions options;
    options.resourceDir = BOLO_RESOURCES_DIR;
    options.profileDir = profile.path().string();
    std::ostringstream out;
    Monkey monkey(
        frames, seed,
        [&](std::string& error) {
            if (prepare) {
                prepare(profile);
            }
            std::unique_ptr<HeadlessSession> session = makeHeadlessSession(options, seed, error);
            if (session && adjust) {
                adjust(*session);
            }
            return session;
        },
        out);
    MonkeyRun run;
    run.failure = monkey.run();
    run.frames = monkey.framesRun();
    run.actions = monkey.actionsRun();
    run.recent = monkey.recentActions();
    run.screens = monkey.screensSeen();
    // Start-up makes these, and teardown leaves them to the end of the process.
    LL::CrossPromoManager::destroy();
    LL::FyberManager::destroy();
    return run;
}

TEST(MonkeyTest, OneSeedPlaysTheSameRunAndAnotherSeedAnother) {
    const MonkeyRun first = playMonkey(3000, 11);
    ASSERT_FALSE(first.failure) << *first.failure;
    EXPECT_GE(first.frames, 3000u);
    EXPECT_GT(first.actions, 20u);
    const MonkeyRun again = playMonkey(3000, 11);
    ASSERT_FALSE(again.failure) << *again.failure;
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.actions, first.actions);
    EXPECT_EQ(again.recent, first.recent);
    EXPECT_EQ(again.screens, first.screens);
    const MonkeyRun other = playMonkey(3000, 12);
    ASSERT_FALSE(other.failure) << *other.failure;
    EXPECT_NE(other.recent, first.recent);
}

TEST(MonkeyTest, ADamagedProfileFailsWithTheFrameAndTheLastActions) {
    const MonkeyRun run = playMonkey(3000, 11, [](const test_common::TemporaryDirectory& dir) {
        // Bytes the game cannot read as its (text) profile: it keeps them beside the profile
        // it starts afresh, which the check after the first step reports.
        dir.write("Default.profile", std::string("PROFILEDAT\x05\x00", 12));
    });
    ASSERT_TRUE(run.failure);
    EXPECT_NE(run.failure->find("frame "), std::string::npos) << *run.failure;
    EXPECT_NE(run.failure->find("(seed 11)"), std::string::npos) << *run.failure;
    EXPECT_NE(run.failure->find("profile"), std::string::npos) << *run.failure;
    EXPECT_NE(run.failure->find("the last actions:\n  frame 0: (launch 1)"), std::string::npos)
        << *run.failure;
    EXPECT_LT(run.frames, 3000u) << "it stops at the first step that fails";
}

TEST(MonkeyTest, AGameThatTakesNoInputForAMinuteFails) {
    const MonkeyRun run =
        playMonkey(Monkey::kMostBlockedFrames + 2000, 11, {}, [](HeadlessSession& session) {
            // Input left off, as a screen change that never ends leaves it.
            session.harness->eventDispatcher().setEnabled(false);
        });
    ASSERT_TRUE(run.failure);
    EXPECT_NE(run.failure->find("has taken no input since frame"), std::string::npos)
        << *run.failure;
    EXPECT_GT(run.frames, Monkey::kMostBlockedFrames);
}

// The profile check after every step, on files as a run might leave them: it passes a sound
// profile of either form, or none, and names each kind of damage.
TEST(MonkeyTest, TheProfileCheckPassesASoundProfileAndNamesEachDamage) {
    // A sound profile's bytes, written by the store itself.
    const auto soundBytes = [](bool binary, int gems) {
        test_common::TemporaryDirectory directory;
        {
            LL::ProfileManager store(binary, directory.withSlash().c_str());
            store.setValue(gems, "GemsCount");
            store.setValue(std::string(40, 'c'), "CollectedCards");
        }
        return test_common::readBytes(directory.file("Default.profile"));
    };
    struct Case {
        const char* name;
        bool binary;
        // The profile file's bytes; none for no file.
        std::optional<std::string> bytes;
        bool keptDamagedCopy;
        // In the problem; empty for none.
        std::string problem;
    };
    const std::string text = soundBytes(false, 3);
    const std::string binary = soundBytes(true, 3);
    const Case cases[] = {
        {"not written yet", false, std::nullopt, false, ""},
        {"sound text", false, text, false, ""},
        {"sound binary", true, binary, false, ""},
        {"text cut short", false, text.substr(0, text.size() / 2), false, "does not read back"},
        {"binary cut short", true, binary.substr(0, binary.size() / 2), false,
         "does not read back"},
        {"negative gems, text", false, soundBytes(false, -5), false, "GemsCount -5"},
        {"negative gems, binary", true, soundBytes(true, -5), false, "GemsCount -5"},
        {"a damaged copy kept", false, text, true, "kept its bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_common::TemporaryDirectory directory;
        if (c.bytes) {
            directory.write("Default.profile", *c.bytes);
        }
        if (c.keptDamagedCopy) {
            directory.write("Default.profile.unreadable", "damaged");
        }
        const LL::ProfileManager profiles(c.binary, directory.withSlash().c_str());
        const std::optional<std::string> problem = profileProblem(profiles);
        if (c.problem.empty()) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

// The crash tests' options reach the monkey's run too: its writes are counted and each
// version of a file is kept.
TEST(MonkeyTest, TheCrashTestOptionsCountTheMonkeysWrites) {
    test_common::TemporaryDirectory work;
    LaunchOptions options;
    options.resourceDir = BOLO_RESOURCES_DIR;
    options.headless = true;
    options.monkeyFrames = 600;
    options.seed = 11;
    options.profileDir = work.file("profile");
    options.fileVersionsDir = work.file("versions");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();
    ASSERT_TRUE(std::filesystem::exists(work.file("versions/calls")));
    EXPECT_GT(std::stol(test_common::readBytes(work.file("versions/calls"))), 0);
    EXPECT_NE(test_common::readBytes(work.file("versions/index")).find("Default.profile"),
              std::string::npos);
    LL::CrossPromoManager::destroy();
    LL::FyberManager::destroy();
}

// The prepared profile is one the game reads as it stands: the daily reward is offered on the
// first visit of the main screen, and each value holds as written.
TEST(MonkeyTest, APreparedProfileLaunchesNearItsMilestones) {
    test_common::TemporaryDirectory profile;
    LaunchOptions options;
    options.resourceDir = BOLO_RESOURCES_DIR;
    options.profileDir = profile.path().string();
    std::string error;
    std::unique_ptr<HeadlessSession> session = makeHeadlessSession(options, 5, error);
    ASSERT_NE(session, nullptr) << error;
    eng::testing::Harness& harness = *session->harness;
    ASSERT_GT(rankCount(), 1);

    NearMilestones values;
    values.energy = 0;
    values.gems = 40;
    values.rank = 3;
    values.rankProgressShort = 2;
    values.levelsWon = 4;
    values.runSecondsLeft = 6.0f;
    values.rewardDueSecondsAgo = 3600;
    values.cards = {0, 1, 2};
    const std::int64_t now = harness.clock().nowMicroseconds() / 1'000'000;
    writeNearMilestones(values, now);
    ASSERT_EQ(launchHeadlessSession(*session), "");
    for (int frame = 0; frame < 6 * 60 && harness.findAll<Bolo::DailyRewardPopup>().empty();
         ++frame) {
        harness.step();
    }
    EXPECT_EQ(harness.findAll<Bolo::DailyRewardPopup>().size(), 1u)
        << "on " << harness.runningScene()->describe();

    Bolo::GameContext* context = Bolo::GameContext::shared();
    EXPECT_EQ(context->getTutorialState(), 14);
    EXPECT_FALSE(context->getKidsMode());
    // The launch grants one at once.
    EXPECT_LE(context->getEnergyCount(), 1);
    EXPECT_EQ(context->getGemsCount(), 40);
    EXPECT_EQ(context->getRank(), 3);
    EXPECT_EQ(context->getCurrentRankProgress(), context->getMaxCurrentRankProgress() - 2);
    EXPECT_EQ(context->getCurrentLevelNumber(), 4);
    EXPECT_FLOAT_EQ(context->getProgressTime(), 6.0f);
    EXPECT_EQ(context->getCollectedCards().size(), 3u);
    session.reset();
    LL::CrossPromoManager::destroy();
    LL::FyberManager::destroy();
}

}  // namespace
