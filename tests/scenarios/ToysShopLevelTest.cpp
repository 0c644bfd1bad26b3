// The toy shop: tap the toys the three boxes want, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/ToysShopSolver.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelToysShop.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/FixedRun.h"
#include "support/ShellScenario.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::LevelToysShop;
using Bolo::ToysShopSolver;

// Index of the mission that the tap cases read before and after: a valid action must raise it by
// one, and the other taps must leave it alone.
constexpr int kToyMission = 17;

// level_ is null until enter() has run, and restingToys(), wanted(), unwanted() and boxes()
// dereference it unchecked. The tests therefore assert the result of enter() before they use these
// helpers.
class ToysShopLevelTest : public ShellScenario {
public:
    // Enters a run whose first slot is the toy shop with these difficulties.
    LevelToysShop* enter(const std::vector<int>& grids, float progressTime = 60.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        // A boss closes the run, so that the toy shop's slot is not repeated as its tail.
        playFixedRun(directory_, {{"ToysShop", grids}, {"BossSumo", {}, 3}});
        // The cast gives null when slot 0 opens some other level, so the ASSERT_NE around enter()
        // in the tests catches a wrong level as well as a failed entry.
        level_ = dynamic_cast<LevelToysShop*>(Bolo::enterLevelAtSlot(harness(), 0));
        return level_;
    }

    // Waits until the grid's toys have popped in and answers them.
    std::vector<eng::Sprite*> restingToys() {
        // This has to be an EXPECT, as gtest's ASSERT macros return without a value and do not
        // compile in a function that answers something.
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [this] {
                const LL::GridNode* grid = level_->getToysGrid();
                // The null test comes first because the solver takes the grid by reference. Three
                // open boxes are asked for as well as toys: a grid of four toys whose boxes are
                // all filled still has one left over, so toys alone would not mark a fresh grid.
                return grid != nullptr && !ToysShopSolver::restingToys(*grid).empty() &&
                       ToysShopSolver::openBoxes(harness(), *level_).size() == 3;
            },
            5.0));
        return ToysShopSolver::restingToys(*level_->getToysGrid());
    }

    // The solver is asked afresh on each call, and its answer changes as boxes close. A test that
    // needs the same toy twice has to keep the pointer.
    eng::Sprite* wanted() { return ToysShopSolver::wantedToy(harness(), *level_); }
    eng::Sprite* unwanted() { return ToysShopSolver::unwantedToy(harness(), *level_); }

    // Whole file names are compared, so an effect that comes in numbered variants has to be
    // counted under each number and summed.
    int count(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    // The order is left, centre, right, and the pointers are passed on unchecked, even when one is
    // null.
    std::vector<eng::Sprite*> boxes() const {
        return {level_->getLeftBox(), level_->getCenterBox(), level_->getRightBox()};
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // Handed to playFixedRun() in enter(). As a member it outlives that call and lasts as long as
    // the test does.
    test_common::TemporaryDirectory directory_;
    LevelToysShop* level_ = nullptr;
};

TEST_F(ToysShopLevelTest, TheSolverWinsTwoGridsAndTheResultIsStored) {
    // Cleared before the level is entered and not after, so that the sound of the first grid is
    // part of the count below.
    clearSounds();
    ASSERT_NE(enter({1, 3}), nullptr);
    ASSERT_NE(level_->getGridsCounterBar(), nullptr);
    // One column per grid of the slot: the list {1, 3} makes two.
    EXPECT_EQ(level_->getGridsCounterBar()->getColumns(), 2);

    const Bolo::SolveResult result = ToysShopSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 6) << "three toys per grid";
    // The index is 1 while the first grid is played and turns 2 with that grid's last toy. It is
    // not zero-based, so 2 here means the second of two grids.
    EXPECT_EQ(level_->getGridIndex(), 2);
    EXPECT_EQ(count("new_grid.ogg"), 2);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 2u);

    expectWinStoredAndRunGoesOn(harness(), *level_, 60.0f, 1, LevelToysShop::kFinishDelay);
}

