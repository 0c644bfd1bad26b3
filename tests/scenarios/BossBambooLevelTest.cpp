// The bamboo boss: swipe the way of the arrow on the candy's stalk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/BossBambooSolver.h"
#include "autoplay/BossSumoSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelBossBamboo.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "state/GameContext.h"
#include "support/BossChecks.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using Bolo::BossBambooSolver;
using Bolo::LevelBossBamboo;

constexpr const char* kLevel = "BossBamboo";

// The flick that means each move code.
eng::Vec2 directionOf(int move) {
    // Unit vectors with y pointing up, which the tests scale to a length in points. Moving right
    // is the default case, so a code outside the four would also give a flick to the right.
    switch (move) {
        case LevelBossBamboo::kMoveLeft:
            return {-1.0f, 0.0f};
        case LevelBossBamboo::kMoveDown:
            return {0.0f, -1.0f};
        case LevelBossBamboo::kMoveUp:
            return {0.0f, 1.0f};
        default:
            return {1.0f, 0.0f};
    }
}

// A test calls enter() first and checks its result, since the other helpers that use `level_` do
// so without a null check.
class BossBambooLevelTest : public ShellScenario {
protected:
    // Enters the first slot of the run where the boss wants `candies` candies.
    LevelBossBamboo* enter(int candies, float progressTime = 30.0f) {
        launchToMainScreen();
        // Set before the level is entered, so the time is in place when the level starts.
        context()->setProgressTime(progressTime);
        // The boss can stand in several slots with different counts, so the slot's item is checked
        // for the number of candies as well.
        slot_ = Bolo::slotPlaying(kLevel, [candies](const eng::ValueMap& item) {
            return Bolo::GameContext::sequenceItemActionsCount(item) == candies;
        });
        // gtest's ASSERT macros cannot be used in a function that returns a value. The failure is
        // recorded here, and the null result makes the caller's ASSERT_NE end the test.
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run has the bamboo boss with " << candies
                          << " candies";
            return nullptr;
        }
        // The cast gives null both when the entry failed and when another kind of level came up,
        // and the wait for the candy is then skipped.
        level_ = dynamic_cast<LevelBossBamboo*>(Bolo::enterLevelAtSlot(harness(), slot_));
        if (level_ != nullptr) {
            advance(0.3);  // the first candy grows
        }
        return level_;
    }

    // A stalk's tag is its move code, so the tag of the stalk that holds the candy is the flick
    // that scores. otherMove() below takes the next code round: 1 gives 2, and 4 gives 1.
    int candyMove() const { return level_->getCandyBamboo()->getTag(); }
    // A move code other than the candy's.
    int otherMove() const { return candyMove() % 4 + 1; }

    // A flick from the middle of the screen by `vector`, lasting `seconds`.
    void flick(const eng::Vec2& vector, double seconds = 0.1) {
        const eng::Vec2 from(568.0f, 320.0f);
        // One move a frame at 60 frames a second: 0.1 s gives 6 moves and 0.4 s gives 24. At least
        // one move is made, however short the flick.
        const int moves = std::max(1, static_cast<int>(seconds * 60.0));
        harness().drag(harness().freeFinger(), from, from + vector, moves, seconds);
    }

    std::uint8_t overlayOpacity(int move, int overlayTag) const {
        // Each stalk carries its overlays as children, found by tag. An opacity of 0 means that
        // the overlay does not show.
        return level_->getBambooWithTag(move)->getChildByTag(overlayTag)->getOpacity();
    }

    // Without a counter on screen this gives -1, which no test expects, so a missing counter
    // cannot pass for one that has reached zero.
    int counter() { return Bolo::BossSumoSolver::counterValue(harness()).value_or(-1); }
    // Takes the name without its extension, and looks through the effects played since the sounds
    // were last cleared.
    bool played(const std::string& sound) const {
        const std::vector<std::string> effects = effectsPlayed();
        return std::find(effects.begin(), effects.end(), sound + ".ogg") != effects.end();
    }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // Counted from 0, so a won level leaves the game's current level number at `slot_ + 1`.
    int slot_ = -1;
    LevelBossBamboo* level_ = nullptr;
};

