// The paint level: a touched frog takes the grid's other colour; a grid of one colour is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/PaintTheFrogSolver.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelPaintTheFrog.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/GridFixture.h"
#include "support/ShellScenario.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::PaintTheFrogSolver;

constexpr const char* kLevel = "PaintTheFrog";
constexpr int kPurple = 1;
constexpr int kPink = 2;
constexpr int kMission = 9;

class PaintTheFrogLevelTest : public GridLevelScenario<Bolo::LevelPaintTheFrog> {
public:
    Bolo::LevelPaintTheFrog* enter(
        const std::string& row = {},
        const std::function<bool(const eng::ValueVector&)>& matches = {}) {
        return enterLevel(kLevel,
                          row.empty() ? std::vector<std::string>{} : std::vector<std::string>{row},
                          matches);
    }

    // The frogs of the grid on screen once they stand at full size, left to right.
    std::vector<eng::Sprite*> frogs() {
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [this] {
                return level_->getGrid() != nullptr &&
                       PaintTheFrogSolver::gridIsReady(*level_->getGrid());
            },
            5.0));
        std::vector<eng::Sprite*> found;
        for (const auto& child : level_->getGrid()->getChildren()) {
            found.push_back(dynamic_cast<eng::Sprite*>(child.get()));
        }
        return found;
    }

    std::vector<int> tags(const std::vector<eng::Sprite*>& sprites) {
        std::vector<int> result;
        for (const eng::Sprite* sprite : sprites) {
            result.push_back(sprite->getTag());
        }
        return result;
    }

    int splats() {
        int count = 0;
        for (const std::string& effect : effectsPlayed()) {
            count += effect.rfind("paint_the_frog_splat_", 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(PaintTheFrogLevelTest, TheSolverWinsTheShippedGridsAndTheResultIsStored) {
    ASSERT_NE(enter(), nullptr);
    const int grids = level_->getGridsCount();
    ASSERT_GE(grids, 1);
    ASSERT_EQ(level_->getGridsCounterBar()->getColumns(), grids);
    const Bolo::SolveResult result = PaintTheFrogSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(level_->getGridIndex(), grids);
    EXPECT_EQ(ticks(), static_cast<std::size_t>(grids));
    expectWonAndLeaving();
}

TEST_F(PaintTheFrogLevelTest, TheFullestShippedGridFitsUnderTheTimeBar) {
    ASSERT_NE(enter({},
                    [](const eng::ValueVector& grids) {
                        return !grids.empty() && grids.front().asInt() == 3;
                    }),
              nullptr);
    frogs();
    LL::GridNode* grid = level_->getGrid();
    ASSERT_NE(grid, nullptr);
    const eng::Size& size = level_->getContentSize();
    EXPECT_EQ(grid->getContentSize(),
              eng::Size(80.0f * 1.2f * static_cast<float>(grid->getColumns()),
                        80.0f * 1.2f * static_cast<float>(grid->getRows())));
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.45f));
    EXPECT_GE(grid->getBoundingBox().getMinY(), 0.0f);
    EXPECT_LE(grid->getBoundingBox().getMaxY(), 0.87f * size.height);
    EXPECT_EQ(PaintTheFrogSolver::minorityFrogs(*grid).empty(), false);
}

// Fingers on the frogs of the row "1,1,2" (purple, purple, pink), all in one event.
struct PaintCase {
    const char* name;
    std::vector<int> touched;  // frog indices; -1 is a point between the frogs
    std::vector<int> after;
    bool done;
};

void PrintTo(const PaintCase& paintCase, std::ostream* out) {
    *out << paintCase.name;
}

class PaintTouches : public PaintTheFrogLevelTest,
                     public ::testing::WithParamInterface<PaintCase> {};

const PaintCase kPaintCases[] = {
    {"TheOddOneOutTakesTheOtherColourAndTheGridIsDone", {2}, {kPurple, kPurple, kPurple}, true},
    {"AFrogOfTheMajorityTakesTheOtherColour", {0}, {kPink, kPurple, kPink}, false},
    {"TwoFingersPaintTwoFrogs", {0, 1}, {kPink, kPink, kPink}, true},
    {"TwoFingersOnTwoColoursSwapThem", {1, 2}, {kPurple, kPink, kPurple}, false},
    {"AFingerBetweenFrogsPaintsNothing", {-1}, {kPurple, kPurple, kPink}, false},
};

TEST_P(PaintTouches, PaintExactlyTheTouchedFrogs) {
    ASSERT_NE(enter("1,1,0,2"), nullptr);
    const std::vector<eng::Sprite*> row = frogs();
    ASSERT_EQ(row.size(), 3u);
    const int missionBefore = context()->getMissionProgress(kMission);
    clearSounds();

    std::vector<eng::TouchPoint> fingers;
    for (int index : GetParam().touched) {
        const eng::Vec2 point =
            index < 0 ? (at(row[1]) + at(row[2])) * 0.5f : at(row[static_cast<std::size_t>(index)]);
        fingers.push_back({static_cast<int>(fingers.size()) + 1, point});
    }
    harness().touchesDown(fingers);
    harness().touchesUp(fingers);

    EXPECT_EQ(tags(row), GetParam().after);
    for (const eng::Sprite* frog : row) {
        const char* const frames[] = {"", "color_purple0001.png", "color_pink0001.png"};
        EXPECT_EQ(frog->getSpriteFrameName(), frames[frog->getTag()]);
        EXPECT_NE(frog->getActionByTag(100), nullptr) << "the idle loop of the new colour";
    }
    const bool painted = GetParam().touched.front() >= 0;
    EXPECT_EQ(splats(), painted ? static_cast<int>(GetParam().touched.size()) : 0);
    EXPECT_EQ(level_->getIsStrated(), painted);
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), painted);
    EXPECT_EQ(ticks(), GetParam().done ? 1u : 0u);
    EXPECT_EQ(context()->getMissionProgress(kMission), missionBefore + (GetParam().done ? 3 : 0));
}

