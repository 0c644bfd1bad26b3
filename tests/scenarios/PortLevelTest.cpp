// The port level: the bag of the front fruit's kind takes it, fruit after fruit, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/PortSolver.h"
#include "engine/nodes/Sprite.h"
#include "levels/FruitBag.h"
#include "levels/LevelPort.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/LevelResult.h"
#include "support/ShellScenario.h"
#include "support/ShippedFiles.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::FruitBag;
using Bolo::LevelPort;
using Bolo::PortSolver;

constexpr const char* kLevel = "Port";

struct GridLayer {
    // Top row first, as in the file.
    std::string tiles;
    // Empty: the layer has no "fruitsCount".
    std::string fruitsCount;
};

// A 2 x 2 grid file whose every layer stands in each of the groups 1 to 3, so that any slot
// plays them.
std::string gridFile(const std::vector<GridLayer>& layers) {
    // The tileset starts at id 1, so the numbers in the tiles are the kinds of fruit themselves (a
    // 4 in the text becomes a bag tagged 4) and 0 leaves the cell empty.
    std::string text =
        "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"2\" height=\"2\" "
        "tilewidth=\"32\" tileheight=\"32\">\n"
        " <tileset firstgid=\"1\" name=\"bags\" tilewidth=\"32\" tileheight=\"32\"/>\n";
    // Each layer is written once per group: two layers give six layer elements, two for each
    // groupId.
    for (int group = 1; group <= 3; ++group) {
        for (const GridLayer& layer : layers) {
            text += " <layer name=\"g" + std::to_string(group) +
                    "\" width=\"2\" height=\"2\">\n  <properties><property name=\"groupId\" "
                    "type=\"int\" value=\"" +
                    std::to_string(group) + "\"/>";
            // The property is left out altogether when the string is empty, which lets a test tell
            // a missing count from a count of "0".
            if (!layer.fruitsCount.empty()) {
                text += "<property name=\"fruitsCount\" type=\"int\" value=\"" + layer.fruitsCount +
                        "\"/>";
            }
            text +=
                "</properties>\n  <data encoding=\"csv\">" + layer.tiles + "</data>\n </layer>\n";
        }
    }
    return text + "</map>\n";
}

// Tests call enter() first, since every helper below reads level_, and then settle() before they
// measure positions or touch a bag. The helpers look the fruits and bags up afresh on each call,
// so their answers follow the level as fruits are delivered.
class PortLevelTest : public ShellScenario {
protected:
    // Enters the first slot of the run that plays the port level with at least `minGrids`
    // grids; with `layers`, every grid is one of them.
    LevelPort* enter(std::size_t minGrids = 1, const std::vector<GridLayer>& layers = {},
                     float progressTime = 60.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        if (!layers.empty()) {
            // The grids file has to be replaced before the level is entered below, because the
            // level is built from it.
            shipInstead(directory_, LevelPort::kGridsFile, gridFile(layers));
        }
        // A slot qualifies when its item in the run lists at least minGrids grids. With layers
        // given, the slot still decides how many grids are played, and the replaced file decides
        // what is in them.
        slot_ = Bolo::slotPlaying(kLevel, [minGrids](const eng::ValueMap& item) {
            return Bolo::GameContext::sequenceItemGrids(item).size() >= minGrids;
        });
        // A negative slot means that none matched. The failure is recorded with ADD_FAILURE
        // because gtest's ASSERT macros cannot be used in a function that returns a value; the
        // null result then stops the caller at its own ASSERT_NE.
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run plays the port level with " << minGrids
                          << " grids";
            return nullptr;
        }
        // The cast gives null when something other than the port level comes up, which the
        // callers' ASSERT_NE catches as well.
        level_ = dynamic_cast<LevelPort*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // Waits until the front fruit and the bags stand still.
    void settle() {
        // Watches the first fruit and the first bag only, for at most 5 s. Running out of time is
        // recorded as a failure, but the test goes on. An empty column never counts as settled, so
        // do not call this after the last fruit of the last grid.
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [this] {
                const auto fruits = PortSolver::columnFruits(*level_);
                const auto bags = PortSolver::bags(*level_);
                return !fruits.empty() && fruits.front()->getNumberOfRunningActions() == 0 &&
                       !bags.empty() && bags.front()->getNumberOfRunningActions() == 0;
            },
            5.0));
    }

    eng::Sprite* front() {
        const auto fruits = PortSolver::columnFruits(*level_);
        return fruits.empty() ? nullptr : fruits.front();
    }
    // Needs a fruit in the column, as front() is dereferenced unchecked here and in wrongBag().
    FruitBag* rightBag() { return PortSolver::bagOfKind(*level_, front()->getTag()); }
    // Returns the first bag of another kind, or null when every bag matches the front fruit, so
    // the grid needs at least two kinds.
    FruitBag* wrongBag() {
        for (FruitBag* bag : PortSolver::bags(*level_)) {
            if (bag->getTag() != front()->getTag()) {
                return bag;
            }
        }
        return nullptr;
    }
    static eng::Vec2 at(const eng::Node* node) { return eng::testing::Harness::worldCentre(node); }

    // Searches everything in the list of effects, so call clearSounds() first when earlier sounds
    // must not count.
    bool played(const std::string& effect) const {
        const std::vector<std::string> effects = effectsPlayed();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    test_common::TemporaryDirectory directory_;
    int slot_ = -1;
    LevelPort* level_ = nullptr;
};

