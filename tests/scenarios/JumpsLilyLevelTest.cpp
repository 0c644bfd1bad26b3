// The lily-jump level: a tap on the half of the screen where the next leaf lies lands the frog
// on it; the other half drops it in the water for a moment. Ball leaves end the segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/JumpsLilySolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/base/Director.h"
#include "levels/FrogLily.h"
#include "levels/LevelJumpsLily.h"
#include "levels/Lily.h"
#include "levels/PerspectiveNode.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/GridFixture.h"

namespace scenario {
namespace {

using Bolo::LevelJumpsLily;

constexpr const char* kLevel = "JumpsLily";
// The mission that a hop onto a leaf moves on by one; a splash must leave it as it was.
constexpr int kMission = 16;

// The helpers work through slot_ and level_, which enter() fills. A test therefore calls enter()
// first and asserts that its result is not null, since next() and the checks on the level
// dereference level_ without looking.
class JumpsLilyLevelTest : public GridLevelScenario<LevelJumpsLily> {
public:
    // Looks up the slot that plays the level, then enters it past the main screen. Returns null
    // when no slot plays it, and also when the level on stage is of another type, because the
    // dynamic_cast then yields null.
    LevelJumpsLily* enter() {
        launchToMainScreen();
        context()->setProgressTime(60.0f);
        slot_ = Bolo::slotPlaying(kLevel);
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run plays the level";
            return nullptr;
        }
        level_ = dynamic_cast<LevelJumpsLily*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // The grids belong to the slot that was entered, so slot_ must be set. Their number is the
    // number of segments the tests expect.
    eng::ValueVector grids() {
        return Bolo::GameContext::sequenceItemGrids(context()->levelSequenceItemAtNumber(slot_));
    }

    // The leaf after the frog's own. There is none once the frog stands on the last leaf, so it
    // must not be asked for there. A tap moves the index at once, so a call after a tap gives a
    // different leaf from a call before it.
    const Bolo::Lily& next() {
        return *level_->getLilies()[static_cast<std::size_t>(level_->getLilyIndex()) + 1];
    }

    // A tap on the left or the right half of the window.
    void tapSide(bool left) {
        // The middle of the chosen half: in a window 1136 wide, a left tap lands at x = 284 and a
        // right tap at x = 852.
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        harness().tap(eng::Vec2(window.width * (left ? 0.25f : 0.75f), window.height * 0.5f));
    }

