// The slide level: a frog swiped along its row or column eats its own fruit when that fruit is
// the first piece in the way, and wobbles otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/DoubleVindletSolver.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/SlideTheFrogSolver.h"
#include "levels/LevelSlideTheFrog.h"
#include "levels/SlideGridSprite.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/GridFixture.h"
#include "support/ShellScenario.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::SlideTheFrogSolver;

// Drives the slide level with simulated touches and checks what becomes of the grid, the sounds,
// the clock and the mission count. The swipe tests enter the level with rows of their own, wait
// until the pieces have settled, touch a piece at its world centre and let game time pass before
// they look. The fixture's helpers read the entered level through level_, so enter comes first,
// then settledGrid, then piece. Sounds add up during a test, so clearSounds marks where counting
// starts. Text rows are written top row first, while grid rows count up from the bottom.
constexpr const char* kLevel = "SlideTheFrog";
// A fruit's tag is its frog's tag plus 8: purple 1 eats grapes 9, yellow 3 eats lemon 11.
constexpr int kPurple = 1;
constexpr int kYellow = 3;
constexpr int kGrapes = 9;
constexpr int kLemon = 11;

// Purple in the middle row with grapes to its right beyond two empty cells and nothing to its
// left; its way up ends at a lemon, its way down at the yellow frog, whose own lemon lies
// behind the purple one.
const std::vector<std::string> kCrossing = {
    "0 11 0 0 0",
    "0 1 0 0 9",
    "0 3 0 0 0",
};

class SlideTheFrogLevelTest : public GridLevelScenario<Bolo::LevelSlideTheFrog> {
public:
    // Empty rows leave the shipped grids in place, and matches can then ask for a slot whose grids
    // fit the test. The result can be null, so callers assert on it before they use level_.
    Bolo::LevelSlideTheFrog* enter(
        const std::vector<std::string>& rows = {},
        const std::function<bool(const eng::ValueVector&)>& matches = {}) {
        return enterLevel(kLevel, rows, matches);
    }

    // A timeout after 5 s is recorded as a failure but does not end the test, because a helper
    // that returns a value cannot use ASSERT. The grid returned may then be null or still moving,
    // so callers check for null themselves.
    LL::GridNode* settledGrid() {
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [this] {
                // Fetched anew on each step, since the level may have no grid yet when the wait
                // begins.
                LL::GridNode* grid = level_->getGrid();
                return grid != nullptr && SlideTheFrogSolver::gridIsSettled(*grid);
            },
            5.0));
        return level_->getGrid();
    }

    // The piece with this tag, by its cell.
    Bolo::SlideGridSprite* piece(int tag) {
        // The grid is used without a null check, so settledGrid has to succeed first. The scan
        // runs from the bottom row up and from left to right; where a tag occurs twice, the lower
        // or more leftward piece is returned.
        LL::GridNode* grid = level_->getGrid();
        for (int row = 0; row < grid->getRows(); ++row) {
            for (int column = 0; column < grid->getColumns(); ++column) {
                // An empty cell gives null, which the cast passes on, so the test below skips it.
                auto* found = dynamic_cast<Bolo::SlideGridSprite*>(grid->nodeAt(row, column));
                if (found != nullptr && found->getTag() == tag) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Takes the effect's name without its extension: "wrong" counts entries equal to "wrong.ogg".
    int countOf(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect + ".ogg"));
    }
};

TEST_F(SlideTheFrogLevelTest, TheSolverWinsTheShippedGridsAndTheResultIsStored) {
    // At least two grids are asked for, so that the run also crosses from one grid to the next.
    ASSERT_NE(enter({}, [](const eng::ValueVector& grids) { return grids.size() >= 2; }), nullptr);
    clearSounds();
    const int grids = level_->getGridsCount();
    ASSERT_EQ(level_->getGridsCounterBar()->getColumns(), grids);

    const Bolo::SolveResult result = SlideTheFrogSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    // The index counts from 1 for the first grid, so after the last one it equals the number of
    // grids.
    EXPECT_EQ(level_->getGridIndex(), grids);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(),
              static_cast<std::size_t>(grids));
    // One solver action is one eaten fruit, so a wobble along the way would not raise this count
    // to match.
    EXPECT_EQ(countOf("frog_eat"), result.actions);
    expectWonAndLeaving();
}