TEST_F(BossBambooLevelTest, TheSolverWinsAndTheResultIsStored) {
    ASSERT_NE(enter(5), nullptr);
    expectBossCounterReady(*level_, 5, counter());

    const Bolo::SolveResult result = BossBambooSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    // One action for each candy, so no flick was wasted or had to be repeated.
    EXPECT_EQ(result.actions, 5);
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(level_->getCandiesLeft(), 0);

    const float left = level_->getTimerBar()->getCurrentTimePosition();
    // The level starts with 30 s on the bar, so five candies must take less than 3 s.
    EXPECT_GT(left, 27.0f);
    EXPECT_LT(left, 30.0f);
    // What is left on the bar is carried over as the run's progress time.
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);
}

TEST_F(BossBambooLevelTest, TheFifthCandyFinishesHalfASecondAfterTheCounterReachesZero) {
    ASSERT_NE(enter(5), nullptr);
    // The solver plays four of the five candies. The last is flicked by hand, so that the test can
    // follow its end frame by frame.
    ASSERT_TRUE(BossBambooSolver().playActions(harness(), 4));
    // Gives the fifth candy time to settle on its stalk before its move is read, as enter() does
    // for the first.
    advance(0.3);
    flick(directionOf(candyMove()) * 150.0f);
    // The candy is swallowed 0.14 s after the flick is handled.
    int frames = 0;
    // The limit of 60 frames turns a counter that never reaches zero into a failed check instead
    // of an endless loop.
    while (counter() != 0 && frames < 60) {
        step();
        ++frames;
    }
    ASSERT_EQ(counter(), 0);
    EXPECT_TRUE(level_->getIsFinished());
    // The two waits bracket the half second: nothing has changed after 0.45 s, and after 0.55 s
    // the next screen is on its way.
    advance(0.45);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.1);
    finishTransition();
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDoneBoss");
    advance(1.0);
    Bolo::SelectLevelScreen* run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->getIsBossDone());
}

// SCORES takes a candy off the counter, WRONG shows the cross and plays the wrong sound, and
// NOTHING does neither and leaves the candy where it is.
enum class Outcome { SCORES, WRONG, NOTHING };

// The flick and the flashing stalk are functions of the candy's move, because the stalk is known
// only once the level has been entered. Lambdas without captures convert to these plain pointers.
struct FlickCase {
    const char* name;
    // The flick, from the candy's move code.
    eng::Vec2 (*vector)(int candyMove);
    double seconds;
    // The move whose stalk flashes, from the candy's move code.
    int (*flashed)(int candyMove);
    Outcome outcome;
};

// `m % 4 + 1` is never `m` itself, so that flick always goes a wrong way. In the rows with NOTHING
// the flashing stalk is only a filler, since the test does not look at it.
const FlickCase kFlicks[] = {
    {"TheCandysWayQuickly", [](int m) { return directionOf(m) * 150.0f; }, 0.1,
     [](int m) { return m; }, Outcome::SCORES},
    {"AnotherWayQuickly", [](int m) { return directionOf(m % 4 + 1) * 150.0f; }, 0.1,
     [](int m) { return m % 4 + 1; }, Outcome::WRONG},
    {"Diagonally", [](int) { return eng::Vec2(120.0f, 120.0f); }, 0.1, [](int m) { return m; },
     Outcome::NOTHING},
    {"TheCandysWaySlowerThanASwipe", [](int m) { return directionOf(m) * 150.0f; }, 0.4,
     [](int m) { return m; }, Outcome::NOTHING},
    // A quick touch that does not move is an upward flick.
    {"NotMovingAtAll", [](int) { return eng::Vec2(); }, 0.05,
     [](int) { return LevelBossBamboo::kMoveUp; }, Outcome::SCORES},
};

class BossBambooFlickTest : public BossBambooLevelTest,
                            public ::testing::WithParamInterface<FlickCase> {};

