// The autoplay's driver on the real game: how it ends the runs, what stops it, and the wait for
// energy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "flow/MainScreen.h"
#include "state/GameContext.h"
#include "state/RestoreEnergyPopup.h"
#include "support/FixedRun.h"
#include "support/ScenarioTestLevel.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// A screen the autoplay has no way on from.
class StrandedScreen : public eng::Layer {
public:
    static StrandedScreen* create() { return eng::createObject<StrandedScreen>(); }
};

class AutoplayTest : public ShellScenario {
protected:
    // Puts the stranded screen on stage.
    eng::Scene* strand() {
        // The scene is handed back so that a test can show a popup over the stranded screen.
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(StrandedScreen::create());
        harness().director().replaceScene(scene);
        finishTransition();
        step();
        return scene;
    }

    // A seed whose first run ends at `slot`.
    static long seedEndingTheFirstRunAt(int slot) {
        // Seeds are tried from 0 upwards until one draws `slot` for its first run. The slot must
        // be one that can be drawn, 1 to 12: with 0 or 13 the loop would never end.
        long seed = 0;
        while (Bolo::endSlotsForRuns(seed, 1).front() != slot) {
            ++seed;
        }
        return seed;
    }

    // Takes the autoplay's log. gtest builds a new fixture for each test, so the lines read back
    // come from that test's autoplay alone.
    std::ostringstream out;
};

TEST(AutoplayEndSlotsTest, EachRunEndsAtASlotFromOneToTwelveDrawnFromTheSeed) {
    // With even draws, the chance that one given slot is missing from 500 is (11/12)^500,
    // practically nothing, so a gap would point at the range and not at bad luck.
    const std::vector<int> slots = Bolo::endSlotsForRuns(1, 500);
    ASSERT_EQ(slots.size(), 500u);
    EXPECT_EQ(Bolo::endSlotsForRuns(1, 500), slots) << "the same seed draws the same slots";
    EXPECT_NE(Bolo::endSlotsForRuns(2, 500), slots);
    // The set sorts the slots and drops repeats, so its first and last elements are the smallest
    // and largest draw. Twelve distinct values between 1 and 12 leave no gap. The size check above
    // also keeps the two dereferences off an empty set.
    const std::set<int> drawn(slots.begin(), slots.end());
    EXPECT_EQ(*drawn.begin(), 1);
    EXPECT_EQ(*drawn.rbegin(), 12);
    EXPECT_EQ(drawn.size(), 12u) << "every slot can end a run";
}

// The lines of `text` that contain `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line break, so callers can compare a result with a whole line. A last line
    // without a break is still read, and an empty `part` would match every line.
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST_F(AutoplayTest, ARunGoesFromTheMainScreenThroughItsLevelsAndTheScoreScreenHome) {
    launchToMainScreen();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // Read before the play, because each level entered takes a unit.
    const int energy = context->getEnergyCount();
    Bolo::AutoplayOptions options;
    // With end slot 3 the autoplay wins slots 1 and 2, then enters slot 3 and leaves it after one
    // action.
    options.seed = seedEndingTheFirstRunAt(3);
    Bolo::Autoplay autoplay(harness(), out, options);
    ASSERT_TRUE(autoplay.play()) << autoplay.problem() << "\n" << out.str();
    EXPECT_EQ(autoplay.runsDone(), 1);

    // Level lines read "run 1 slot 2 ...", while a run's summary starts "run 1: " and has no slot,
    // so the two searches in this test don't overlap. The space after the number keeps slot 1 from
    // matching slot 12.
    const std::vector<std::string> levels = linesWith(out.str(), " slot ");
    ASSERT_EQ(levels.size(), 3u) << out.str();
    EXPECT_NE(levels[0].find("run 1 slot 1 "), std::string::npos) << levels[0];
    EXPECT_NE(levels[1].find("run 1 slot 2 "), std::string::npos) << levels[1];
    EXPECT_NE(levels[1].find(": won, "), std::string::npos) << levels[1];
    EXPECT_NE(levels[2].find("run 1 slot 3 "), std::string::npos) << levels[2];
    EXPECT_NE(levels[2].find(": stopped after 1 action, "), std::string::npos) << levels[2];
    // Two levels won: the score the cup showed is the new best.
    const std::string best = std::to_string(context->getBestScore());
    // Checked apart, because the line expected below is built from this same value and would match
    // at a score of zero too.
    EXPECT_GT(context->getBestScore(), 0);
    // Comparing the whole list also shows that the run never waited for energy: a "run 1: waited"
    // line would be a second element here.
    EXPECT_EQ(linesWith(out.str(), "run 1: "),
              std::vector<std::string>{"run 1: score " + best + ", best " + best + ", rank " +
                                       std::to_string(context->getRank()) + " (" +
                                       context->getCurrentRankName() + ")"});
    // Three levels were entered, so three units are gone, the one for the level left unfinished
    // included.
    EXPECT_EQ(context->getEnergyCount(), energy - 3) << "one unit a level";
    EXPECT_EQ(context->getCurrentLevelNumber(), 0) << "the score screen ended the run";
    EXPECT_NE(screen<Bolo::MainScreen>(), nullptr);
}