// Per difficulty: the first toy id and how many toys the grid shows.
struct DifficultyCase {
    int difficulty;
    // Lowest tag a toy may have. The test allows nine tags from here, so a first toy of 2 means
    // tags 2 to 10.
    int firstToy;
    int toysShown;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DifficultyCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const DifficultyCase& c, std::ostream* out) {
    *out << "difficulty " << c.difficulty;
}

class ToysShopDifficulty : public ToysShopLevelTest,
                           public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(ToysShopDifficulty, TheGridShowsItsToysAndThreeRightTapsEndIt) {
    const DifficultyCase& c = GetParam();
    // The difficulty is given twice so that a second grid follows, which lets the index move from
    // 1 to 2 when the first one ends.
    ASSERT_NE(enter({c.difficulty, c.difficulty}), nullptr);
    const std::vector<eng::Sprite*> toys = restingToys();
    ASSERT_EQ(static_cast<int>(toys.size()), c.toysShown);
    std::set<int> ids;
    for (const eng::Sprite* toy : toys) {
        EXPECT_GE(toy->getTag(), c.firstToy);
        EXPECT_LE(toy->getTag(), c.firstToy + 8);
        const LL::GridNode* grid = level_->getToysGrid();
        const int row = grid->rowAtPosition(toy->getPosition());
        const int column = grid->columnAtPosition(toy->getPosition());
        // Turning the position into a cell and the cell back into its node must lead to the same
        // toy. The position check that follows is exact, which works because restingToys() has
        // waited for the toys to settle.
        EXPECT_EQ(grid->nodeAt(row, column), toy);
        EXPECT_EQ(toy->getPosition(), grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f)));
        ids.insert(toy->getTag());
    }
    // The set drops duplicates, so its size equals the number of toys shown only if no tag occurs
    // twice.
    EXPECT_EQ(static_cast<int>(ids.size()), c.toysShown) << "every toy differs";

    // Each box wants a toy of the grid, no two the same, and shows its picture.
    std::set<int> wantedIds;
    for (const eng::Sprite* box : boxes()) {
        ASSERT_NE(box, nullptr);
        // A box's tag is the id of the toy it wants. A box with tag 5 has to match a toy with tag
        // 5 and show toys_shop_box_5.png.
        EXPECT_EQ(ids.count(box->getTag()), 1u);
        wantedIds.insert(box->getTag());
        // Fatal on purpose: front() on an empty child list would be undefined.
        ASSERT_EQ(box->getChildrenCount(), 1u);
        const auto* picture = dynamic_cast<const eng::Sprite*>(box->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSpriteFrameName(),
                  "toys_shop_box_" + std::to_string(box->getTag()) + ".png");
    }
    EXPECT_EQ(wantedIds.size(), 3u);

    // On the shelf: the centre box at the middle, the others 1.2 box widths aside.
    const eng::Size& size = level_->getContentSize();
    const float width = level_->getCenterBox()->getContentSize().width;
    EXPECT_EQ(level_->getCenterBox()->getPosition(),
              eng::Vec2(size.width * 0.5f, size.height * 0.595f));
    // For a box 100 wide the side centres lie 120 from the middle, which leaves a gap of 20
    // between neighbours. A tolerance is used here because the offset is computed in floats.
    EXPECT_NEAR(level_->getLeftBox()->getPositionX(), size.width * 0.5f - 1.2f * width, 1e-3f);
    EXPECT_NEAR(level_->getRightBox()->getPositionX(), size.width * 0.5f + 1.2f * width, 1e-3f);

    for (int tap = 1; tap <= 3; ++tap) {
        advance(0.3);
        // Looked up again for each tap, since the previous one closed a box and took its toy away.
        eng::Sprite* toy = wanted();
        ASSERT_NE(toy, nullptr);
        harness().tap(toy);
        advance(0.1);
        // The expected index runs 1, 1, 2: the third tap itself moves the level on, within the 0.1
        // s just advanced.
        EXPECT_EQ(level_->getGridIndex(), tap < 3 ? 1 : 2) << "after tap " << tap;
    }
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, ToysShopDifficulty,
                         ::testing::Values(DifficultyCase{1, 1, 4}, DifficultyCase{2, 2, 5},
                                           DifficultyCase{3, 3, 7}),
                         [](const ::testing::TestParamInfo<DifficultyCase>& param) {
                             // The suffix becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must differ from case to case.
                             return "Difficulty" + std::to_string(param.param.difficulty);
                         });