TEST_F(SlideTheFrogLevelTest, PiecesStandCentredInTheirCellsFrogsInFront) {
    ASSERT_NE(enter(kCrossing), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->getRows(), 3);
    ASSERT_EQ(grid->getColumns(), 5);
    const eng::Size background = level_->getBgSprite()->getContentSize();
    EXPECT_EQ(grid->getContentSize(),
              eng::Size(background.width * 0.68f, background.height * 0.6f));
    const eng::Size& size = level_->getContentSize();
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.47f));
    // The grid must end below 0.87 of the level's height.
    EXPECT_LE(grid->getBoundingBox().getMaxY(), 0.87f * size.height);

    struct Expected {
        int tag, row, column;
        bool frog;
    };
    // The first text row of kCrossing is grid row 2, the top one. That puts the lemon at row 2,
    // purple and grapes at row 1, and yellow at row 0.
    for (const Expected& e : {Expected{kLemon, 2, 1, false}, Expected{kPurple, 1, 1, true},
                              Expected{kGrapes, 1, 4, false}, Expected{kYellow, 0, 1, true}}) {
        auto* found = dynamic_cast<Bolo::SlideGridSprite*>(grid->nodeAt(e.row, e.column));
        ASSERT_NE(found, nullptr) << e.tag;
        EXPECT_EQ(found->getTag(), e.tag);
        EXPECT_EQ(found->getIsFrog(), e.frog);
        EXPECT_EQ(found->getLocalZOrder(), e.frog ? 2 : 1);
        // The anchor {0.5, 0.5} asks for the middle of the cell. It is turned into world space
        // because at() also answers world positions.
        const eng::Vec2 centre =
            grid->convertToWorldSpace(grid->positionAt(e.row, e.column, {0.5f, 0.5f}));
        EXPECT_LT(at(found).distance(centre), 0.01f) << e.tag;
        // The touch area is a fifth larger than the picture, centred on it.
        const eng::Node* area = found->getboundingBoxNode();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getContentSize(), found->getContentSize() * 1.2f);
        EXPECT_LT(at(area).distance(at(found)), 0.01f);
    }
    // Only the four pieces are children; the zeros in the text make no node.
    EXPECT_EQ(grid->getChildrenCount(), 4u);
}

// A swipe on the crossing grid: which frog, which way (points), and whether it eats.
struct SwipeCase {
    // The name becomes part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    int startTag;
    eng::Vec2 delta;
    bool eats;
    // Kept apart from eats because a touch may do neither: a tap, or a swipe that starts on a
    // fruit, is silent.
    bool wrong;
};

void PrintTo(const SwipeCase& swipe, std::ostream* out) {
    *out << swipe.name;
}

class SlideSwipes : public SlideTheFrogLevelTest,
                    public ::testing::WithParamInterface<SwipeCase> {};

// Points grow to the right and upwards, and the larger part of the delta decides the way: {40, 25}
// is right and eats the grapes, {25, 40} is up and meets the lemon.
const SwipeCase kSwipes[] = {
    {"RightOverEmptyCellsOntoItsFruitEats", kPurple, {40.0f, 0.0f}, true, false},
    {"LeftToTheEdgeWobbles", kPurple, {-40.0f, 0.0f}, false, true},
    {"UpOntoAnotherColoursFruitWobbles", kPurple, {0.0f, 40.0f}, false, true},
    {"DownIntoAnotherFrogWobbles", kPurple, {0.0f, -40.0f}, false, true},
    {"ItsFruitBehindAnotherFrogWobbles", kYellow, {0.0f, 40.0f}, false, true},
    {"DiagonalMostlyRightCountsAsRight", kPurple, {40.0f, 25.0f}, true, false},
    {"DiagonalMostlyUpCountsAsUp", kPurple, {25.0f, 40.0f}, false, true},
    // Moves under the threshold are no swipe, but the lift after them is.
    {"ASmallMoveCountsWhenTheFingerLifts", kPurple, {2.0f, 0.0f}, true, false},
    {"ATapWithoutMovingDoesNothing", kPurple, {0.0f, 0.0f}, false, false},
    {"AFruitIsNoHandle", kGrapes, {-40.0f, 0.0f}, false, false},
};

