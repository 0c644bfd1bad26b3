// The game as `bolo` runs it headless: the desktop game with its desktop host, driven by script
// lines, on the generated resources.
#include "app/DesktopGame.h"
#include "app/LevelShortcut.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/testing/Harness.h"
#include "foundation/ProfileManager.h"
#include "levels/LevelScreen.h"
#include "services/CrossPromoManager.h"
#include "services/FyberManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "state/GameContext.h"
#include "tests/common/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A level that no solver knows.
class ProbeLevel : public Bolo::LevelScreen {
public:
    // Tests register this with the level factory under whatever name they want played. The running
    // scene then reports itself as ProbeLevel, whichever name that was.
    static ProbeLevel* create() { return eng::createObject<ProbeLevel>(); }
};

// A test calls launch first, then run as often as it likes: run uses the harness and the game that
// launch sets up. The game, the recorded statuses and the output carry over from one run to the
// next within a test.
class GameRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The harness owns the game, so the game is gone before the managers it may use are
        // destroyed. From here on the game pointer must not be used.
        harness.reset();
        // Start-up makes these, and teardown leaves them to the end of the process.
        LL::CrossPromoManager::destroy();
        LL::FyberManager::destroy();
    }

    // A returning player's launch (no intro), `beforeLaunch` running on the made game context.
    bool launch(const std::string& level = {}, const std::function<void()>& beforeLaunch = {}) {
        // The order matters: making the harness comes first, then the profile and beforeLaunch
        // prepare the state, and only then does the game launch and read it. On a refused launch
        // the harness and game stay in place, so a test can still ask for the launch error.
        eng::testing::HarnessOptions options;
        options.resourceRoot = BOLO_RESOURCES_DIR;
        options.seed = 7;
        auto made = std::make_unique<DesktopGame>(false, level);
        // Taken before the move below, which leaves `made` empty.
        game = made.get();
        harness = std::make_unique<eng::testing::Harness>(std::move(made), options);
        LL::ProfileManager store(false, nullptr);
        store.setValue(false, "FirstGameLaunch");
        // The store lives until this function returns, so the value is written out explicitly
        // before the launch needs it.
        store.flush();
        if (beforeLaunch) {
            beforeLaunch();
        }
        if (!harness->launch()) {
            return false;
        }
        // Added only after a successful launch, so statuses hold what happens from then on. The
        // tests below expect 0 for started, 1 for watched and 2 for cancelled.
        harness->eventDispatcher().addCustomEventListener(
            LL::SuperSonicManagerWatchVideoEvent::kEventName, [this](eng::EventCustom* event) {
                statuses.push_back(static_cast<int>(
                    static_cast<LL::SuperSonicManagerWatchVideoEvent*>(event)->getVideoStatus()));
            });
        return true;
    }

    // An empty result means every command passed, which is why tests wrap a good script in
    // EXPECT_FALSE. Each call makes a new runner on the same harness: the game goes on from where
    // the last script stopped, while line numbers start again at 1.
    std::optional<ScriptFailure> run(const std::string& source) {
        const ParsedScript script = parseScript(source);
        EXPECT_EQ(script.error, "") << "line " << script.errorLine;
        ScriptRunner runner(*harness, out);
        // The runner gets the desktop host and a function that looks up a profile key; "expect
        // profile" reads its values through the latter.
        runner.setGame(game->getDesktopHost(), [](const std::string& key) {
            return Bolo::GameContext::shared()->getValue(key);
        });
        return runner.run(script.commands);
    }

    static void addProbeLevel() {
        Bolo::GameContext::shared()->getLevelFactory().addCreator(
            "DoubleVindlet", [] { return ProbeLevel::create(); });
    }

    std::unique_ptr<eng::testing::Harness> harness;
    // Borrowed from the harness; null until launch is called.
    DesktopGame* game = nullptr;
    std::vector<int> statuses;
    std::ostringstream out;
};