TEST_P(BossBambooFlickTest, ScoresFlashesACrossOrDoesNothing) {
    const FlickCase& c = GetParam();
    ASSERT_NE(enter(5), nullptr);
    // Read before the flick, because a flick that scores moves the candy to another stalk.
    const int candy = candyMove();
    Outcome outcome = c.outcome;
    const int flashed = c.flashed(candy);
    // The still touch scores only with the candy on the up stalk.
    if (c.vector(candy) == eng::Vec2() && candy != LevelBossBamboo::kMoveUp) {
        // The still touch counts as an upward flick, so with the candy on any other stalk it is
        // simply a wrong way.
        outcome = Outcome::WRONG;
    }
    clearSounds();
    flick(c.vector(candy), c.seconds);
    // Two frames on, the flash has begun and has not yet faded.
    step(2);
    const int overlay = outcome == Outcome::SCORES ? LevelBossBamboo::kRightOverlayTag
                                                   : LevelBossBamboo::kWrongOverlayTag;
    if (outcome != Outcome::NOTHING) {
        EXPECT_GT(overlayOpacity(flashed, overlay), 0) << "its stalk flashes";
    }
    // Longer than the 0.14 s that the candy takes to be swallowed, so the counter has already
    // changed.
    advance(0.3);
    EXPECT_EQ(counter(), outcome == Outcome::SCORES ? 4 : 5);
    EXPECT_EQ(level_->getIsStrated(), outcome == Outcome::SCORES);
    EXPECT_EQ(played("boss_bamboo_jump"), outcome == Outcome::SCORES);
    EXPECT_EQ(played("wrong"), outcome == Outcome::WRONG);
    if (outcome == Outcome::SCORES) {
        // The stalk just left becomes the last one, and the next candy sits on a different one.
        EXPECT_EQ(level_->getLastBamboo(), level_->getBambooWithTag(candy));
        EXPECT_NE(level_->getCandyBamboo(), level_->getLastBamboo());
    } else {
        EXPECT_EQ(candyMove(), candy) << "the candy stays";
    }
    // About 0.8 s after the flick every overlay must have faded, on all four stalks and not only
    // on the one that flashed.
    advance(0.5);
    for (int move = 1; move <= 4; ++move) {
        EXPECT_EQ(overlayOpacity(move, LevelBossBamboo::kRightOverlayTag), 0);
        EXPECT_EQ(overlayOpacity(move, LevelBossBamboo::kWrongOverlayTag), 0);
    }
}

// The case names become part of the test names, where gtest accepts only letters, digits and
// underscores and wants no repeats.
INSTANTIATE_TEST_SUITE_P(Flicks, BossBambooFlickTest, ::testing::ValuesIn(kFlicks),
                         [](const ::testing::TestParamInfo<FlickCase>& flick) {
                             return std::string(flick.param.name);
                         });

TEST_F(BossBambooLevelTest, AWrongFlickShakesTheCandyAndIgnoresFlicksUntilItStops) {
    ASSERT_NE(enter(5), nullptr);
    // Taken while the candy is still, so that the test can tell both that it moves and that it
    // returns to exactly this place.
    const eng::Vec2 rest = level_->getCandy()->getPosition();
    flick(directionOf(otherMove()) * 150.0f);
    step(2);
    EXPECT_TRUE(level_->getLocked());
    EXPECT_NE(level_->getCandy()->getPosition(), rest) << "the candy shakes";
    // A right flick during the shake changes nothing.
    flick(directionOf(candyMove()) * 150.0f, 0.05);
    advance(0.3);
    EXPECT_FALSE(level_->getLocked());
    EXPECT_EQ(level_->getCandy()->getPosition(), rest);
    EXPECT_EQ(counter(), 5);
    EXPECT_FALSE(level_->getIsStrated());

    // The same flick scores once the lock is off, so it was the shake that made the earlier one
    // count for nothing.
    flick(directionOf(candyMove()) * 150.0f);
    advance(0.3);
    EXPECT_EQ(counter(), 4);
}

