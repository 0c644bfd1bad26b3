// The surf level: swipe the frog from cell to cell onto every toy, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/SurfTheFrogSolver.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelSurfTheFrog.h"
#include "levels/SurfGridSprite.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::LevelSurfTheFrog;
using Bolo::SurfGridSprite;
using Bolo::SurfTheFrogSolver;

// Both the slot search and the entry below go by this name, so every test here runs in the real
// sequence of levels and not in a level built by hand.
constexpr const char* kLevel = "SurfTheFrog";

// Turns a sequence item into its toy counts, one number for each grid in playing order: an item of
// {3, 2} stands for a grid of three toys, then one of two.
std::vector<int> gridsOf(const eng::ValueMap& item) {
    std::vector<int> grids;
    for (const eng::Value& grid : Bolo::GameContext::sequenceItemGrids(item)) {
        grids.push_back(grid.asInt());
    }
    return grids;
}

class SurfTheFrogLevelTest : public ShellScenario {
protected:
    // Enters the first slot of the run that plays the level with grids that satisfy `matches`.
    LevelSurfTheFrog* enter(const std::function<bool(const std::vector<int>&)>& matches,
                            float progressTime = 60.0f) {
        launchToMainScreen();
        // The time goes in before the level is entered. The win test relies on it when it expects
        // the bar to end above 0 and below these 60.
        context()->setProgressTime(progressTime);
        // The slot is kept in the fixture, because tests read the same sequence item again later
        // to learn how many toys its grids hold.
        slot_ = Bolo::slotPlaying(
            kLevel, [&matches](const eng::ValueMap& item) { return matches(gridsOf(item)); });
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run plays the level with such grids";
            return nullptr;
        }
        // The cast gives null when the slot opens some other screen. settle() dereferences level_,
        // so it is skipped then, and the caller's ASSERT_NE on the returned pointer ends the test.
        level_ = dynamic_cast<LevelSurfTheFrog*>(Bolo::enterLevelAtSlot(harness(), slot_));
        if (level_ != nullptr) {
            settle();
        }
        return level_;
    }

    // A slot of several grids, its first of three toys.
    LevelSurfTheFrog* enterWithThreeToysFirst() {
        // The second grid matters too: with only one, collecting the three toys would finish the
        // level instead of moving on to another grid.
        return enter(
            [](const std::vector<int>& grids) { return grids.size() >= 2 && grids.front() == 3; });
    }

    // Steps frames until the solver reports the level at rest, or gives up at the limit of 5.0. A
    // timeout is recorded as a failure but does not stop the test. Needs a level_ that is not
    // null.
    void settle() {
        EXPECT_TRUE(Bolo::stepUntil(
            harness(), [this] { return SurfTheFrogSolver::isSettled(harness(), *level_); }, 5.0));
    }

    SurfGridSprite* frog() { return SurfTheFrogSolver::frog(harness(), *level_); }
    // The vector is a snapshot. A toy collected afterwards is missing from the next call, and a
    // pointer from the old list should only be used further if a RefPtr holds the toy.
    std::vector<SurfGridSprite*> toys() { return SurfTheFrogSolver::toys(harness(), *level_); }

    bool toyAt(int row, int column) {
        for (const SurfGridSprite* toy : toys()) {
            if (toy->getRow() == row && toy->getColumn() == column) {
                return true;
            }
        }
        return false;
    }

    // Swipes one cell's way and waits for the frog to land.
    void swipe(int rowStep, int columnStep) {
        // The frog's cell is read again by whoever swipes next, so the helper returns only after
        // settle(); otherwise the next gap would be worked out in the middle of a ride.
        SurfTheFrogSolver::swipe(harness(), *frog(), rowStep, columnStep);
        settle();
    }

    // Rides to the cell, along the row first; toys on the way are collected.
    void rideTo(int row, int column) {
        // The field has 3 rows and 4 columns, so the longest ride is 3 + 2 = 5 swipes; eight
        // passes leave some to spare and still end the loop if the frog is stuck. From row 0,
        // column 0 to row 2, column 3 it goes right three times, then up twice.
        for (int guard = 0; guard < 8; ++guard) {
            const int columnGap = column - frog()->getColumn();
            const int rowGap = row - frog()->getRow();
            if (columnGap == 0 && rowGap == 0) {
                return;
            }
            if (columnGap != 0) {
                swipe(0, columnGap > 0 ? 1 : -1);
            } else {
                swipe(rowGap > 0 ? 1 : -1, 0);
            }
        }
        ADD_FAILURE() << "the frog did not reach row " << row << ", column " << column;
    }

    // Down, a move, up: one touch.
    void touch(const std::vector<eng::Vec2>& offsets) {
        // Every offset is measured from this start point and not from the move before it, so {10,
        // 2} followed by {40, 5} is one swipe that grows to the right. An empty list lifts the
        // finger where it went down, which makes a tap.
        const eng::Vec2 start = eng::testing::Harness::worldCentre(frog());
        const int finger = harness().freeFinger();
        harness().touchDown(finger, start);
        // A frame passes after the touch down and after each move, so the level meets them one by
        // one.
        step();
        for (const eng::Vec2& offset : offsets) {
            harness().touchMove(finger, start + offset);
            step();
        }
        harness().touchUp(finger, start + (offsets.empty() ? eng::Vec2() : offsets.back()));
        // A fixed wait instead of settle(), as a touch may well cause no ride at all.
        advance(0.6);
    }

    // Compares whole file names over all effects recorded so far, so a test calls clearSounds() at
    // the point from which it wants to count.
    int count(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    int slot_ = -1;
    LevelSurfTheFrog* level_ = nullptr;
};

