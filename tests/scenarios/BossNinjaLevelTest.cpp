// The ninja boss: touch the frog on its pole nine times.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "autoplay/BossNinjaSolver.h"
#include "autoplay/BossSumoSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelBossNinja.h"
#include "levels/TimeProgressBar.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/LevelResult.h"
#include "support/ShellScenario.h"
#include "support/ShippedFiles.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::BossNinjaSolver;
using Bolo::LevelBossNinja;

// Plays the ninja boss through the harness and checks the counter, the poles and the frog's way
// from pole to pole. The fixture's enter opens the slot and sets the level pointer that the frog
// helpers need, so each test calls it first. A test then usually waits for the frog to settle,
// since it grows after landing, and hits it by a tap or through BossNinjaSolver. The level's pole
// list holds the poles without the frog, and the tests use it both to find a wrong target and to
// predict the next landing place.
constexpr const char* kLevel = "BossNinja";
constexpr const char* kBurstFrame = "double_tap_level_bursting_effect0001.png";

// The frog helpers dereference the level pointer, so enter must have succeeded before they are
// called. Frog pointers are not owned here.
class BossNinjaLevelTest : public ShellScenario {
protected:
    // Enters the ninja's slot of the shipped run or, with `slotHits`, of a run written for the
    // test whose ninja slot asks for that many.
    LevelBossNinja* enter(int slotHits = 0, float progressTime = 30.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        // Zero, the default, keeps the shipped run. A positive count replaces the sequence file
        // with a two-entry run.
        if (slotHits > 0) {
            shipInstead(
                directory_, "LevelsSequence.plist",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n"
                " <dict><key>Name</key><string>DoubleVindlet</string><key>Grids</key><array>"
                "<integer>1</integer></array></dict>\n"
                " <dict><key>Name</key><string>BossNinja</string><key>IsBoss</key><true/>"
                "<key>ActionsCount</key><integer>" +
                    std::to_string(slotHits) +
                    "</integer><key>IconFileName</key><string>level_ribbon_boss_2.png</string>"
                    "</dict>\n</array>\n</plist>\n");
            // Drawn again after the file was replaced, so that the search below sees the written
            // run.
            context()->randomizeLevels();
        }
        // Searches by name alone. The slot's hit count needs no match here because the level takes
        // nine hits whatever the slot says.
        slot_ = Bolo::slotPlaying(kLevel);
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run plays the ninja";
            return nullptr;
        }
        // Null if another kind of level opened; the callers assert on it.
        level_ = dynamic_cast<LevelBossNinja*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    eng::Sprite* perched() { return BossNinjaSolver::perchedFrog(harness(), *level_); }
    // Waits until the frog has grown to full size on its pole.
    eng::Sprite* settledFrog() {
        // Stops as soon as a frog is perched with no action running, or after 2 seconds at the
        // latest. A timeout is not reported: the caller then gets whatever is perched, possibly
        // null or still growing.
        Bolo::stepUntil(
            harness(),
            [this] {
                eng::Sprite* frog = perched();
                // The null test must come first, as there may be no perched frog at a given step.
                return frog != nullptr && frog->getNumberOfRunningActions() == 0;
            },
            2.0);
        return perched();
    }
    // A missing counter gives -1, which matches none of the expected values from 0 to 9.
    int counter() { return Bolo::BossSumoSolver::counterValue(harness()).value_or(-1); }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    test_common::TemporaryDirectory directory_;
    int slot_ = -1;
    LevelBossNinja* level_ = nullptr;
};

