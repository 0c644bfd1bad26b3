// The sumo boss: tap the sumo as often as the slot asks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/BossSumoSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelBossSumo.h"
#include "levels/TimeProgressBar.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/BossChecks.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::BossSumoSolver;

// Taps the sumo boss through the harness and checks its counter, its shrinking, the flash and
// squash of a hit, the screen shake and the way back to the run. The fixture's two enter methods
// choose a slot by its hit count and set the level pointer that the hits rely on. Shrinking is
// read from the sumo's holder and squashing from the sprite, so the two effects can be measured
// apart. Time is advanced between taps and checks because the effects are animated.
constexpr const char* kLevel = "BossSumo";

// A negative slot index means that no slot matched, and the level pointer then stays null.
class BossSumoLevelTest : public ShellScenario {
protected:
    // Enters the first slot of the run where the sumo needs `hits` hits.
    Bolo::LevelBossSumo* enter(int hits, float progressTime = 30.0f) {
        // Only this wrapper turns a missing slot into a failure. The general search stays silent,
        // so that a test may skip instead.
        enterWhere([hits](int count) { return count == hits; }, progressTime);
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run has the sumo with " << hits << " hits";
        }
        return level_;
    }

    // The same for the first slot whose hit count satisfies `matches`; null, with `slot_`
    // negative, when the run has none.
    Bolo::LevelBossSumo* enterWhere(const std::function<bool(int)>& matches,
                                    float progressTime = 30.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        // The caller's predicate is captured by reference, so this lambda must not be kept beyond
        // the search.
        slot_ = Bolo::slotPlaying(kLevel, [&matches](const eng::ValueMap& item) {
            return matches(Bolo::GameContext::sequenceItemActionsCount(item));
        });
        if (slot_ < 0) {
            return nullptr;
        }
        level_ = dynamic_cast<Bolo::LevelBossSumo*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // The wait lets the holder reach its new scale, so that the scale can be compared right after
    // the call.
    void hitTheSumo() {
        harness().tap(BossSumoSolver::sumoHolder(harness(), *level_));
        advance(0.2);
    }

    // A missing counter gives -1, which differs from every real count.
    int counter() { return BossSumoSolver::counterValue(harness()).value_or(-1); }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    int slot_ = -1;
    Bolo::LevelBossSumo* level_ = nullptr;
};

TEST_F(BossSumoLevelTest, TheSolverWinsAndTheResultIsStored) {
    ASSERT_NE(enter(10), nullptr);
    expectBossCounterReady(*level_, 10, counter());

    const Bolo::SolveResult result = BossSumoSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 10);
    EXPECT_EQ(counter(), 0);

    const float left = level_->getTimerBar()->getCurrentTimePosition();
    // Ten hits from a bar of 30 seconds must cost some time, but less than five seconds.
    EXPECT_GT(left, 25.0f);
    EXPECT_LT(left, 30.0f);
    // The profile keeps six significant digits.
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    // Slots count from zero and level numbers from one.
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);

    // The last hit was half a second before the next screen: the solver already waited a
    // tenth of it.
    advance(0.35);
    // About 0.45 s after the last hit, so the level is still showing. The next 0.1 s carries it
    // past the half second.
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.1);
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDoneBoss");
    // Gives the loading screen time to hand over. Its pointer should not be used from here on.
    advance(1.0);
    Bolo::SelectLevelScreen* run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->getIsBossDone());
}

TEST_F(BossSumoLevelTest, ATapBesideTheSumoChangesNothing) {
    ASSERT_NE(enter(10), nullptr);
    eng::Node* holder = BossSumoSolver::sumoHolder(harness(), *level_);
    ASSERT_NE(holder, nullptr);
    const eng::Vec2 rest = level_->getPosition();
    clearSounds();
    const eng::Rect box = holder->getBoundingBox();
    // A point 20 units to the right of the holder's box, at its middle height. The box is in the
    // parent's coordinates, hence the conversion through the parent.
    const eng::Vec2 beside =
        holder->getParent()->convertToWorldSpace(eng::Vec2(box.getMaxX() + 20.0f, box.getMidY()));
    harness().tap(beside);
    advance(0.3);

    EXPECT_EQ(counter(), 10);
    EXPECT_EQ(level_->getHitsLeft(), 10);
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);
    EXPECT_EQ(level_->getPosition(), rest);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(BossSumoLevelTest, EveryHitShrinksTheSumoTowardsSixTenths) {
    ASSERT_NE(enter(10), nullptr);
    eng::Node* holder = BossSumoSolver::sumoHolder(harness(), *level_);
    ASSERT_NE(holder, nullptr);
    clearSounds();
    hitTheSumo();
    EXPECT_TRUE(level_->getIsStrated());
    EXPECT_TRUE(level_->getTimerBar()->getIsRunning());
    const std::vector<std::string> effects = effectsPlayed();
    ASSERT_FALSE(effects.empty());
    // Either of the two hit sounds is accepted.
    EXPECT_TRUE(effects.front() == "boss_sumo_1.ogg" || effects.front() == "boss_sumo_2.ogg")
        << effects.front();
    // Ten hits share a shrink of 0.4, so one hit takes off 0.04 and leaves 0.96.
    EXPECT_FLOAT_EQ(holder->getScale(), 0.96f);

    for (int hit = 2; hit <= 5; ++hit) {
        hitTheSumo();
    }
    EXPECT_EQ(counter(), 5);
    // Five hits take off 5 times 0.04, which leaves 0.8. At this rate the tenth would end at 0.6.
    EXPECT_FLOAT_EQ(holder->getScale(), 0.8f);
    EXPECT_FALSE(level_->getIsFinished());
}