TEST_F(BossBambooLevelTest, ASecondRightFlickBeforeTheCandyIsSwallowedDoesNotCountAgain) {
    ASSERT_NE(enter(5), nullptr);
    // Worked out once, so that the second flick repeats the first even if the candy's stalk has
    // changed by then.
    const eng::Vec2 way = directionOf(candyMove()) * 150.0f;
    flick(way, 0.05);
    // Two frames and a flick of 0.05 s end about 0.08 s after the first flick, within the 0.14 s
    // before the candy is swallowed.
    step(2);
    flick(way, 0.05);
    advance(0.5);
    EXPECT_EQ(counter(), 4);
    EXPECT_EQ(level_->getCandiesLeft(), 4);
}

TEST_F(BossBambooLevelTest, FlicksWhileThePausePopupIsOpenDoNothing) {
    ASSERT_NE(enter(5), nullptr);
    level_->pauseLevel();
    // Lets the popup finish opening, so the flick meets a level that is fully paused.
    advance(0.5);
    ASSERT_TRUE(level_->getIsPaused());
    flick(directionOf(candyMove()) * 150.0f);
    advance(0.5);
    EXPECT_EQ(level_->getCandiesLeft(), 5);
    EXPECT_FALSE(level_->getIsStrated());
}

TEST_F(BossBambooLevelTest, TheCandyNeverComesBackToTheStalkJustEmptied) {
    ASSERT_NE(enter(5), nullptr);
    // The rule holds for the first candy too, before any flick.
    EXPECT_NE(level_->getCandyBamboo(), level_->getLastBamboo());
    BossBambooSolver solver;
    // Four of the five candies, since the fifth ends the level and no further stalk is chosen.
    for (int candy = 0; candy < 4; ++candy) {
        const eng::Sprite* emptied = level_->getCandyBamboo();
        ASSERT_TRUE(solver.playActions(harness(), 1));
        advance(0.1);
        EXPECT_EQ(level_->getLastBamboo(), emptied);
        EXPECT_NE(level_->getCandyBamboo(), emptied);
    }
}

TEST_F(BossBambooLevelTest, TheStalksStandDownLeftRightUpWithTheCandyOnTop) {
    ASSERT_NE(enter(5), nullptr);
    // Pairs sort by their first member, so after the sort the tags stand in order from left to
    // right, whatever order the level keeps its stalks in.
    std::vector<std::pair<float, int>> byX;
    for (std::size_t i = 0; i < level_->getBamboos().size(); ++i) {
        eng::Sprite* bamboo = level_->getBamboos()[i];
        byX.emplace_back(eng::testing::Harness::worldCentre(bamboo).x, bamboo->getTag());
    }
    std::sort(byX.begin(), byX.end());
    ASSERT_EQ(byX.size(), 4u);
    EXPECT_EQ(byX[0].second, LevelBossBamboo::kMoveDown);
    EXPECT_EQ(byX[1].second, LevelBossBamboo::kMoveLeft);
    EXPECT_EQ(byX[2].second, LevelBossBamboo::kMoveRight);
    EXPECT_EQ(byX[3].second, LevelBossBamboo::kMoveUp);

    // The candy shows below the time bar and the boss counter, on its stalk.
    eng::Sprite* candy = level_->getCandy();
    const eng::Rect box = candy->getBoundingBox();
    const eng::Sprite* counterSprite = level_->getCounterSprite();
    const float counterBottom = counterSprite->convertToWorldSpace(eng::Vec2()).y;
    // The top of the candy's box and the bottom edge of the counter are both taken to world space,
    // because heights from different parents cannot be compared directly.
    EXPECT_LT(level_->convertToWorldSpace(eng::Vec2(0.0f, box.getMaxY())).y, counterBottom);
    EXPECT_NEAR(eng::testing::Harness::worldCentre(candy).x,
                eng::testing::Harness::worldCentre(level_->getCandyBamboo()).x, 10.0f);
}

}  // namespace
}  // namespace scenario