TEST_F(PortLevelTest, TheSolverWinsEveryGridAndTheResultIsStored) {
    // Cleared before entering, not after: the first grid plays new_grid.ogg too, and the count
    // below expects one for each grid.
    clearSounds();
    ASSERT_NE(enter(2), nullptr);
    const int gridsCount = level_->getGridsCount();
    ASSERT_NE(level_->getGridsCounterBar(), nullptr);
    EXPECT_EQ(level_->getGridsCounterBar()->getColumns(), gridsCount);
    // Progress is compared as a difference, so whatever the player's profile already holds does
    // not matter.
    const int missionBefore = context()->getMissionProgress(LevelPort::kFruitMissionType);

    const Bolo::SolveResult result = PortSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_TRUE(level_->getIsFinished());
    EXPECT_EQ(level_->getGridIndex(), gridsCount);
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "new_grid.ogg"), gridsCount);
    // Every action of the solver is one delivered fruit, so the number of actions must equal the
    // correct sounds here and the mission's gain below. A single wrong touch would show up in the
    // count of wrong.ogg.
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "port_correct.ogg"), result.actions);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "wrong.ogg"), 0);
    EXPECT_EQ(context()->getMissionProgress(LevelPort::kFruitMissionType),
              missionBefore + result.actions);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(),
              static_cast<std::size_t>(gridsCount));

    expectWonResult(*level_, slot_, 0.0f, 60.0f);
    // The solver saw the last fruit land, 0.2 s after the touch; the next screen follows
    // half a second after the touch.
    EXPECT_EQ(nextScreenAfter(harness(), 0.2, 0.15), "SelectLevelScreenWithDone");
}