TEST_F(SurfTheFrogLevelTest, TheSolverWinsEveryGridAndTheResultIsStored) {
    // Cleared before the entry, since the sound of the first grid is part of the count expected
    // below: one for each grid.
    clearSounds();
    ASSERT_NE(enter([](const std::vector<int>& grids) { return grids.size() >= 2; }), nullptr);
    const int grids = level_->getGridsCount();
    ASSERT_NE(level_->getGridsCounterBar(), nullptr);
    EXPECT_EQ(level_->getGridsCounterBar()->getColumns(), grids);
    int toysInAll = 0;
    for (int toys : gridsOf(context()->levelSequenceItemAtNumber(slot_))) {
        toysInAll += toys;
    }
    // Only the difference is checked later, so it does not matter what progress the mission had
    // before.
    const int missionBefore = context()->getMissionProgress(LevelSurfTheFrog::kToyMissionType);

    const Bolo::SolveResult result = SurfTheFrogSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    // A swipe moves the frog one cell and a cell holds one toy, so each toy costs at least one
    // action; the cells crossed on the way add more.
    EXPECT_GE(result.actions, toysInAll);
    // Grids are numbered from 1, so after the last one the index equals the count.
    EXPECT_EQ(level_->getGridIndex(), grids);
    EXPECT_EQ(count("new_grid.ogg"), grids);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), static_cast<size_t>(grids));
    EXPECT_EQ(context()->getMissionProgress(LevelSurfTheFrog::kToyMissionType),
              missionBefore + toysInAll);
    EXPECT_FALSE(level_->getInputEnabled());

    const float left = level_->getTimerBar()->getCurrentTimePosition();
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, 60.0f);
    // The time left on the bar is handed back to the context as the new progress time, within
    // float rounding.
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);

    // The next screen comes half a second after the frog landed on the last toy.
    advance(0.4);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.15);
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDone");
}