// The parameter is the tutorial state that the player's profile starts with.
class AutoplayBossTest : public AutoplayTest, public ::testing::WithParamInterface<int> {};

// Past the first boss of a run, on a new player's profile (the cards' tutorial, its boxes and
// its merge) and on one past the tutorial (the free box, then the offer skipped).
TEST_P(AutoplayBossTest, ARunPastTheFirstBossOpensItsBoxesAndMergesTheTutorialsCards) {
    const int tutorial = GetParam();
    LaunchSettings settings;
    // Set in the profile before the launch, so the game starts with this state instead of being
    // switched to it later.
    settings.profile.tutorialState = tutorial;
    launchToMainScreen(settings);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // Only the growth of this count is compared, so the value the profile starts with does not
    // matter.
    const int boxes = context->getMissionProgress(4);
    Bolo::AutoplayOptions options;
    // 12 is the highest slot that can be drawn, so the run has to win eleven levels before it
    // ends.
    options.seed = seedEndingTheFirstRunAt(12);
    Bolo::Autoplay autoplay(harness(), out, options);
    ASSERT_TRUE(autoplay.play()) << autoplay.problem() << "\n" << out.str();
    EXPECT_EQ(linesWith(out.str(), " slot ").size(), 12u) << out.str();
    // Both profiles end here: the one that starts at 0 has gone through the tutorial, and the one
    // that starts at 14 has stayed.
    EXPECT_EQ(context->getTutorialState(), 14);
    if (tutorial == 0) {
        // The expected collection is a single card of type 1 at level 2. The whole vector is
        // compared, so a card left over from the merge would fail the test.
        Bolo::Card merged = Bolo::Card::createWithType(1);
        merged.setCardLevel(2);
        EXPECT_EQ(context->getCollectedCardsVector(), std::vector<Bolo::Card>{merged});
        EXPECT_EQ(context->getMissionProgress(4), boxes + 2);
    } else {
        EXPECT_EQ(context->getMissionProgress(4), boxes + 1) << "the extra box is skipped";
    }
}

INSTANTIATE_TEST_SUITE_P(TutorialStates, AutoplayBossTest, ::testing::Values(0, 14));

TEST_F(AutoplayTest, WithoutEnergyTheRunWaitsForAUnitBeforeItsFirstLevel) {
    launchToMainScreen();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // With no energy left, the run cannot pay for its first level until the timer has given back a
    // unit, which takes 90 s.
    context->setEnergyCount(0, true);
    context->setOneEnergyTime(90);
    context->startRestoreEnergyTimer();
    Bolo::AutoplayOptions options;
    // End slot 1 makes the run a single level, so exactly one unit is needed and the count is back
    // at 0 afterwards.
    options.seed = seedEndingTheFirstRunAt(1);
    Bolo::Autoplay autoplay(harness(), out, options);
    ASSERT_TRUE(autoplay.play()) << autoplay.problem() << "\n" << out.str();
    const std::vector<std::string> waits = linesWith(out.str(), "waited");
    ASSERT_EQ(waits.size(), 1u) << out.str();
    // rfind with position 0 looks at the start of the line only, so this is a prefix test. The
    // seconds that follow are left open.
    EXPECT_EQ(waits[0].rfind("run 1: waited ", 0), 0u) << waits[0];
    EXPECT_EQ(linesWith(out.str(), " slot ").size(), 1u) << out.str();
    EXPECT_EQ(context->getEnergyCount(), 0) << "the unit it waited for went into the level";
}

TEST_F(AutoplayTest, AScreenWithNoWayOnStopsItAfterSixtySimulatedSeconds) {
    launchToMainScreen();
    strand();
    Bolo::Autoplay autoplay(harness(), out, {});
    EXPECT_FALSE(autoplay.play());
    EXPECT_EQ(autoplay.problem(),
              "StrandedScreen showed for 60.00 s (simulated) with no way on that the autoplay "
              "knows");
    // The tolerance of 0.2 s is twelve frames at 60 a second.
    EXPECT_NEAR(autoplay.simulatedSeconds(), 60.0, 0.2);
    EXPECT_EQ(autoplay.runsDone(), 0);
}