INSTANTIATE_TEST_SUITE_P(Fingers, PaintTouches, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PaintTheFrogLevelTest, ASplashOfTheNewColourBurstsOverThePaintedFrog) {
    ASSERT_NE(enter("1,1,0,2"), nullptr);
    const std::vector<eng::Sprite*> row = frogs();
    ASSERT_EQ(row.size(), 3u);
    const eng::Vec2 where = level_->convertToNodeSpace(at(row[0]));
    harness().touchesDown({{1, at(row[0])}});
    const std::vector<eng::Sprite*> splashes =
        harness().findBySpriteFrame("paint_the_frogs_splash.png");
    ASSERT_EQ(splashes.size(), 1u);
    eng::Sprite* splash = splashes.front();
    EXPECT_EQ(splash->getParent(), level_);
    EXPECT_EQ(splash->getLocalZOrder(), Bolo::LevelPaintTheFrog::kSplashZ);
    EXPECT_EQ(splash->getColor(), level_->splashColorOf(kPink));
    EXPECT_EQ(level_->splashColorOf(kPink), (eng::Color3B{255, 131, 233}));
    EXPECT_LT(splash->getPosition().distance(where), 0.01f);
    EXPECT_FLOAT_EQ(splash->getScale(), 0.0f);
    harness().touchesUp({{1, at(row[0])}});
    // It grows for 0.2 s, fades for 0.1 s and goes.
    advance(0.35);
    EXPECT_TRUE(harness().findBySpriteFrame("paint_the_frogs_splash.png").empty());
}

TEST_F(PaintTheFrogLevelTest, TheNextGridFollowsATenthOfASecondLaterAndTakesNoPaintBefore) {
    ASSERT_NE(enter("1,2", [](const eng::ValueVector& grids) { return grids.size() >= 2; }),
              nullptr);
    const int grids = level_->getGridsCount();
    for (int done = 1; done <= grids; ++done) {
        const std::vector<eng::Sprite*> row = frogs();
        ASSERT_EQ(row.size(), 2u);
        clearSounds();
        harness().tap(at(row[1]));
        ASSERT_EQ(tags(row), (std::vector<int>{kPurple, kPurple}));
        EXPECT_EQ(ticks(), static_cast<std::size_t>(done));
        if (done == grids) {
            break;
        }
        // The done grid stays for a tenth of a second and keeps its colour when touched.
        harness().tap(at(row[0]));
        EXPECT_EQ(tags(row), (std::vector<int>{kPurple, kPurple}));
        EXPECT_EQ(splats(), 1);
        advance(0.05);
        EXPECT_EQ(level_->getGridIndex(), done);
        advance(0.1);
        EXPECT_EQ(level_->getGridIndex(), done + 1);
        EXPECT_FALSE(level_->getIsFinished());
    }
    EXPECT_TRUE(level_->getIsFinished());
    advance(0.45);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.1);
    finishTransition();
    EXPECT_NE(screen<Bolo::LoadingScreen>(), nullptr);
}

}  // namespace
}  // namespace scenario
