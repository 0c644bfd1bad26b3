// The rank bar on the stage of the main screen: its labels, its fill and how it follows the
// game context's rank values.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/nodes/ProgressTimer.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "state/RankBar.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Puts a rank bar on the running scene and checks its fill and its texts against the rank values
// in the shared GameContext. SetUp stores rank 3 with progress 120 before the bar is created,
// since the rank text is made at creation. The bar does not follow the context by itself: a test
// calls an update method, then advances time if the change is animated. The fixture holds its own
// reference to the bar besides the scene's.
class RankBarTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        context()->setRank(3);
        context()->setCurrentRankProgress(120);
        bar_ = Bolo::RankBar::create();
        ASSERT_NE(bar_, nullptr);
        runningScene()->addChild(bar_.get());
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }
    float percentage() const { return bar_->getProgressTimer()->getPercentage(); }
    std::string progressText() const { return bar_->getProgressLabel()->getString(); }
    std::string rankText() const { return bar_->getRankLabel()->getString(); }

    eng::RefPtr<Bolo::RankBar> bar_;
};

TEST_F(RankBarTest, StartsEmptyWithTheRankAndItsMaximum) {
    EXPECT_EQ(bar_->getContentSize(), bar_->getHolder()->getContentSize());
    EXPECT_EQ(bar_->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The stored progress is already 120, yet a new bar shows 0 until one of its update methods is
    // called.
    EXPECT_FLOAT_EQ(percentage(), 0.0f);
    // Rank 3 needs 300 in the shipped rank file.
    EXPECT_EQ(progressText(), "0/300");
    EXPECT_EQ(rankText(), "Rank 3: " + context()->getCurrentRankName());
    EXPECT_EQ(bar_->getRankLabel()->getColor(), (eng::Color3B{230, 199, 143}));
    EXPECT_FLOAT_EQ(bar_->getRankLabel()->getScale(), 0.23f);
}

TEST_F(RankBarTest, UpdatesShowTheStoredProgress) {
    // The fill and the texts have separate updates, so both are called. 120 of 300 gives 40
    // percent.
    bar_->updateProgressTimer();
    bar_->updateLabels();
    EXPECT_FLOAT_EQ(percentage(), 40.0f);
    EXPECT_EQ(progressText(), "120/300");

    context()->setMaxRankAchieved(true);
    bar_->updateLabels();
    EXPECT_EQ(progressText(), "Top rank!");
}

TEST_F(RankBarTest, AnAnimatedAdditionFillsFromTheStoredProgressInHalfASecond) {
    bar_->updateRankValue(true, 60);
    // The label shows the end at once; the bar gets there eased.
    EXPECT_EQ(progressText(), "180/300");
    step();
    // The bar showed 0 before the call, so reading at least 40 after one step proves that the fill
    // starts from the stored 120 and not from what was on show. The end is (120 + 60) / 300, or 60
    // percent.
    EXPECT_GE(percentage(), 40.0f);
    EXPECT_LT(percentage(), 60.0f);
    advance(0.6);
    EXPECT_FLOAT_EQ(percentage(), 60.0f);
}

TEST_F(RankBarTest, AnAdditionPastTheMaximumFillsTheBarAndStopsTheNumbersThere) {
    // 120 + 500 is 620, above the rank's 300, so both the fill and the number stop at the maximum.
    bar_->updateRankValue(false, 500);
    EXPECT_FLOAT_EQ(percentage(), 100.0f);
    EXPECT_EQ(progressText(), "300/300");
}

TEST_F(RankBarTest, NothingAddedToNothingEmptiesTheBar) {
    bar_->updateProgressTimer();
    context()->setCurrentRankProgress(0);
    // Animation is asked for, but no time is advanced before the check: with nothing stored and
    // nothing added, the bar must empty at once.
    bar_->updateRankValue(true, 0);
    EXPECT_FLOAT_EQ(percentage(), 0.0f);
    EXPECT_EQ(progressText(), "0/300");
}

TEST_F(RankBarTest, AnimatingWithNothingAddedStartsFromWhatTheBarShows) {
    bar_->getProgressTimer()->setPercentage(90.0f);
    context()->setCurrentRankProgress(30);
    bar_->updateRankValue(true, 0);
    step();
    // With 0 added, the fill moves from the shown 90 down to the stored 30 / 300, or 10 percent.
    // One step in, it must lie between the two.
    EXPECT_LE(percentage(), 90.0f);
    EXPECT_GT(percentage(), 10.0f);
    advance(0.6);
    EXPECT_FLOAT_EQ(percentage(), 10.0f);
}

}  // namespace
}  // namespace scenario
