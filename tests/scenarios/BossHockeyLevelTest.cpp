// The hockey boss: shoot pucks past the goalkeeper into the goal as often as the slot asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/BossHockeySolver.h"
#include "autoplay/BossSumoSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelBossHockey.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::BossHockeySolver;
using Bolo::LevelBossHockey;

constexpr const char* kLevel = "BossHockey";

class BossHockeyLevelTest : public ShellScenario {
protected:
    // Enters the first slot of the run where the boss needs `goals` goals.
    LevelBossHockey* enter(int goals, float progressTime = 30.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        slot_ = Bolo::slotPlaying(kLevel, [goals](const eng::ValueMap& item) {
            return Bolo::GameContext::sequenceItemActionsCount(item) == goals;
        });
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run has the hockey boss with " << goals << " goals";
            return nullptr;
        }
        level_ = dynamic_cast<LevelBossHockey*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // The goalkeeper stands still at `share` of the level's height.
    void parkGoalkeeper(float share) {
        eng::Sprite* boss = level_->getBossSprite();
        boss->stopAllActions();
        boss->setPositionY(level_->getContentSize().height * share);
    }

    // A flick to the right from the current puck within two frames, whether it has grown yet
    // or not; `rise` tilts it up (or down) per point to the right.
    void flick(float rise) {
        eng::Sprite* puck = level_->getCurrentPuck();
        ASSERT_NE(puck, nullptr);
        const eng::Vec2 from = puck->getParent()->convertToWorldSpace(puck->getPosition());
        const int finger = harness().freeFinger();
        harness().touchDown(finger, from);
        step();
        harness().touchUp(finger, from + eng::Vec2(100.0f, 100.0f * rise));
        step();
    }

    eng::Sprite* waitingPuck() {
        eng::Sprite* puck = nullptr;
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [&] {
                puck = BossHockeySolver::waitingPuck(harness(), *level_);
                return puck != nullptr;
            },
            2.0));
        return puck;
    }

    // A shot at the goal line at `aimShare` of the height, from the waiting puck.
    eng::Sprite* shoot(float aimShare) {
        eng::Sprite* puck = waitingPuck();
        if (puck != nullptr) {
            BossHockeySolver::shoot(harness(), *level_, *puck, aimShare);
        }
        return puck;
    }

    int counter() { return Bolo::BossSumoSolver::counterValue(harness()).value_or(-1); }
    int count(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    int slot_ = -1;
    LevelBossHockey* level_ = nullptr;
};

TEST_F(BossHockeyLevelTest, TheSolverWinsAndTheResultIsStored) {
    ASSERT_NE(enter(3), nullptr);
    EXPECT_TRUE(level_->getIsBoss());
    EXPECT_EQ(level_->getActionsCount(), 3);
    ASSERT_NE(level_->getCounterSprite(), nullptr);
    EXPECT_TRUE(level_->getCounterSprite()->isVisible());
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    EXPECT_EQ(counter(), 3);

    const Bolo::SolveResult result = BossHockeySolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_GE(result.actions, 3);
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(level_->getGoalsLeft(), 0);

    const float left = level_->getTimerBar()->getCurrentTimePosition();
    EXPECT_GT(left, 20.0f);
    EXPECT_LT(left, 30.0f);
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);

    advance(0.6);
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDoneBoss");
}