TEST_F(PortLevelTest, BagsStandInTheirCellsWithTheFrogOnTheOuterSide) {
    ASSERT_NE(enter(1, {{"1,3,\n4,5", "4"}}), nullptr);
    settle();
    LL::GridNode* grid = level_->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getLocalZOrder(), LevelPort::kGridZ);
    const eng::Size& size = level_->getContentSize();
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.35f));
    // 750 by 600 for the 2 x 2 grid, which makes each cell 375 wide and 300 high.
    EXPECT_EQ(grid->getContentSize(), eng::Size(150.0f * 2.5f * 2.0f, 150.0f * 2.0f * 2.0f));

    // Layer row 0 is the top row: grapes top left, banana top right, orange and apple below.
    const int expected[2][2] = {{4, 5}, {1, 3}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Grid rows count from the bottom while the file lists the top row first: nodeAt(0, 0)
            // is the bag from the second line of the text, kind 4, and nodeAt(1, 0) is kind 1.
            auto* bag = dynamic_cast<FruitBag*>(grid->nodeAt(row, column));
            ASSERT_NE(bag, nullptr) << row << "," << column;
            EXPECT_EQ(bag->getTag(), expected[row][column]);
            EXPECT_EQ(bag->getIsLeft(), column == 0);
            auto* frog = dynamic_cast<eng::Sprite*>(bag->getFrogNode());
            ASSERT_NE(frog, nullptr);
            const eng::Size& picture = bag->getBagNode()->getContentSize();
            // The frog is mirrored in the right column only, and stands at the bag picture's left
            // edge in the left column or a tenth of a width past its right edge in the right one.
            EXPECT_EQ(frog->isFlippedX(), column != 0);
            EXPECT_EQ(frog->getPosition(),
                      eng::Vec2(column == 0 ? 0.0f : 1.1f * picture.width, 0.85f * picture.height));
            // Every bag and frog is on the screen, under the time bar.
            for (const eng::Node* part : {bag->getBagNode(), bag->getFrogNode()}) {
                const eng::Rect box = part->getBoundingBox();
                // A bounding box is given in the parent's coordinates, so its corners go from the
                // bag to the world and from there into the level, where they can be compared with
                // the screen's size.
                const eng::Vec2 low = level_->convertToNodeSpace(
                    bag->convertToWorldSpace(eng::Vec2(box.getMinX(), box.getMinY())));
                const eng::Vec2 high = level_->convertToNodeSpace(
                    bag->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY())));
                EXPECT_GE(low.x, 0.0f);
                EXPECT_LE(high.x, size.width);
                // Lets a part reach up to 2 units below the bottom edge.
                EXPECT_GE(low.y, -2.0f);
                EXPECT_LE(high.y, 0.87f * size.height);
            }
        }
    }
}

TEST_F(PortLevelTest, OnlySixFruitsOfTheColumnShowAndTheFourthIsAlwaysThere) {
    ASSERT_NE(enter(1, {{"1,3,\n0,0", "8"}}), nullptr);
    settle();
    std::vector<eng::Sprite*> column = PortSolver::columnFruits(*level_);
    ASSERT_EQ(column.size(), 8u);
    const eng::Vec2 base = level_->getGrid()->getPosition();
    // These four values replay the column's layout from the front fruit upwards; each turn of the
    // loop checks one fruit and then moves them on to the next.
    float y = base.y;
    float spacing = 0.73f * 80.0f;
    float scale = 1.0f;
    float step = 0.2f;
    for (std::size_t k = 0; k < column.size(); ++k) {
        // The fifth fruit sits 6.4 lower and the sixth 16 lower than the plain spacing gives. The
        // drop is kept out of y, so it does not carry over to the fruits behind.
        const float lowered = k == 4 ? 0.08f * 80.0f : (k == 5 ? 0.2f * 80.0f : 0.0f);
        EXPECT_EQ(column[k]->isVisible(), k < 6) << k;
        EXPECT_NEAR(column[k]->getPositionX(), base.x, 1e-3f) << k;
        EXPECT_NEAR(column[k]->getPositionY(), y - lowered, 1e-3f) << k;
        EXPECT_NEAR(column[k]->getScale(), scale, 1e-3f) << k;
        // The gaps and the scale steps both shrink. Gaps: 58.4, then 47.888, so fruit 1 stands
        // 58.4 above the base and fruit 2 stands 106.288 above it. Scales: 1, 0.8, 0.62, 0.458.
        y += spacing;
        scale -= step;
        spacing *= 0.82f;
        step *= 0.9f;
    }
    EXPECT_EQ(level_->getCurrentFruit(), column.front());

    // Seven answers leave one fruit of the eight. An eighth would empty the column, and the checks
    // below read its front.
    for (int answer = 1; answer <= 7; ++answer) {
        harness().tap(rightBag()->getBagNode());
        settle();
        // Fetched again after each answer, as the delivered fruit is no longer part of the column.
        column = PortSolver::columnFruits(*level_);
        ASSERT_EQ(column.size(), static_cast<std::size_t>(8 - answer));
        EXPECT_NEAR(column.front()->getPositionY(), base.y, 1e-3f) << "after " << answer;
        EXPECT_NEAR(column.front()->getScale(), 1.0f, 1e-3f);
        const auto shown = std::count_if(column.begin(), column.end(),
                                         [](const eng::Node* fruit) { return fruit->isVisible(); });
        EXPECT_LE(shown, 6);
        // With fewer than four fruits left, all of them must show: after the sixth answer that
        // means both of the remaining two.
        for (std::size_t k = 0; k < std::min<std::size_t>(4, column.size()); ++k) {
            EXPECT_TRUE(column[k]->isVisible()) << "fruit " << k << " after " << answer;
        }
    }
}