TEST_F(GameRunTest, AWatchedVideoReachesTheGameAsStartedThenWatched) {
    ASSERT_TRUE(launch());
    // The video runs for 5 s. After 0.5 s it still shows, and 0.5 + 4.6 = 5.1 s is just past its
    // end.
    EXPECT_FALSE(
        run("advance 3.5\n"
            "video watch\n"
            "advance 0.5\n"
            "expect video\n"
            "advance 4.6\n"
            "expect no video\n"
            "expect file host.log \"ads video watched to the end\"\n"));
    EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
}

TEST_F(GameRunTest, ASkippedVideoReachesTheGameAsStartedThenCancelled) {
    ASSERT_TRUE(launch());
    // The 6 s after the skip are longer than the whole video, so a "watched" status wrongly sent
    // at its normal end would show up as an extra entry.
    EXPECT_FALSE(
        run("advance 3.5\nvideo watch\nadvance 1\nvideo skip\nexpect no video\n"
            "advance 6\n"
            "expect file host.log \"ads video skipped after 1.0 s\"\n"));
    EXPECT_EQ(statuses, (std::vector<int>{0, 2}));

    // "video finish" ends the video without waiting out its length. The statuses are not cleared
    // in between, so the second video's 0 and 1 follow the first one's 0 and 2.
    EXPECT_FALSE(run("video watch\nvideo finish\nstep 2\n"));
    EXPECT_EQ(statuses, (std::vector<int>{0, 2, 0, 1}));
}

TEST_F(GameRunTest, VideoCommandsSayWhenNoVideoShows) {
    ASSERT_TRUE(launch());
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"video skip", "no rewarded video shows, so none can be skipped"},
        {"video finish", "no rewarded video shows, so none can finish"},
        {"expect video", "expected a rewarded video over the game, found none"},
    };
    for (const Case& c : cases) {
        const std::optional<ScriptFailure> failure = run("step 1\n" + c.line + "\n");
        ASSERT_TRUE(failure) << c.line;
        EXPECT_EQ(failure->line, 2);
        EXPECT_EQ(failure->message, c.message);
    }
    // One second into the 5 s video leaves the 4.00 s named in the message.
    const std::optional<ScriptFailure> covered =
        run("advance 3.5\nvideo watch\nadvance 1\nexpect no video\n");
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->message, "expected no rewarded video, found one with 4.00 s left");
}

TEST_F(GameRunTest, TheRemindersOfTheBackgroundAreNoticeLines) {
    ASSERT_TRUE(launch());
    // After C++ unescaping the script still holds \" around Day 1, so the quotes are part of the
    // text looked for and do not end the argument.
    EXPECT_FALSE(
        run("advance 1.5\nbackground\nforeground\n"
            "expect notice \"Notification \\\"Day 1\\\" in 1 d\"\n"));
    // The notice is temporary: 4.1 s later it must have left the screen.
    const std::optional<ScriptFailure> gone = run("advance 4.1\nexpect notice \"Day 1\"\n");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->message, "expected a notice line with \"Day 1\", found none on screen");
}

TEST_F(GameRunTest, ProfileValuesAreReadThroughTheGameContext) {
    ASSERT_TRUE(launch());
    // The false is the value that launch stored. A key that was never stored reads as none and is
    // not a failure in itself.
    EXPECT_FALSE(
        run("step 1\nexpect profile FirstGameLaunch false\n"
            "expect profile NoSuchKey none\n"));
    const std::optional<ScriptFailure> failure =
        run("step 1\nexpect profile FirstGameLaunch true\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    EXPECT_EQ(failure->message,
              "expected profile key \"FirstGameLaunch\" to read true, found boolean false");
}