TEST_F(BossNinjaLevelTest, NineTouchesOnTheFrogWinAndTheCounterRunsDown) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(level_->getIsBoss());
    EXPECT_EQ(level_->getActionsCount(), 9);
    EXPECT_EQ(counter(), 9);
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    // Holds addresses for counting only. They are not dereferenced later, because a hit pole is
    // removed from the scene.
    std::set<const eng::Node*> visited;
    for (int hit = 1; hit <= 9; ++hit) {
        eng::Sprite* frog = settledFrog();
        ASSERT_NE(frog, nullptr) << "before hit " << hit;
        visited.insert(frog->getParent());
        // One action per round, so the counter can be checked after each hit: after hit 4 it shows
        // 5.
        const Bolo::SolveResult result = BossNinjaSolver().playActions(harness(), 1);
        ASSERT_TRUE(result) << result.problem;
        EXPECT_EQ(counter(), 9 - hit);
    }
    // Nine hits on nine different addresses leave no room for a repeated pole.
    EXPECT_EQ(visited.size(), 9u) << "the frog visits every pole once";
    EXPECT_TRUE(level_->getFinished());
    expectWonResult(*level_, slot_, 20.0f, 30.0f);
    // The solver saw the level finish as the frog landed.
    EXPECT_EQ(nextScreenAfter(harness(), 0.45, 0.1), "SelectLevelScreenWithDoneBoss");
}

TEST_F(BossNinjaLevelTest, TheSlotsHitCountHasNoEffect) {
    // The slot asks for 4, yet the counter, the action count and the solver's result all stay at
    // 9.
    ASSERT_NE(enter(4), nullptr);
    EXPECT_EQ(counter(), 9);
    EXPECT_EQ(level_->getActionsCount(), 9);
    const Bolo::SolveResult result = BossNinjaSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 9);
}

TEST_F(BossNinjaLevelTest, NinePolesStandInThreeRowsFrontRowsAbove) {
    ASSERT_NE(enter(), nullptr);
    LL::GridNode* field = level_->getField();
    ASSERT_NE(field, nullptr);
    const eng::Size& size = level_->getContentSize();
    EXPECT_EQ(field->getContentSize(), eng::Size(0.8f * size.width, 0.65f * size.height));
    EXPECT_EQ(field->getPosition(), eng::Vec2(0.5f * size.width, 0.35f * size.height));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const eng::Node* pole = field->nodeAt(row, column);
            ASSERT_NE(pole, nullptr);
            // Each pole gets its own depth: 10 at row 0, column 0, then 7 at the start of row 1,
            // and 2 at row 2, column 2. Lower rows by index are therefore drawn over higher ones.
            EXPECT_EQ(pole->getLocalZOrder(), 10 - 3 * row - column);
            EXPECT_EQ(pole->getPosition(), field->positionAt(row, column, eng::Vec2(0.5f, 0.0f)));
        }
    }
    // The frog grows on its pole from nothing, at four fifths of the pole's height.
    eng::Sprite* frog = perched();
    ASSERT_NE(frog, nullptr);
    // Eight and not nine, because the pole carrying the frog is not in the list.
    EXPECT_EQ(level_->getPoles().size(), 8u);
    const eng::Size& pole = frog->getParent()->getContentSize();
    EXPECT_EQ(frog->getPosition(), eng::Vec2(0.5f * pole.width, 0.79f * pole.height));
    // Anchored at the middle of its lower edge, so the frog stands on the point checked above and
    // grows upwards from it.
    EXPECT_EQ(frog->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    frog = settledFrog();
    EXPECT_FLOAT_EQ(frog->getScale(), 1.0f);
    // The whole of the back row's frog stays below the boss counter.
    const eng::Rect box = frog->getBoundingBox();
    // The frog's box is in its pole's coordinates and the counter's in those of its own parent, so
    // both corners go to world space before they are compared.
    const eng::Vec2 top =
        frog->getParent()->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
    const eng::Rect counter = level_->getCounterSprite()->getBoundingBox();
    const eng::Vec2 counterBottom = level_->getCounterSprite()->getParent()->convertToWorldSpace(
        eng::Vec2(counter.getMinX(), counter.getMinY()));
    EXPECT_LT(top.y, counterBottom.y);
}