TEST_F(SurfTheFrogLevelTest, TheFieldIsDrawnInPerspective) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    LL::GridNode* grid = level_->getGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(level_->getBgSprite(), nullptr);
    const eng::Size& background = level_->getBgSprite()->getContentSize();
    EXPECT_EQ(grid->getParent(), level_->getBgSprite());
    EXPECT_EQ(grid->getLocalZOrder(), LevelSurfTheFrog::kFieldZ);
    EXPECT_EQ(grid->getRows(), 3);
    EXPECT_EQ(grid->getColumns(), 4);
    // Size and place are shares of the background: one of 1000 by 1000 would give a field of 700
    // by 430 at (500, 445).
    EXPECT_EQ(grid->getContentSize(),
              eng::Size(background.width * 0.7f, background.height * 0.43f));
    EXPECT_EQ(grid->getPosition(), eng::Vec2(background.width * 0.5f, background.height * 0.445f));

    SurfGridSprite* rider = frog();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->getParent(), grid);
    EXPECT_EQ(rider->getLocalZOrder(), LevelSurfTheFrog::kFrogZ);
    EXPECT_FLOAT_EQ(rider->getScale(), LevelSurfTheFrog::rowScale(rider->getRow()));
    for (const char* name : {"blink_anim", "water_anim_1", "water_anim_2"}) {
        EXPECT_NE(rider->getChildByName(name), nullptr) << name;
    }

    // A grid of three toys: three kinds, none on the frog's cell or next to it, each leaning
    // to the middle by its row.
    const std::vector<SurfGridSprite*> scattered = toys();
    ASSERT_EQ(scattered.size(), 3u);
    // A set drops duplicates, so its size equals the number of toys only if no two share a sprite
    // frame.
    std::set<std::string> kinds;
    for (const SurfGridSprite* toy : scattered) {
        kinds.insert(toy->getSpriteFrameName());
        // Distance is counted in swipes, rows plus columns. With the frog at row 1, column 1, a
        // toy at row 1, column 2 is at distance 1 and fails, while row 2, column 2 is at 2 and
        // passes.
        EXPECT_GT(std::abs(toy->getRow() - rider->getRow()) +
                      std::abs(toy->getColumn() - rider->getColumn()),
                  1)
            << "a toy at row " << toy->getRow() << ", column " << toy->getColumn();
        EXPECT_EQ(grid->nodeAt(toy->getRow(), toy->getColumn()), toy);
        EXPECT_EQ(toy->getLocalZOrder(), LevelSurfTheFrog::kToyZ);
        EXPECT_FLOAT_EQ(toy->getScale(), LevelSurfTheFrog::rowScale(toy->getRow()));
        // Columns 0 and 1 lean one way, 2 and 3 the other, and the outer columns lean three times
        // as much. Row 2, column 0 gives 0.5 - 2 * 0.24 = 0.02; an anchor near the left edge sets
        // the picture to the right, towards the middle. In row 0 the anchor stays at 0.5.
        const float side = toy->getColumn() <= 1 ? -1.0f : 1.0f;
        const bool outer = toy->getColumn() == 0 || toy->getColumn() == 3;
        EXPECT_FLOAT_EQ(toy->getAnchorPoint().x,
                        0.5f + static_cast<float>(toy->getRow()) * side * (outer ? 0.24f : 0.08f));
    }
    EXPECT_EQ(kinds.size(), 3u);
}

// The sideways shift of the frog in each cell, as a share of the frog's width.
struct ShiftCase {
    int row;
    int column;
    float share;
};
// Positive shares go right, so the left columns are positive and the right ones mirror them. The
// outer columns gain 0.16 with each row, from 0 in front to 0.32 in row 2.
constexpr ShiftCase kShifts[] = {
    {0, 0, 0.0f},   {0, 3, 0.0f},   {1, 0, 0.16f}, {1, 1, 0.06f},
    {1, 2, -0.06f}, {1, 3, -0.16f}, {2, 0, 0.32f}, {2, 3, -0.32f},
};

TEST_F(SurfTheFrogLevelTest, TheFrogLeansToTheMiddleInTheBackRows) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    const float width = frog()->getContentSize().width;
    for (const ShiftCase& shift : kShifts) {
        // The call returns only an offset; the touch test below adds it to the centre of the cell
        // to get the frog's place.
        const eng::Vec2 offset = level_->calcalutePositionForFrog(shift.row, shift.column);
        EXPECT_NEAR(offset.x, shift.share * width, 1e-3f)
            << "row " << shift.row << ", column " << shift.column;
        EXPECT_EQ(offset.y, 0.0f);
    }
}

// One touch near the frog and where the frog then is, relative to where it was.
struct TouchCase {
    // Becomes part of the gtest test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // Offsets from the point of the touch down, as touch() takes them; empty for a tap.
    std::vector<eng::Vec2> moves;
    // Rows count upwards from the front, so a swipe up is +1.
    int rowStep;
    int columnStep;
};

class SurfTheFrogTouches : public SurfTheFrogLevelTest,
                           public ::testing::WithParamInterface<TouchCase> {};

// The first move long enough decides the whole touch. {30, -20} goes right because 30 is more than
// 20. {2, 1} is about 2.24 long and stays below the threshold. After {10, 0} has sent the frog
// right, {10, 40} and {-40, 0} in the same touch are ignored.
const TouchCase kTouchCases[] = {
    {"Right", {{10, 2}, {40, 5}}, 0, 1},
    {"Left", {{-10, 2}, {-40, 5}}, 0, -1},
    {"Up", {{2, 10}, {5, 40}}, 1, 0},
    {"Down", {{2, -10}, {5, -40}}, -1, 0},
    {"DiagonalGoesTheLongerWay", {{30, -20}}, 0, 1},
    {"TapDoesNotMove", {}, 0, 0},
    {"TrembleBelowTwoAndAHalfPoints", {{1, 1}, {-1, 1}}, 0, 0},
    {"ReleasedTremblingIsNoSwipe", {{2, 1}}, 0, 0},
    {"OnlyTheFirstMoveOfATouchCounts", {{10, 0}, {10, 40}, {-40, 0}}, 0, 1},
};