TEST_F(ToysShopLevelTest, TheFirstGridShowsFourToysAndTheSecondSeven) {
    ASSERT_NE(enter({1, 3}), nullptr);
    EXPECT_EQ(restingToys().size(), 4u);
    for (int tap = 0; tap < 3; ++tap) {
        harness().tap(wanted());
        advance(0.1);
    }
    // restingToys() waits again here, this time for the second grid with its three newly opened
    // boxes.
    EXPECT_EQ(restingToys().size(), 7u);
}

// What the finger does on a fresh grid; answers whether it was one valid action.
struct TapCase {
    // Doubles as the test's name suffix, so it must be unique and a valid identifier part, without
    // spaces or dashes.
    const char* name;
    // The lambdas are not members of the fixture, which is why its helpers and level_ have to be
    // public.
    std::function<bool(ToysShopLevelTest&, eng::testing::Harness&)> play;
};

class ToysShopTaps : public ToysShopLevelTest, public ::testing::WithParamInterface<TapCase> {};

// Each entry becomes a test of its own. The bool it returns picks which of the two sets of numbers
// OnlyAWantedToyCounts expects.
const TapCase kTapCases[] = {
    {"AWantedToyGoesIntoItsBox",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         h.tap(t.wanted());
         return true;
     }},
    {"AToyNoBoxWantsCountsNothing",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         h.tap(t.unwanted());
         return false;
     }},
    {"ATapBesideTheToysCountsNothing",
     [](ToysShopLevelTest&, eng::testing::Harness& h) {
         h.tap(eng::Vec2(5.0f, 5.0f));
         return false;
     }},
    {"ATapOnABoxCountsNothing",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         h.tap(t.level_->getLeftBox());
         return false;
     }},
    {"AWantedToyDuringAShakeIsIgnored",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         eng::Sprite* right = t.wanted();
         h.tap(t.unwanted());
         // Two steps are too short for the shake to end, so the right toy is tapped while the
         // level is still busy.
         h.step(2);
         h.tap(right);
         return false;
     }},
    {"AWantedToyAfterTheShakeCounts",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         eng::Sprite* right = t.wanted();
         h.tap(t.unwanted());
         // Long enough for the shake to end, in contrast to the two steps of the case above.
         h.advance(0.3);
         h.tap(right);
         return true;
     }},
    {"AWantedToyTappedTwiceCountsOnce",
     [](ToysShopLevelTest& t, eng::testing::Harness& h) {
         eng::Sprite* right = t.wanted();
         // The point is fixed before the first tap. After it the toy leaves the grid, so asking
         // the node for its centre again could give another place or touch a removed node.
         const eng::Vec2 at = eng::testing::Harness::worldCentre(right);
         h.tap(at);
         h.tap(at);
         EXPECT_EQ(t.count("wrong.ogg"), 0) << "the toy on its way into the box is no toy";
         return true;
     }},
};

void PrintTo(const TapCase& tapCase, std::ostream* out) {
    *out << tapCase.name;
}

TEST_P(ToysShopTaps, OnlyAWantedToyCounts) {
    ASSERT_NE(enter({3}), nullptr);
    // Called for its wait alone; the list is not needed.
    restingToys();
    ASSERT_NE(wanted(), nullptr);
    ASSERT_NE(unwanted(), nullptr);
    // The test compares against this starting value instead of assuming that the mission begins at
    // zero.
    const int missionBefore = context()->getMissionProgress(kToyMission);
    clearSounds();

    const bool valid = GetParam().play(*this, harness());
    advance(0.5);

    // Difficulty 3 shows seven toys. A valid tap leaves two open boxes, one done lid and six toys;
    // otherwise it stays at three, none and seven.
    EXPECT_EQ(ToysShopSolver::openBoxes(harness(), *level_).size(), valid ? 2u : 3u);
    EXPECT_EQ(harness().findBySpriteFrame("toys_shop_box_done.png").size(), valid ? 1u : 0u);
    EXPECT_EQ(static_cast<int>(ToysShopSolver::restingToys(*level_->getToysGrid()).size()),
              valid ? 6 : 7);
    // The drop sound has four variants and the test does not depend on which one plays, so it sums
    // them all and expects exactly one in total.
    int drops = 0;
    for (int sound = 1; sound <= 4; ++sound) {
        drops += count("toys_shop_drop_" + std::to_string(sound) + ".ogg");
    }
    EXPECT_EQ(drops, valid ? 1 : 0);
    // The clock starts with the first valid action, so a wrong toy or a tap beside the toys must
    // leave it standing.
    EXPECT_EQ(level_->getIsStrated(), valid);
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), valid);
    EXPECT_EQ(context()->getMissionProgress(kToyMission), missionBefore + (valid ? 1 : 0));
    EXPECT_FALSE(level_->getBusy());
}