TEST_F(BossHockeyLevelTest, TheIceIsSetAsTheGameStarts) {
    ASSERT_NE(enter(3), nullptr);
    const eng::Size& size = level_->getContentSize();
    ASSERT_NE(level_->getGate(), nullptr);
    EXPECT_EQ(level_->getGate()->getPosition(), eng::Vec2(size.width * 0.9f, size.height * 0.5f));
    eng::Sprite* boss = level_->getBossSprite();
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(boss->getPositionX(), size.width * 0.8f);
    EXPECT_NE(boss->getActionByTag(LevelBossHockey::kIdleActionTag), nullptr);
    EXPECT_EQ(level_->getTopPoint(), eng::Vec2(size.width * 0.8f, size.height * 0.8f));
    EXPECT_EQ(level_->getBottomPoint(), eng::Vec2(size.width * 0.8f, size.height * 0.15f));
    eng::Sprite* puck = level_->getCurrentPuck();
    ASSERT_NE(puck, nullptr);
    EXPECT_EQ(puck->getPosition(), eng::Vec2(size.width * 0.1f, size.height * 0.5f));
    EXPECT_EQ(puck->getLocalZOrder(), LevelBossHockey::kPuckZ);
    EXPECT_EQ(level_->scoringPucks(), 1u);

    // The goalkeeper glides between its turning points at one speed: a full glide in 1.5 s.
    float lowest = boss->getPositionY();
    float highest = lowest;
    float fastest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        const float before = boss->getPositionY();
        step();
        lowest = std::min(lowest, boss->getPositionY());
        highest = std::max(highest, boss->getPositionY());
        fastest = std::max(fastest, std::abs(boss->getPositionY() - before));
    }
    EXPECT_NEAR(lowest, size.height * 0.15f, 0.5f);
    EXPECT_NEAR(highest, size.height * 0.8f, 0.5f);
    const float perFrame = size.height * 0.65f / 1.5f / 60.0f;
    EXPECT_LT(fastest, perFrame * 1.05f);
}

// A touch from some place near or away from the waiting puck, ending some way from there.
struct ShotCase {
    const char* name;
    eng::Vec2 start;  // from the puck's centre, in puck sizes
    eng::Vec2 way;    // in points
    bool shoots;
};
const ShotCase kShotCases[] = {
    {"Right", {0, 0}, {120, 0}, true},
    {"RightAndUp", {0, 0}, {80, 60}, true},
    {"BarelyRightOfStraightUp", {0, 0}, {1, 120}, true},
    {"Left", {0, 0}, {-120, 0}, false},
    {"StraightUp", {0, 0}, {0, 120}, false},
    {"StraightDown", {0, 0}, {0, -120}, false},
    {"Tap", {0, 0}, {0, 0}, false},
    {"FromTheEdgeOfTheReach", {2.9f, -2.9f}, {120, 0}, true},
    {"FromBeyondThreeWidths", {3.2f, 0}, {120, 0}, false},
    {"FromBeyondThreeHeights", {0, 3.2f}, {120, 0}, false},
};

class BossHockeyShots : public BossHockeyLevelTest,
                        public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BossHockeyShots, OnlyASwipeToTheRightFromNearThePuckShoots) {
    ASSERT_NE(enter(3), nullptr);
    parkGoalkeeper(0.8f);
    eng::Sprite* puck = waitingPuck();
    ASSERT_NE(puck, nullptr);
    const eng::RefPtr<eng::Sprite> first(puck);
    clearSounds();

    const eng::Size& size = puck->getContentSize();
    const eng::Vec2 centre = eng::testing::Harness::worldCentre(puck);
    const eng::Vec2 from =
        centre + eng::Vec2(GetParam().start.x * size.width, GetParam().start.y * size.height);
    harness().drag(harness().freeFinger(), from, from + GetParam().way, 4, 0.1);

    const bool shot = GetParam().shoots;
    EXPECT_EQ(count("boss_hockey_swipe.ogg"), shot ? 1 : 0);
    EXPECT_EQ(level_->getIsStrated(), shot);
    EXPECT_EQ(level_->getCurrentPuck() != first.get(), shot) << "a fresh puck after a shot";
    EXPECT_EQ(first->getNumberOfRunningActions() > 0, shot);
    if (shot) {
        EXPECT_EQ(level_->scoringPucks(), 2u);
        EXPECT_EQ(level_->getCurrentPuck()->getScale(), 0.0f) << "the fresh puck pops in";
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, BossHockeyShots, ::testing::ValuesIn(kShotCases),
                         [](const ::testing::TestParamInfo<ShotCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(BossHockeyLevelTest, ASavedPuckNeverScores) {
    ASSERT_NE(enter(3), nullptr);
    // Straight at the goalkeeper: the path would cross the goal line at the middle.
    parkGoalkeeper(0.5f);
    clearSounds();
    const eng::RefPtr<eng::Sprite> puck(shoot(0.5f));
    ASSERT_NE(puck, nullptr);
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return count("boss_hockey_hit.ogg") == 1; }, 0.5));
    EXPECT_EQ(level_->scoringPucks(), 1u) << "only the fresh puck can score";
    step(2);
    const std::vector<eng::Sprite*> kicks =
        harness().findAllWhere<eng::Sprite>([](const eng::Sprite& sprite) {
            return sprite.getSpriteFrameName().rfind("hockey_kick_effect", 0) == 0;
        });
    ASSERT_EQ(kicks.size(), 1u);
    EXPECT_EQ(kicks.front()->getLocalZOrder(), LevelBossHockey::kPuckZ + 1);

    // Away to the lower left, off the ice, and gone.
    advance(0.2);
    EXPECT_EQ(puck->getParent(), nullptr);
    advance(1.0);
    EXPECT_EQ(count("boss_hockey_goal.ogg"), 0);
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(level_->getGoalsLeft(), 3);
}