    // Counts the effects whose names begin with the prefix, so "jumps_lily_" takes in the steps,
    // splashes and ball jumps alike, while "jumps_lily_step_" counts the steps alone.
    int countOf(const std::string& prefix) {
        int count = 0;
        for (const std::string& effect : effectsPlayed()) {
            // Searching backwards from position 0 can match nowhere but at the start of the name,
            // which makes this a starts-with test.
            count += effect.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(JumpsLilyLevelTest, TheSolverWinsOnTheLastLeafAndTheResultIsStored) {
    ASSERT_NE(enter(), nullptr);
    // Drops what was heard while entering, so that the counts below cover the solver's hops alone.
    clearSounds();
    const int segments = static_cast<int>(grids().size());
    ASSERT_EQ(level_->getGridsCounterBar()->getColumns(), segments);
    const Bolo::SolveResult result = Bolo::JumpsLilySolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    // One tap per hop, and the frog begins on leaf 0: a path of 12 leaves takes 11 taps.
    EXPECT_EQ(result.actions, static_cast<int>(level_->getLilies().size()) - 1);
    EXPECT_EQ(level_->getBallCount(), segments);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(),
              static_cast<std::size_t>(segments));
    expectWonAndLeaving();
    EXPECT_EQ(countOf("jumps_lily_ball_jump"), segments);
    EXPECT_EQ(countOf("jumps_lily_splash"), 0);
}

TEST_F(JumpsLilyLevelTest, ThePathHasASegmentPerGridEachEndingInABall) {
    ASSERT_NE(enter(), nullptr);
    const eng::ValueVector slotGrids = grids();
    const int first = slotGrids.front().asInt();
    // The first grid alone sets the segment length for the whole path: a 3 gives 7 leaves, a 2
    // gives 5, other values 4. Two grids that begin with a 3 thus make 14 leaves.
    const std::size_t perSegment = first == 3 ? 7 : (first == 2 ? 5 : 4);
    const auto& lilies = level_->getLilies();
    ASSERT_EQ(lilies.size(), perSegment * slotGrids.size());

    int run = 0;
    for (std::size_t i = 0; i < lilies.size(); ++i) {
        const Bolo::Lily& lily = *lilies[i];
        // The last leaf of each segment is the ball: with 4 leaves to a segment, those are indexes
        // 3, 7 and so on.
        EXPECT_EQ(lily.getIsBall(), (i + 1) % perSegment == 0) << i;
        // Just the ball leaves are held to a given picture. For a plain leaf the name is compared
        // with itself, so its picture is left open.
        EXPECT_EQ(lily.getLilySprite()->getSpriteFrameName(),
                  lily.getIsBall() ? "water_lily_jump_ball.png"
                                   : lily.getLilySprite()->getSpriteFrameName());
        EXPECT_FLOAT_EQ(lily.getScale(), 0.11f);
        // Length of the current run on one side: left, left, left, right counts 1, 2, 3, 1. The
        // test for i > 0 comes first so that the first leaf does not look at a leaf before it.
        run = i > 0 && lilies[i - 1]->getIsLeft() == lily.getIsLeft() ? run + 1 : 1;
        EXPECT_LE(run, 3) << "leaf " << i << ": more than three in a row on one side";
        // Placed and scaled by the perspective rule, hidden beyond the visible distance.
        const auto* node = dynamic_cast<const Bolo::PerspectiveNode*>(lily.getParent());
        ASSERT_NE(node, nullptr);
        eng::Vec2 position;
        float scale = 0.0f;
        level_->calculatePerspective(*node, position, scale);
        EXPECT_EQ(node->getPosition(), position);
        EXPECT_FLOAT_EQ(node->getScale(), scale);
        // Scale is the level's height divided by the depth, so a leaf at half the depth is drawn
        // twice as large.
        EXPECT_FLOAT_EQ(scale, level_->getContentSize().height / node->getZ());
        EXPECT_EQ(node->isVisible(), node->getZ() <= level_->getVisibleZ()) << i;
        // Left leaves have a negative x and right ones a positive x. The factor flips the sign for
        // the right side, so one comparison serves both, and a leaf exactly in the middle fails
        // it.
        EXPECT_LT(node->getPositionX() * (lily.getIsLeft() ? 1.0f : -1.0f), 0.0f) << i;
    }
    // The frog stands on the first leaf.
    const eng::Vec2 firstLeaf =
        lilies.front()->getParent()->convertToWorldSpace(lilies.front()->getPosition());
    EXPECT_LT(level_->getFrog()->getPosition().distance(level_->convertToNodeSpace(firstLeaf)),
              0.01f);
}

TEST_F(JumpsLilyLevelTest, AWrongTapBeforeTheFirstHopDoesNothing) {
    ASSERT_NE(enter(), nullptr);
    clearSounds();
    tapSide(!next().getIsLeft());
    advance(0.5);
    EXPECT_EQ(level_->getLilyIndex(), 0);
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_FALSE(level_->getTimerBar()->getIsRunning());
    EXPECT_EQ(countOf("jumps_lily_"), 0);
}

TEST_F(JumpsLilyLevelTest, ARightTapHopsOnStartsTheClockAndTapsDuringTheHopAreIgnored) {
    ASSERT_NE(enter(), nullptr);
    // Taken before the tap and compared as a difference, so the progress stored earlier does not
    // matter.
    const int missionBefore = context()->getMissionProgress(kMission);
    clearSounds();
    // Read before the tap, because afterwards next() is already the leaf beyond.
    const bool left = next().getIsLeft();
    tapSide(left);
    // The index moves on with the tap itself, not with the landing; isReady() is what tells that
    // the hop is over.
    EXPECT_EQ(level_->getLilyIndex(), 1);
    EXPECT_FALSE(level_->isReady());
    EXPECT_TRUE(level_->getIsStrated());
    EXPECT_TRUE(level_->getTimerBar()->getIsRunning());
    EXPECT_EQ(level_->getFrog()->isFlippedX(), left) << "the frog faces the way it jumps";
    // A second tap in the air is lost.
    step(2);
    // The tap is on the correct side for the leaf after this one, so nothing but the unfinished
    // hop can be the reason it is ignored.
    tapSide(next().getIsLeft());
    EXPECT_EQ(level_->getLilyIndex(), 1);
    // Landed after 0.12 s; the frog sinks under its weight and is back 0.15 s later.
    advance(0.35);
    EXPECT_TRUE(level_->isReady());
    EXPECT_FALSE(level_->getSplashed());
    EXPECT_EQ(countOf("jumps_lily_step_"), 1);
    EXPECT_EQ(context()->getMissionProgress(kMission), missionBefore + 1);

    // The path came one step closer: the leaf the frog stands on is where the first one was.
    const Bolo::Lily& on = *level_->getLilies()[1];
    const auto* node = dynamic_cast<const Bolo::PerspectiveNode*>(on.getParent());
    ASSERT_NE(node, nullptr);
    // The frog's leaf is kept at a depth of 0.17 of the height, 108.8 for a height of 640, which
    // by the perspective rule means a scale of about 5.9.
    EXPECT_NEAR(node->getZ(), 0.17f * level_->getContentSize().height, 1e-3f);
    const eng::Vec2 leaf =
        level_->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    EXPECT_LT(level_->getFrog()->getPosition().distance(leaf), 0.5f);
}

TEST_F(JumpsLilyLevelTest, AfterTheStartAWrongTapSplashesButStillAdvances) {
    ASSERT_NE(enter(), nullptr);
    // The right hop has to come first: a wrong tap is ignored until the level has started.
    tapSide(next().getIsLeft());
    advance(0.3);
    ASSERT_TRUE(level_->isReady());
    // Taken after the first hop, so the progress that hop earned is already in it.
    const int missionBefore = context()->getMissionProgress(kMission);
    clearSounds();
    tapSide(!next().getIsLeft());
    EXPECT_EQ(level_->getLilyIndex(), 2);
    EXPECT_TRUE(level_->getSplashed());
    // The splash twin takes the frog's place a moment into the jump.
    advance(0.13);
    EXPECT_FALSE(level_->getFrog()->isVisible());
    EXPECT_EQ(countOf("jumps_lily_splash"), 1);
    // Now 0.23 s after the tap the frog is visible again and the next tap would count.
    advance(0.1);
    EXPECT_TRUE(level_->getFrog()->isVisible());
    EXPECT_TRUE(level_->isReady());
    EXPECT_EQ(context()->getMissionProgress(kMission), missionBefore);
    EXPECT_EQ(countOf("jumps_lily_step_"), 0);
}

TEST_F(JumpsLilyLevelTest, LeavesPassedByLeaveThePath) {
    ASSERT_NE(enter(), nullptr);
    // Both references keep the leaf and its node alive after the path lets go of them, so that the
    // node can still be asked for its parent at the end.
    const eng::RefPtr<Bolo::Lily> first = level_->getLilies().front();
    const eng::RefPtr<eng::Node> firstNode(first->getParent());
    for (int hop = 0; hop < 2; ++hop) {
        tapSide(next().getIsLeft());
        // The hop and the sinking take 0.27 s together; a tap made sooner would fall into the hop
        // and be lost.
        advance(0.3);
    }
    // Two steps bring the first leaf nearer than the viewer keeps.
    EXPECT_EQ(firstNode->getParent(), nullptr);
    EXPECT_EQ(level_->getLilyIndex(), 2);
}

}  // namespace
}  // namespace scenario