INSTANTIATE_TEST_SUITE_P(Taps, ToysShopTaps, ::testing::ValuesIn(kTapCases),
                         [](const ::testing::TestParamInfo<TapCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ToysShopLevelTest, AWrongToyPlaysWrongShakesAndComesBack) {
    ASSERT_NE(enter({2}), nullptr);
    restingToys();
    eng::Sprite* toy = unwanted();
    ASSERT_NE(toy, nullptr);
    const eng::Vec2 home = toy->getPosition();
    clearSounds();
    harness().tap(toy);
    // These three checks run before time is advanced: the tap itself must play the sound, set the
    // busy state and lift the toy to the front.
    EXPECT_EQ(count("wrong.ogg"), 1);
    EXPECT_TRUE(level_->getBusy());
    EXPECT_EQ(toy->getLocalZOrder(), LevelToysShop::kFrontZ);
    advance(0.06);
    EXPECT_GT(toy->getPositionX(), home.x) << "the shake goes right first";
    advance(0.3);
    EXPECT_FALSE(level_->getBusy());
    // Compared with a tolerance, as the shake moves the toy away from home and back in float
    // steps.
    EXPECT_NEAR(toy->getPositionX(), home.x, 1e-3f);
    EXPECT_NEAR(toy->getPositionY(), home.y, 1e-3f);
}

TEST_F(ToysShopLevelTest, AMatchPlaysItsEffectWhereTheToyStoodAndTheBoxCloses) {
    ASSERT_NE(enter({1}), nullptr);
    restingToys();
    // Kept alive past its removal, to see that it has gone.
    const eng::RefPtr<eng::Sprite> toy(wanted());
    ASSERT_NE(toy, nullptr);
    // Read before the tap, because the toy is taken out of the grid and the effect has to be
    // compared with its old place.
    const eng::Vec2 stood = toy->getPosition();
    eng::Sprite* box = nullptr;
    for (eng::Sprite* candidate : boxes()) {
        // The boxes want different toys, so at most one matches; the others leave the earlier
        // choice as it is.
        box = candidate->getTag() == toy->getTag() ? candidate : box;
    }
    ASSERT_NE(box, nullptr);
    harness().tap(toy.get());
    // Searched before a step runs, as the effect is short-lived and must be gone again at the end
    // of this test.
    const std::vector<eng::Sprite*> effects =
        harness().findBySpriteFrame("toys_shop_effect_0001.png");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getParent(), level_->getToysGrid());
    EXPECT_EQ(effects[0]->getPosition(), stood);
    step();
    EXPECT_EQ(toy->getParent(), nullptr) << "the toy went into the box";
    // Still one child: the lid has replaced the picture of the wanted toy and does not sit beside
    // it.
    ASSERT_EQ(box->getChildrenCount(), 1u);
    const auto* lid = dynamic_cast<const eng::Sprite*>(box->getChildren().front());
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->getSpriteFrameName(), "toys_shop_box_done.png");
    EXPECT_EQ(lid->getLocalZOrder(), LevelToysShop::kDoneZ);
    advance(0.5);
    // Whatever scaling the closing plays, the box and its lid must end at full size.
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(lid->getScaleY(), 1.0f);
    EXPECT_TRUE(harness().findBySpriteFrame("toys_shop_effect_0001.png").empty());
}

}  // namespace
}  // namespace scenario