TEST_F(BossSumoLevelTest, AHitSquashesTheSumoAndFlashesWhereItLanded) {
    ASSERT_NE(enter(10), nullptr);
    eng::Node* holder = BossSumoSolver::sumoHolder(harness(), *level_);
    ASSERT_NE(holder, nullptr);
    eng::Sprite* sumo = level_->getBossSprite();
    // The world point is kept because the flash must appear exactly there, converted to the
    // level's coordinates.
    const eng::Vec2 touch = eng::testing::Harness::worldCentre(holder);
    harness().tap(touch);

    const std::vector<eng::Sprite*> flashes = harness().findBySpriteFrame("boss_1_tap_effect.png");
    ASSERT_EQ(flashes.size(), 1u);
    eng::Sprite* flash = flashes.front();
    EXPECT_EQ(flash->getParent(), level_);
    EXPECT_EQ(flash->getLocalZOrder(), Bolo::LevelBossSumo::kFlashZ);
    EXPECT_EQ(flash->getBlendFunc(), (eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE}));
    const eng::Vec2 where = level_->convertToNodeSpace(touch);
    EXPECT_NEAR(flash->getPositionX(), where.x, 0.01f);
    EXPECT_NEAR(flash->getPositionY(), where.y, 0.01f);

    // Wider and lower, then narrower and taller, then back.
    advance(0.1);
    // Sampled at the turning points of the squash, 0.1 s apart, with a tolerance because a step
    // may not fall exactly on the peak.
    EXPECT_NEAR(sumo->getScaleX(), 1.1f, 0.01f);
    EXPECT_NEAR(sumo->getScaleY(), 0.95f, 0.01f);
    advance(0.1);
    EXPECT_NEAR(sumo->getScaleX(), 0.95f, 0.01f);
    EXPECT_NEAR(sumo->getScaleY(), 1.05f, 0.01f);
    advance(0.15);
    EXPECT_FLOAT_EQ(sumo->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(sumo->getScaleY(), 1.0f);
    // By 0.35 s after the tap the flash has removed itself.
    EXPECT_TRUE(harness().findBySpriteFrame("boss_1_tap_effect.png").empty());
}

TEST_F(BossSumoLevelTest, TheScreenComesBackToItsPlaceAfterEveryShake) {
    ASSERT_NE(enter(10), nullptr);
    eng::Node* holder = BossSumoSolver::sumoHolder(harness(), *level_);
    ASSERT_NE(holder, nullptr);
    // The level node itself is moved by the shake, so its resting place is noted before the first
    // hit.
    const eng::Vec2 rest = level_->getPosition();

    harness().tap(holder);
    step(2);
    EXPECT_NE(level_->getPosition(), rest) << "the screen shakes";
    advance(0.15);
    EXPECT_EQ(level_->getPosition(), rest);

    // Hits faster than one shake lasts: the shakes overlap and still end in place.
    for (int hit = 0; hit < 4; ++hit) {
        // One step between taps, well under the 0.15 s in which a single shake ends. If a shake
        // took its starting point from an already displaced screen, the level would end up off its
        // place.
        harness().tap(holder);
        step(1);
    }
    advance(0.15);
    EXPECT_EQ(level_->getPosition(), rest);
    // One hit before the loop and four in it leave 5 of 10, so no rapid tap was lost.
    EXPECT_EQ(counter(), 5);
}

TEST_F(BossSumoLevelTest, TheCounterShowsTheSlotsHitCount) {
    // The later bosses' slots are played by the built bosses until their own levels are built;
    // which of them the sumo plays depends on the draw.
    enterWhere([](int hits) { return hits != 10; });
    // A run without such a slot is a valid draw, so the test is skipped and not failed.
    if (slot_ < 0) {
        GTEST_SKIP() << "the sumo plays no slot but its own";
    }
    ASSERT_NE(level_, nullptr);
    // Taken from the level, since the draw decides the number. The counter and the solver's
    // actions must both agree with it.
    const int hits = level_->getTotalHits();
    EXPECT_EQ(counter(), hits);
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    const Bolo::SolveResult result = BossSumoSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, hits);
}

}  // namespace
}  // namespace scenario