TEST_P(SurfTheFrogTouches, MoveTheFrogOneCellAtMost) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    // From a cell in the middle row and an inner column, every way is open.
    rideTo(1, 1);
    SurfGridSprite* rider = frog();
    const int row = rider->getRow();
    const int column = rider->getColumn();
    // The ride to the cell may already have started the level, or the frog may have stood there
    // from the beginning without any swipe. The flag is therefore noted here and expected to stay
    // set once it is.
    const bool started = level_->getIsStrated();
    // The ride before made swim sounds of its own, which must not count.
    clearSounds();

    touch(GetParam().moves);
    settle();

    EXPECT_EQ(rider->getRow(), row + GetParam().rowStep);
    EXPECT_EQ(rider->getColumn(), column + GetParam().columnStep);
    const bool moved = GetParam().rowStep != 0 || GetParam().columnStep != 0;
    // A ride plays one of two swim sounds and the test does not know which, so the sum is
    // compared.
    EXPECT_EQ(count("frog-swim1.ogg") + count("frog-swim2.ogg"), moved ? 1 : 0);
    EXPECT_EQ(level_->getIsStrated(), started || moved);
    EXPECT_FLOAT_EQ(rider->getScale(), LevelSurfTheFrog::rowScale(rider->getRow()));
    // The centre of the cell plus the lean of its row and column.
    const eng::Vec2 expected =
        level_->getGrid()->positionAt(rider->getRow(), rider->getColumn(), eng::Vec2(0.5f, 0.5f)) +
        level_->calcalutePositionForFrog(rider->getRow(), rider->getColumn());
    // The frog rides the waves around its place.
    EXPECT_NEAR(rider->getPositionX(), expected.x, 0.01f);
    EXPECT_NEAR(rider->getPositionY(), expected.y, 0.05f * rider->getContentSize().height);
}

// Each row of the table runs as a test of its own, in a fresh fixture, with the row's name at the
// end of the test name.
INSTANTIATE_TEST_SUITE_P(Swipes, SurfTheFrogTouches, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SurfTheFrogLevelTest, TapsNeitherMoveTheFrogNorStartTheBar) {
    // No rideTo() here: a single swipe would start the level and its bar, and the last two checks
    // would mean nothing.
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    SurfGridSprite* rider = frog();
    const int row = rider->getRow();
    const int column = rider->getColumn();
    for (int tap = 0; tap < 3; ++tap) {
        touch({});
    }
    EXPECT_EQ(rider->getRow(), row);
    EXPECT_EQ(rider->getColumn(), column);
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_FALSE(level_->getTimerBar()->getIsRunning());
}

TEST_F(SurfTheFrogLevelTest, ASwipeOffTheFieldDoesNothingAndTheSameTouchCannotTryAgain) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    // The front left corner closes two ways at once, left and down, so both refusals can be tried
    // from one cell.
    rideTo(0, 0);
    SurfGridSprite* rider = frog();
    clearSounds();

    // Left from the left edge, then right in the same touch.
    touch({{-20, 0}, {40, 0}});
    EXPECT_EQ(rider->getColumn(), 0);
    // Down from the front row.
    touch({{0, -20}});
    EXPECT_EQ(rider->getRow(), 0);
    EXPECT_EQ(count("frog-swim1.ogg") + count("frog-swim2.ogg"), 0);

    // The next touch may swipe again.
    touch({{20, 0}});
    EXPECT_EQ(rider->getColumn(), 1);
    EXPECT_EQ(rider->getRow(), 0);
}

TEST_F(SurfTheFrogLevelTest, RidingToTheBackRowShrinksTheFrog) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    rideTo(0, 1);
    EXPECT_FLOAT_EQ(frog()->getScale(), 1.0f);
    // The column stays the same, so the smaller scale can only come from the two rows gained.
    rideTo(2, 1);
    EXPECT_FLOAT_EQ(frog()->getScale(), 0.74f);
}