TEST_F(GameRunTest, ALevelThatCannotBeStartedFailsTheLaunchListingThoseThatCan) {
    EXPECT_FALSE(launch("Nope"));
    Bolo::GameContext* context = Bolo::GameContext::shared();
    std::string startable;
    // The expected list is built from the factory's own creators, in their order, so the test
    // holds when levels are added. The separator goes before each name but the first.
    for (const auto& [name, creator] : context->getLevelFactory().getCreators()) {
        startable += (startable.empty() ? "" : ", ") + name;
    }
    ASSERT_FALSE(startable.empty());
    EXPECT_EQ(game->getLaunchError(),
              "cannot start --level Nope: there is no level called \"Nope\"; the levels it can "
              "start: " +
                  startable);

    // A level of the catalogue that this program cannot build (a catalogue newer than it).
    context->getLevelFactory() = Bolo::LevelFactory();
    // Only the factory is replaced; the catalogue still lists PaintTheFrog. That gives the second
    // kind of error, a known name without a creator, and leaves one level to list.
    context->getLevelFactory().addCreator("DoubleVindlet", [] { return ProbeLevel::create(); });
    std::string error;
    EXPECT_FALSE(startLevelThroughLoadingScreen("PaintTheFrog", error));
    EXPECT_EQ(
        error,
        "the level \"PaintTheFrog\" is in the catalogue but not in this program; the levels it "
        "can start: DoubleVindlet");
}

TEST_F(GameRunTest, SolveNamesALevelThatNoSolverKnows) {
    ASSERT_TRUE(launch());
    // A level that no solver knows, first in a run of its own.
    const std::string unsolved = "ProbeLevel";
    // Must outlive the level start below, since the search path points into this directory.
    const test_common::TemporaryDirectory data;
    data.write("LevelsSequence.plist",
               "<plist version=\"1.0\"><array><dict><key>Name</key><string>" + unsolved +
                   "</string><key>Grids</key><array><integer>1</integer></array></dict>"
                   "</array></plist>");
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    // Put in front so that this one-level list is found before the LevelsSequence.plist of the
    // game's resources.
    paths.insert(paths.begin(), data.withSlash());
    files.setSearchPaths(paths);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->getLevelFactory().addCreator(unsolved, [] { return ProbeLevel::create(); });
    // Called once the list and the creator are both in place, so the new run can contain the probe
    // level.
    context->randomizeLevels();
    std::string error;
    ASSERT_TRUE(startLevelThroughLoadingScreen(unsolved, error)) << error;
    const std::optional<ScriptFailure> failure = run("step 1\nsolve\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2);
    std::string solvable;
    // As with the startable levels, the names come from the program itself, so a new solver does
    // not break the test.
    for (const std::string& name : Bolo::levelsWithSolvers()) {
        solvable += (solvable.empty() ? "" : ", ") + name;
    }
    EXPECT_EQ(failure->message, "no solver knows the level \"" + unsolved +
                                    "\" (the levels with solvers: " + solvable + ")");
}

TEST_F(GameRunTest, ALevelStartsThroughTheLoadingScreenInTheFirstSlotThatPlaysIt) {
    // Leaves a run at number 9 with no time before the launch. A full time pool afterwards can
    // then only come from the launch having started a fresh run.
    ASSERT_TRUE(launch("DoubleVindlet", [] {
        addProbeLevel();
        Bolo::GameContext::shared()->setCurrentLevelNumber(9);
        Bolo::GameContext::shared()->setProgressTime(0.0f);
    }));
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const int slot = context->getCurrentLevelNumber();
    EXPECT_EQ(Bolo::GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(slot)),
              "DoubleVindlet");
    EXPECT_EQ(slot, context->getLevelNumberForLevel("DoubleVindlet"));
    EXPECT_EQ(context->getProgressTime(), context->getTimePool()) << "a fresh run's time";

    // The loading screen is up after one frame and gives way to the level within 1.5 s; the last 2
    // s check that the level stays.
    EXPECT_FALSE(
        run("step 1\nexpect scene LoadingScreen\nadvance 1.5\nexpect scene ProbeLevel\n"
            "advance 2\nexpect scene ProbeLevel\n"));
}

}  // namespace