TEST_P(SlideSwipes, EatOnlyTheFirstPieceInTheWayWhenItIsTheFrogsFruit) {
    ASSERT_NE(enter(kCrossing), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    // Eating takes the fruit out of the grid. These references keep both sprites alive, so their
    // parent and position can still be read afterwards.
    const eng::RefPtr<Bolo::SlideGridSprite> start(piece(GetParam().startTag));
    const eng::RefPtr<Bolo::SlideGridSprite> grapes(piece(kGrapes));
    // Both centres are taken before the swipe, as the frog is later compared with where it stood
    // or with where the grapes were.
    const eng::Vec2 startCentre = at(start.get());
    const eng::Vec2 grapesCentre = at(grapes.get());
    const int missionBefore = context()->getMissionProgress(11);
    clearSounds();

    const SwipeCase& swipe = GetParam();
    // With no distance to cover, the case is played as a tap at the start point.
    if (swipe.delta == eng::Vec2(0.0f, 0.0f)) {
        harness().tap(startCentre);
    } else {
        harness().drag(1, startCentre, startCentre + swipe.delta, 3, 0.05);
    }
    // Long enough for the slide, whose fruit goes after 0.175 s, and for the wobble to run out.
    advance(0.6);

    // The grapes stand for any eaten fruit, since the cases that eat all start from the purple
    // frog. The cells (1, 4) and (1, 1) below rest on the same fact, so an eating case for another
    // frog would need its own cells.
    EXPECT_EQ(grapes->getParent() == nullptr, swipe.eats);
    if (swipe.eats) {
        EXPECT_EQ(grid->nodeAt(1, 4), start.get());
        EXPECT_EQ(grid->nodeAt(1, 1), nullptr);
        EXPECT_LT(at(start.get()).distance(grapesCentre), 0.5f);
    } else {
        // A refused swipe must leave the frog where it was, so the tolerance is much tighter than
        // after a slide.
        EXPECT_LT(at(start.get()).distance(startCentre), 0.01f);
        EXPECT_FLOAT_EQ(start->getScaleY(), 1.0f) << "the wobble is over";
    }
    EXPECT_EQ(countOf("frog_eat"), swipe.eats ? 1 : 0);
    EXPECT_EQ(countOf("slide_the_frog_swipe"), swipe.eats ? 1 : 0);
    EXPECT_EQ(countOf("wrong"), swipe.wrong ? 1 : 0);
    // Only a slide is a valid action: it starts the clock and counts for the mission.
    EXPECT_EQ(level_->getIsStrated(), swipe.eats);
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), swipe.eats);
    EXPECT_EQ(context()->getMissionProgress(11), missionBefore + (swipe.eats ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Swipes, SlideSwipes, ::testing::ValuesIn(kSwipes),
                         [](const ::testing::TestParamInfo<SwipeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SlideTheFrogLevelTest, AWrongWayWobblesOnceAndTheSameDragMaySucceedTheOtherWay) {
    ASSERT_NE(enter(kCrossing), nullptr);
    ASSERT_NE(settledGrid(), nullptr);
    const eng::RefPtr<Bolo::SlideGridSprite> frog(piece(kPurple));
    const eng::RefPtr<Bolo::SlideGridSprite> grapes(piece(kGrapes));
    const eng::Vec2 from = at(frog.get());
    clearSounds();

    harness().touchDown(1, from);
    // Purple has nothing on its left, so this move runs to the edge and starts the wobble at once,
    // before any step.
    harness().touchMove(1, from + eng::Vec2(-10.0f, 0.0f));
    EXPECT_TRUE(frog->getBusy());
    // More wrong moves in the same frame start no second wobble.
    harness().touchMove(1, from + eng::Vec2(-20.0f, 0.0f));
    step();
    EXPECT_FALSE(frog->getBusy());
    // One wobble may stretch the frog by about 0.08 at most here.
    EXPECT_LT(frog->getScaleY(), 1.0f + 1e-3f + 0.08f);
    // The frog is free again, yet the sound stays at one, because the finger has not been lifted
    // since the first wrong move.
    harness().touchMove(1, from + eng::Vec2(-30.0f, 0.0f));
    step();
    EXPECT_EQ(countOf("wrong"), 1) << "once per touch";
    EXPECT_EQ(grapes->getParent(), level_->getGrid());

    // The finger is still down, and a wrong way does not use up the touch: going right now eats
    // the grapes.
    harness().touchMove(1, from + eng::Vec2(40.0f, 0.0f));
    // The slide is done: more moves and the lift change nothing.
    harness().touchMove(1, from + eng::Vec2(-40.0f, 0.0f));
    harness().touchUp(1, from + eng::Vec2(-40.0f, 0.0f));
    advance(0.6);
    EXPECT_EQ(grapes->getParent(), nullptr);
    EXPECT_EQ(level_->getGrid()->nodeAt(1, 4), frog.get());
    EXPECT_EQ(countOf("frog_eat"), 1);

    // A new touch may play "wrong" again.
    harness().drag(1, at(frog.get()), at(frog.get()) + eng::Vec2(40.0f, 0.0f), 3, 0.05);
    // The frog now stands in the last column, so a swipe to the right meets the edge. One sound
    // comes from the first touch and one from this.
    EXPECT_EQ(countOf("wrong"), 2);
}

TEST_F(SlideTheFrogLevelTest, AFrogSwipedAgainWhileSlidingEndsExactlyOnItsNewCell) {
    // Two grapes ahead of the purple frog; the lemon keeps the grid in play.
    ASSERT_NE(enter({"1 0 9 0 9", "11 0 0 0 0"}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    const eng::RefPtr<Bolo::SlideGridSprite> frog(piece(kPurple));
    const eng::Vec2 from = at(frog.get());
    harness().drag(1, from, from + eng::Vec2(40.0f, 0.0f), 3, 0.05);
    advance(0.1);
    // The grid gives the frog its new cell while the sprite is still travelling, so the next swipe
    // is judged from column 2 and not from column 0.
    ASSERT_EQ(grid->nodeAt(1, 2), frog.get());
    const eng::Vec2 sliding = at(frog.get());
    ASSERT_GT(sliding.x, from.x) << "on its way";

    // The touch has to land on the sprite where it is now, not at the cell it is heading for.
    harness().drag(1, sliding, sliding + eng::Vec2(40.0f, 0.0f), 3, 0.05);
    advance(1.0);
    EXPECT_EQ(grid->nodeAt(1, 4), frog.get());
    const eng::Vec2 cell = grid->convertToWorldSpace(grid->positionAt(1, 4, {0.5f, 0.5f}));
    // Two slides that both moved the sprite, or a second one that started from the wrong place,
    // would leave it off the centre.
    EXPECT_LT(at(frog.get()).distance(cell), 0.01f);
    EXPECT_TRUE(SlideTheFrogSolver::gridIsSettled(*grid));
    EXPECT_EQ(countOf("frog_eat"), 2);
}

TEST_F(SlideTheFrogLevelTest, AGridOfOnlyFrogsIsDoneAsSoonAsItsLastFruitIsGone) {
    // One fruit: eating it leaves frogs only.
    ASSERT_NE(enter({"1 0 9", "3 0 0"}), nullptr);
    ASSERT_NE(settledGrid(), nullptr);
    // The number of grids is read from the level, as it decides whether the last fruit opens
    // another grid or ends the level.
    const int grids = level_->getGridsCount();
    const eng::RefPtr<Bolo::SlideGridSprite> grapes(piece(kGrapes));
    const eng::Vec2 from = at(piece(kPurple));
    clearSounds();
    // The yellow frog has no fruit left to eat, and must not keep the grid open.
    harness().drag(1, from, from + eng::Vec2(40.0f, 0.0f), 3, 0.05);
    // The fruit goes 0.175 s after the slide starts, and the grid box is ticked with it.
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 0u);
    // Stops at the step in which the fruit goes, so a tick that came later than the fruit's
    // removal would be noticed.
    Bolo::stepUntil(
        harness(), [&grapes] { return grapes->getParent() == nullptr; }, 1.0);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 1u);
    if (grids > 1) {
        EXPECT_EQ(level_->getGridIndex(), 2);
        EXPECT_EQ(countOf("new_grid"), 1);
        EXPECT_FALSE(level_->getIsFinished());
    } else {
        EXPECT_TRUE(level_->getIsFinished());
    }
}

TEST_F(SlideTheFrogLevelTest, AnUnknownTileIsAnInvisiblePieceInTheWay) {
    ASSERT_NE(enter({"1 20 9", "0 0 0"}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    // Tile 20 stands in the upper text row, which is grid row 1 here, between purple and its
    // grapes.
    auto* hidden = dynamic_cast<Bolo::SlideGridSprite*>(grid->nodeAt(1, 1));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(hidden->getIsFrog());
    const eng::RefPtr<Bolo::SlideGridSprite> grapes(piece(kGrapes));
    const eng::Vec2 from = at(piece(kPurple));
    clearSounds();
    harness().drag(1, from, from + eng::Vec2(40.0f, 0.0f), 3, 0.05);
    advance(0.6);
    // The piece cannot be seen but still counts as the first in the way, so purple wobbles and the
    // grapes stay.
    EXPECT_NE(grapes->getParent(), nullptr);
    EXPECT_EQ(countOf("wrong"), 1);
}

}  // namespace
}  // namespace scenario