TEST_F(BossHockeyLevelTest, TheLastGoalFinishesAndTheCounterStopsAtZero) {
    ASSERT_NE(enter(3), nullptr);
    parkGoalkeeper(0.8f);
    clearSounds();
    // Four pucks on their way, low past the goalkeeper, before the first is in.
    for (int shot = 0; shot < 4; ++shot) {
        flick(-0.28f);
    }
    ASSERT_TRUE(Bolo::stepUntil(
        harness(), [this] { return count("boss_hockey_goal.ogg") == 4; }, 1.0));
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(level_->getGoalsLeft(), 0);
    EXPECT_TRUE(level_->getIsFinished());
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);
    // The next screen half a second after the third goal.
    advance(0.3);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.3);
    finishTransition();
    ASSERT_NE(screen<Bolo::LoadingScreen>(), nullptr);
    EXPECT_EQ(screen<Bolo::LoadingScreen>()->getNextScreenName(), "SelectLevelScreenWithDoneBoss");
}

TEST_F(BossHockeyLevelTest, TheBlowIsNotRestartedWhileItRuns) {
    ASSERT_NE(enter(3), nullptr);
    parkGoalkeeper(0.5f);
    eng::Sprite* boss = level_->getBossSprite();
    // Two pucks through the blow circle in front of the goalkeeper, close behind each other.
    ASSERT_NE(waitingPuck(), nullptr);
    flick(0.0f);
    flick(0.0f);
    std::vector<int> blowFrames;
    bool restarted = false;
    for (int frame = 0; frame < 40; ++frame) {
        step();
        const std::string& name = boss->getSpriteFrameName();
        if (name.rfind("hockey_level_blow_", 0) != 0) {
            continue;
        }
        const int index = std::stoi(name.substr(std::string("hockey_level_blow_").size()));
        restarted = restarted || (!blowFrames.empty() && index < blowFrames.back());
        blowFrames.push_back(index);
        // The last blow frame stays up for the frame in which the idle loop starts again.
        if (index < 10) {
            EXPECT_TRUE(level_->getBlowing());
            EXPECT_EQ(boss->getActionByTag(LevelBossHockey::kIdleActionTag), nullptr);
        }
    }
    ASSERT_FALSE(blowFrames.empty()) << "the goalkeeper did not blow";
    EXPECT_FALSE(restarted);
    EXPECT_EQ(blowFrames.back(), 10);
    advance(0.5);
    EXPECT_FALSE(level_->getBlowing());
    EXPECT_NE(boss->getActionByTag(LevelBossHockey::kIdleActionTag), nullptr);
}

}  // namespace
}  // namespace scenario
