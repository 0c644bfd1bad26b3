// The port level and the mechanic and ninja bosses in kids mode: the bar fills up with the
// grids (bosses: hits) done instead of counting down, and a win writes no time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/nodes/ProgressTimer.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// The parameter is the level's name as the run lists it. It finds the slot, picks the solver and
// names the test.
class KidsModeLevels : public ShellScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(KidsModeLevels, AreWonWithTheBarFilledAndNoTimeWritten) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // A known value to compare with after the win: it must still read 30 then.
    context->setProgressTime(30.0f);
    const eng::ValueVector& kidsRun = context->levelsSequenceKidsMode();
    int slot = -1;
    // Stops at the first slot that plays the level. The slot stays at -1 when there is none, which
    // the assertion below reports.
    for (std::size_t k = 0; k < kidsRun.size() && slot < 0; ++k) {
        if (Bolo::GameContext::sequenceItemLevelName(kidsRun[k].asValueMap()) == GetParam()) {
            slot = static_cast<int>(k);
        }
    }
    ASSERT_GE(slot, 0) << GetParam() << " is not in the kids-mode run";
    Bolo::LevelScreen* level = Bolo::enterLevelAtSlot(harness(), slot);
    ASSERT_NE(level, nullptr);
    Bolo::TimeProgressBar* bar = level->getTimerBar();
    EXPECT_FLOAT_EQ(bar->getProgressTimer()->getPercentage(), 0.0f);

    const std::unique_ptr<Bolo::LevelSolver> solver = Bolo::solverForLevel(GetParam());
    ASSERT_NE(solver, nullptr);
    const Bolo::SolveResult result = solver->solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_FALSE(bar->getIsRunning());
    // The bar has stopped running by now but may still be moving to its final value, so its
    // percentage is read a little later and with a tolerance.
    advance(0.45);
    EXPECT_NEAR(bar->getProgressTimer()->getPercentage(), 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(context->getProgressTime(), 30.0f);
    // The number of the normal run stays at its start, as a win in kids mode does not move it.
    EXPECT_EQ(context->getCurrentLevelNumber(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, KidsModeLevels,
                         ::testing::Values("Port", "BossMechanic", "BossNinja"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // The level name becomes the end of the test's name, which works
                             // because these names consist of letters alone.
                             return std::string(param.param);
                         });

}  // namespace
}  // namespace scenario