TEST_F(BossNinjaLevelTest, APoleWithoutTheFrogIsNoHit) {
    ASSERT_NE(enter(), nullptr);
    eng::Sprite* frog = settledFrog();
    ASSERT_NE(frog, nullptr);
    // Any entry of the list will do as a wrong target, since none of them carries the frog.
    const eng::Node* other = level_->getPoles().front().get();
    clearSounds();
    harness().tap(eng::testing::Harness::worldCentre(other));
    advance(0.5);
    EXPECT_EQ(counter(), 9);
    EXPECT_EQ(perched(), frog);
    EXPECT_EQ(level_->getPoles().size(), 8u);
    // A miss does not start the clock either.
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(BossNinjaLevelTest, AHitBreaksThePoleAndTheFrogHopsOn) {
    ASSERT_NE(enter(), nullptr);
    eng::Sprite* frog = settledFrog();
    ASSERT_NE(frog, nullptr);
    // The pole is taken off the scene after the hit, and this reference keeps it alive so that its
    // parent can still be read at the end.
    const eng::RefPtr<eng::Node> pole(frog->getParent());
    // The frog moves to the last entry of the list. It has to be read before the tap, because the
    // hit changes the list.
    const eng::Node* next = level_->getPoles().back().get();
    // The frog's position is relative to its pole while the burst is a child of the level, so the
    // point is carried over through world space, also before the tap detaches the frog.
    const eng::Vec2 where =
        level_->convertToNodeSpace(pole->convertToWorldSpace(frog->getPosition()));
    clearSounds();
    harness().tap(frog);
    EXPECT_TRUE(level_->getIsStrated());
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "universal_pop.ogg"), effects.end());
    // The frog is off every pole right after the tap and lands only in the steps below.
    EXPECT_EQ(frog->getParent(), nullptr);

    const std::vector<eng::Sprite*> bursts = harness().findBySpriteFrame(kBurstFrame);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getParent(), level_);
    EXPECT_EQ(bursts[0]->getPosition(), where);
    EXPECT_EQ(bursts[0]->getAnchorPoint(), eng::Vec2(0.5f, 0.25f));
    // For one frame a copy shows where the frog lands; then the frog sits there.
    step(2);
    EXPECT_EQ(frog->getParent(), next);
    // A single match shows that the copy is gone and only the frog itself is left.
    EXPECT_EQ(harness().findBySpriteFrame(BossNinjaSolver::kFrogFrame).size(), 1u);
    // The broken pole and the burst go once their animations end.
    advance(0.5);
    EXPECT_EQ(pole->getParent(), nullptr);
    EXPECT_TRUE(harness().findBySpriteFrame(kBurstFrame).empty());
}

TEST_F(BossNinjaLevelTest, TheBarStopsAtTheLastHitAndTheFrogDropsToTheGround) {
    ASSERT_NE(enter(), nullptr);
    // Eight of the nine hits, so the tap below is the last one.
    ASSERT_TRUE(BossNinjaSolver().playActions(harness(), 8));
    eng::Sprite* frog = settledFrog();
    ASSERT_NE(frog, nullptr);
    harness().tap(frog);
    // Set by the tap itself, before the frog has reached the ground.
    EXPECT_TRUE(level_->getFinished());
    EXPECT_TRUE(level_->getTimerBar()->getIsPaused());
    // Read right at the hit, then compared after a further 0.1 s to show that no time runs off.
    const float left = level_->getTimerBar()->getCurrentTimePosition();
    advance(0.1);
    EXPECT_FLOAT_EQ(level_->getTimerBar()->getCurrentTimePosition(), left);
    // With no pole left to land on, the frog becomes a child of the level, so its height below is
    // measured in the level's coordinates.
    EXPECT_EQ(frog->getParent(), level_);
    advance(0.25);
    EXPECT_NEAR(frog->getPositionY(), 0.01f * level_->getContentSize().height, 0.01f);
    EXPECT_TRUE(level_->getIsFinished());
    // The profile keeps six significant digits.
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    // Touches after the last hit change nothing.
    harness().tap(frog);
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(nextScreenAfter(harness(), 0.4, 0.15), "SelectLevelScreenWithDoneBoss");
}

}  // namespace
}  // namespace scenario