TEST_F(PortLevelTest, NoThreeEqualFruitsFollowEachOther) {
    // Two kinds of bag and long columns: repeats are drawn often.
    ASSERT_NE(enter(1, {{"1,0,\n0,3", "60"}}), nullptr);
    settle();
    std::vector<int> kinds;
    for (const eng::Sprite* fruit : PortSolver::columnFruits(*level_)) {
        kinds.push_back(fruit->getTag());
    }
    ASSERT_EQ(kinds.size(), 60u);
    // Counts neighbours of one kind: 1,1,3,3 gives two pairs, while 1,1,1 already fails the check
    // at index 2.
    int pairs = 0;
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        pairs += kinds[k] == kinds[k - 1] ? 1 : 0;
        if (k >= 2) {
            EXPECT_FALSE(kinds[k] == kinds[k - 1] && kinds[k] == kinds[k - 2]) << "at " << k;
        }
    }
    // Without a pair, strict alternation would pass the loop as well; this shows that two in a row
    // do occur and only the third is refused.
    EXPECT_GT(pairs, 0) << "one repeat at a time is allowed";
}

// What a touch does, given the front fruit's bag and another one.
struct TouchCase {
    // Becomes part of the test's name through the generator below, so it must be unique in the
    // table and hold only characters gtest accepts there.
    const char* name;
    // The point to touch, in the world.
    std::function<eng::Vec2(FruitBag& right, FruitBag& wrong)> where;
    // "right", "wrong" or "" (nothing happens).
    std::string outcome;
};

// Found by gtest through the argument's namespace, so a failing case is reported by its name
// instead of by its raw bytes.
void PrintTo(const TouchCase& touchCase, std::ostream* out) {
    *out << touchCase.name;
}

// The fixture already derives from a gtest class, so only the parameter interface is added here,
// not TestWithParam.
class PortTouches : public PortLevelTest, public ::testing::WithParamInterface<TouchCase> {};

// The points are functions, not coordinates, because which bag is right depends on the fruit that
// was dealt and is known only once the level runs.
const TouchCase kTouchCases[] = {
    {"TheRightBagTakesTheFruit",
     [](FruitBag& right, FruitBag&) {
         return eng::testing::Harness::worldCentre(right.getBagNode());
     },
     "right"},
    {"TheRightBagsFrogTakesItToo",
     [](FruitBag& right, FruitBag&) {
         return eng::testing::Harness::worldCentre(right.getFrogNode());
     },
     "right"},
    {"AnotherBagShakesTheFruit",
     [](FruitBag&, FruitBag& wrong) {
         return eng::testing::Harness::worldCentre(wrong.getBagNode());
     },
     "wrong"},
    {"AnotherBagsFrogShakesItToo",
     [](FruitBag&, FruitBag& wrong) {
         return eng::testing::Harness::worldCentre(wrong.getFrogNode());
     },
     "wrong"},
    {"TheFruitItselfIsNoBag", [](FruitBag&, FruitBag&) { return eng::Vec2(-1.0f, -1.0f); }, ""},
    {"TheQuayBetweenTheBagsIsNoBag",
     [](FruitBag& right, FruitBag& wrong) {
         // Halfway between the centres of the two bags, where neither should answer.
         return (eng::testing::Harness::worldCentre(right.getBagNode()) +
                 eng::testing::Harness::worldCentre(wrong.getBagNode())) *
                0.5f;
     },
     ""},
};