TEST_F(AutoplayTest, OutOfEnergyItClosesTheRefillOfferAndWaitsForAUnit) {
    launchToMainScreen();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The popup goes on this scene, so once it is closed the stranded screen is all that is left.
    eng::Scene* scene = strand();
    context->setEnergyCount(0, true);
    context->setOneEnergyTime(90);
    context->startRestoreEnergyTimer();
    Bolo::RestoreEnergyPopup* popup = Bolo::RestoreEnergyPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->show(scene, true);

    Bolo::AutoplayOptions options;
    // Far shorter than the wait for a unit: if the wait counted as being stuck, the autoplay would
    // give up after 5 s and the energy would still be 0.
    options.stuckSeconds = 5.0;
    Bolo::Autoplay autoplay(harness(), out, options);
    EXPECT_FALSE(autoplay.play());
    // The unit stays unspent, because no level can be entered from the stranded screen.
    EXPECT_EQ(context->getEnergyCount(), 1);
    // The wait comes out just under the full 90 s, so only its whole seconds are compared.
    EXPECT_NE(out.str().find("run 1: waited 89."), std::string::npos) << out.str();
    // The wait was a way on: only the stranded screen after it stops the autoplay.
    EXPECT_EQ(autoplay.problem(),
              "StrandedScreen showed for 5.00 s (simulated) with no way on that the autoplay "
              "knows");
    // A wait of at least 89 s and then 5 s on the stranded screen make more than 94 s.
    EXPECT_GT(autoplay.simulatedSeconds(), 90.0);
}

TEST_F(AutoplayTest, ALevelThatNoSolverKnowsStopsItNamingTheSlotAndLevel) {
    launchToMainScreen();
    // A level that no solver knows, first in a run of its own.
    const std::string name = "ProbeLevel";
    // Registered before the run that names it is set up, so the factory can make the level when
    // its slot is entered.
    Bolo::GameContext::shared()->getLevelFactory().addCreator(
        name, [] { return ScenarioTestLevel::create(); });
    // Declared at the test's own scope, so the directory outlasts the play.
    const test_common::TemporaryDirectory run;
    playFixedRun(run, {{name, {1}}, {"BossSumo", {}, 3}});
    // Counted from 0 here, while the autoplay's messages count from 1, hence the `slot + 1` below.
    const int slot = 0;
    ASSERT_NE(Bolo::enterLevelAtSlot(harness(), slot), nullptr);

    Bolo::AutoplayOptions options;
    // The end slot must lie beyond this level: at its end slot the autoplay leaves a level without
    // having to win it.
    options.seed = seedEndingTheFirstRunAt(12);
    Bolo::Autoplay autoplay(harness(), out, options);
    EXPECT_FALSE(autoplay.play());
    EXPECT_EQ(autoplay.problem(), "run 1 slot " + std::to_string(slot + 1) + " " + name +
                                      ": no solver knows the level");
}

TEST_F(AutoplayTest, ALevelItsSolverCannotWinStopsItWithTheSolversWord) {
    launchToMainScreen();
    // The slots keep the real levels' names, so a solver is still found by name, but the level on
    // stage is a test level.
    ScenarioTestLevel::standInForEveryLevel();
    Bolo::GameContext* context = Bolo::GameContext::shared();
    context->randomizeLevels();
    // The first slot whose level has a solver, played by a test level the solver cannot read.
    int slot = -1;
    std::string name;
    // The names need not come in slot order, so the lowest slot is kept: slots 7, -1 and 4 would
    // give 7, then 7 again, then 4. A negative slot means that the run does not play the level.
    for (const std::string& solved : Bolo::levelsWithSolvers()) {
        const int at = Bolo::slotPlaying(solved);
        if (at >= 0 && (slot < 0 || at < slot)) {
            slot = at;
            name = solved;
        }
    }
    ASSERT_GE(slot, 0);
    // Index 11 is slot 12, the end slot, where the autoplay would stop by itself and no solver
    // would have to win.
    ASSERT_LT(slot, 11);
    ASSERT_NE(Bolo::enterLevelAtSlot(harness(), slot), nullptr);

    Bolo::AutoplayOptions options;
    options.seed = seedEndingTheFirstRunAt(12);
    Bolo::Autoplay autoplay(harness(), out, options);
    EXPECT_FALSE(autoplay.play());
    const std::string expected = "run 1 slot " + std::to_string(slot + 1) + " " + name +
                                 ": the solver did not win it: after 0 actions: ";
    // Only the start is fixed, since the solver's own words follow it. substr gives the whole text
    // if it is shorter than `expected`, so a short message fails the comparison instead of
    // throwing.
    EXPECT_EQ(autoplay.problem().substr(0, expected.size()), expected) << autoplay.problem();
    EXPECT_GT(autoplay.problem().size(), expected.size()) << "and what the solver found";
}

}  // namespace
}  // namespace scenario