TEST_F(SurfTheFrogLevelTest, LandingOnAToyCollectsItWithASplash) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    SurfGridSprite* rider = frog();
    std::vector<SurfGridSprite*> before = toys();
    ASSERT_FALSE(before.empty());
    // The reference keeps the toy alive after the level lets go of it, so that getParent() can
    // still be asked below.
    const eng::RefPtr<SurfGridSprite> target(before.front());
    // Next to the toy, then onto it.
    const int row = target->getRow();
    const int column = target->getColumn();
    // The side the frog comes from, so that the ride there does not cross the toy.
    const int frogColumn = rider->getColumn();
    // The result stays on the field. A frog further left means the toy's column is at least 1, so
    // column - 1 exists; a frog further right means it is at most 2, so column + 1 exists. In the
    // toy's own column the left side is taken, except at column 0, where it is column 1.
    const int besideColumn =
        frogColumn < column || (frogColumn == column && column > 0) ? column - 1 : column + 1;
    rideTo(row, besideColumn);
    ASSERT_NE(target->getParent(), nullptr);
    // Counted after the ride, since the frog may have collected other toys on its way.
    const int toysBefore = static_cast<int>(toys().size());
    const int missionBefore = context()->getMissionProgress(LevelSurfTheFrog::kToyMissionType);
    clearSounds();

    // The solver's swipe is used directly: the fixture's swipe() would also settle, and by then
    // the short splash could be over.
    SurfTheFrogSolver::swipe(harness(), *rider, 0, column > besideColumn ? 1 : -1);
    EXPECT_EQ(target->getParent(), nullptr) << "the toy leaves the field at once";
    EXPECT_EQ(level_->getGrid()->nodeAt(row, column), nullptr);
    // The splash is the same class as the frog and the toys and is known by being neither.
    const auto isSplash = [](const SurfGridSprite& sprite) {
        return !sprite.getIsFrog() && !sprite.getIsToy();
    };
    const std::vector<SurfGridSprite*> splashes = harness().findAllWhere<SurfGridSprite>(isSplash);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes.front()->getParent(), level_->getGrid());
    EXPECT_EQ(splashes.front()->getPosition(),
              level_->getGrid()->positionAt(row, column, eng::Vec2(0.5f, 0.5f)));
    // Half as large again as a toy of that row: 1.5 in the front row, 1.5 * 0.74 = 1.11 in the
    // back row.
    EXPECT_FLOAT_EQ(splashes.front()->getScale(), 1.5f * LevelSurfTheFrog::rowScale(row));
    advance(0.2);
    EXPECT_EQ(count("toy1.ogg") + count("toy2.ogg") + count("toy3.ogg") + count("toy4.ogg"), 1);
    EXPECT_EQ(context()->getMissionProgress(LevelSurfTheFrog::kToyMissionType), missionBefore + 1);
    EXPECT_EQ(static_cast<int>(toys().size()), toysBefore - 1);
    // The splash plays once and goes.
    advance(0.5);
    EXPECT_TRUE(harness().findAllWhere<SurfGridSprite>(isSplash).empty());
}

TEST_F(SurfTheFrogLevelTest, TheFrogAndTheFieldStayFromOneGridToTheNext) {
    ASSERT_NE(enterWithThreeToysFirst(), nullptr);
    LL::GridNode* grid = level_->getGrid();
    // Holding the frog keeps its address from being used again, so equal pointers later really
    // mean the same frog.
    const eng::RefPtr<SurfGridSprite> rider(frog());
    SurfTheFrogSolver solver;
    std::string problem;
    // One action at a time, so the loop stops as soon as the second grid begins; solve() would
    // play the level to its end. The second condition keeps it from running on if the level
    // finishes instead.
    while (level_->getGridIndex() == 1 && !level_->getIsFinished()) {
        ASSERT_TRUE(solver.playOneAction(harness(), *level_, {}, problem)) << problem;
    }
    ASSERT_EQ(level_->getGridIndex(), 2);
    settle();
    EXPECT_EQ(level_->getGrid(), grid);
    EXPECT_EQ(frog(), rider.get());
    EXPECT_EQ(harness()
                  .findAllWhere<SurfGridSprite>(
                      [](const SurfGridSprite& sprite) { return sprite.getIsFrog(); })
                  .size(),
              1u);
    const std::vector<int> grids = gridsOf(context()->levelSequenceItemAtNumber(slot_));
    // The number of toys is kept between one and four: an entry of 0 would still give one toy, an
    // entry of 6 four.
    EXPECT_EQ(static_cast<int>(toys().size()), std::clamp(grids[1], 1, 4));
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 1u);
    for (const SurfGridSprite* toy : toys()) {
        // The free cells around the frog are measured from where it landed on the last toy, as it
        // is not moved for the new grid.
        EXPECT_GT(std::abs(toy->getRow() - rider->getRow()) +
                      std::abs(toy->getColumn() - rider->getColumn()),
                  1);
    }
}

}  // namespace
}  // namespace scenario