TEST_P(PortTouches, DecideTheFruitsWay) {
    // Grapes and banana on the top row, apple below left; the column's kinds vary.
    ASSERT_NE(enter(1, {{"1,3,\n5,0", "6"}}), nullptr);
    settle();
    eng::Sprite* fruit = front();
    ASSERT_NE(fruit, nullptr);
    // A delivered fruit is taken out of the level within the test. This reference keeps it alive
    // for the checks of its tag and parent that follow.
    const eng::RefPtr<eng::Sprite> keep(fruit);
    const int kind = fruit->getTag();
    FruitBag* right = rightBag();
    FruitBag* wrong = wrongBag();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(wrong, nullptr);
    eng::Vec2 point = GetParam().where(*right, *wrong);
    // The point functions receive only the two bags, so (-1, -1) stands for "the front fruit" and
    // is swapped for its centre here.
    if (point == eng::Vec2(-1.0f, -1.0f)) {
        point = at(fruit);
    }
    const int missionBefore = context()->getMissionProgress(LevelPort::kFruitMissionType);
    const eng::Vec2 rest = fruit->getPosition();
    // Drops the sounds of entering the level, so that only those of the tap are looked at.
    clearSounds();

    harness().tap(point);
    const std::string& outcome = GetParam().outcome;
    // Checked before any frame runs: a wrong bag locks the level at once, while a delivery leaves
    // it open for the next touch.
    EXPECT_EQ(level_->getLocked(), outcome == "wrong");
    // The tag changes within the touch itself, before the fruit has reached its bag. For the other
    // outcomes it must keep its kind.
    EXPECT_EQ(fruit->getTag(), outcome == "right" ? LevelPort::kDeliveredTag : kind);
    EXPECT_EQ(level_->getCurrentFruit() == fruit, outcome != "right");
    // Long enough for either ending: a delivered fruit lands after 0.2 s, and the shake is over by
    // 0.25 s.
    advance(0.3);
    EXPECT_EQ(fruit->getParent() == nullptr, outcome == "right");
    EXPECT_EQ(played("port_correct.ogg"), outcome == "right");
    EXPECT_EQ(played("wrong.ogg"), outcome == "wrong");
    // Only a delivered fruit is a valid action: it starts the clock and counts for the mission.
    EXPECT_EQ(level_->getIsStrated(), outcome == "right");
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), outcome == "right");
    EXPECT_EQ(context()->getMissionProgress(LevelPort::kFruitMissionType),
              missionBefore + (outcome == "right" ? 1 : 0));
    if (outcome != "right") {
        EXPECT_FALSE(level_->getLocked());
        EXPECT_EQ(fruit->getPosition(), rest) << "the shake ends where it began";
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, PortTouches, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(PortLevelTest, AWrongBagBlocksEveryTouchForTheShake) {
    ASSERT_NE(enter(1, {{"1,3,\n5,0", "6"}}), nullptr);
    settle();
    eng::Sprite* fruit = front();
    // Looked up before the shake and used again after it; it stays the right bag because a wrong
    // touch leaves the same fruit in front.
    FruitBag* right = rightBag();
    harness().tap(wrongBag()->getBagNode());
    EXPECT_TRUE(level_->getLocked());
    // At 0.15 s the shake still runs and the touch is dropped, not kept for later. Another 0.1 s
    // brings it to 0.25 s, when the lock is gone and the same touch counts.
    advance(0.15);
    harness().tap(right->getBagNode());
    EXPECT_EQ(level_->getCurrentFruit(), fruit) << "a touch during the shake is ignored";
    EXPECT_FALSE(level_->getIsStrated());
    advance(0.1);
    EXPECT_FALSE(level_->getLocked());
    harness().tap(right->getBagNode());
    EXPECT_NE(level_->getCurrentFruit(), fruit);
    EXPECT_TRUE(level_->getIsStrated());
}

TEST_F(PortLevelTest, AQuickSecondTouchGoesToTheNextFruit) {
    ASSERT_NE(enter(1, {{"1,3,\n4,5", "6"}}), nullptr);
    settle();
    eng::Sprite* first = front();
    harness().tap(rightBag()->getBagNode());
    // The next fruit is at the front at once, while the column still moves up.
    eng::Sprite* second = level_->getCurrentFruit();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // There is no settle() in between. The bag is found by the second fruit's own kind, since it
    // may or may not be the bag that took the first.
    harness().tap(PortSolver::bagOfKind(*level_, second->getTag())->getBagNode());
    EXPECT_EQ(second->getTag(), LevelPort::kDeliveredTag);
}

// Grids the data checker refuses still end: nothing waits for ever.
struct FaultyGrid {
    const char* name;
    // Used for every group in the file, so every grid of the level is faulty in the same way.
    GridLayer layer;
    // Fruits per grid; 0: the grid is skipped.
    int fruitsPerGrid;
};

void PrintTo(const FaultyGrid& faulty, std::ostream* out) {
    *out << faulty.name;
}

class PortFaultyGrids : public PortLevelTest, public ::testing::WithParamInterface<FaultyGrid> {};

// A grid with one kind of bag cannot avoid three equal fruits in a row, yet all five must be
// dealt. A missing count and a count of 0 both come down to a single fruit.
const FaultyGrid kFaultyGrids[] = {
    {"OneKindForFiveFruitsDealsThemAll", {"4,0,\n0,4", "5"}, 5},
    {"NoFruitsCountDealsOne", {"1,0,\n0,3", ""}, 1},
    {"FruitsCountZeroDealsOne", {"1,0,\n0,3", "0"}, 1},
    {"NoBagSkipsTheGrid", {"0,0,\n0,0", "3"}, 0},
};

TEST_P(PortFaultyGrids, StillEnd) {
    // At least two grids, so the test also covers the step from one faulty grid to the next. The
    // time of 30 differs from the default 60, which makes it recognisable at the end.
    ASSERT_NE(enter(2, {GetParam().layer}, 30.0f), nullptr);
    const int grids = level_->getGridsCount();
    // This case must not reach the solver, as a grid without bags has no fruit to deliver.
    if (GetParam().fruitsPerGrid == 0) {
        // Nothing to play: the level leaves for the run without a result.
        advance(0.6);
        finishTransition();
        Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDone");
        // Leaving without a result changes neither the progress time nor the place in the run:
        // still 30, and still the slot that was entered.
        EXPECT_FLOAT_EQ(context()->getProgressTime(), 30.0f);
        EXPECT_EQ(context()->getCurrentLevelNumber(), slot_);
        return;
    }
    const Bolo::SolveResult result = PortSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_TRUE(level_->getIsFinished());
    // The total proves that no grid was cut short or skipped: two grids of five fruits take ten
    // actions, two grids of one fruit take two.
    EXPECT_EQ(result.actions, grids * GetParam().fruitsPerGrid);
}

INSTANTIATE_TEST_SUITE_P(Grids, PortFaultyGrids, ::testing::ValuesIn(kFaultyGrids),
                         [](const ::testing::TestParamInfo<FaultyGrid>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace scenario
