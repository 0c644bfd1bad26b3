// The under-water level: swipe through the bubbles, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "autoplay/UnderWaterSolver.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/Sprite.h"
#include "levels/CandySprite.h"
#include "levels/LevelUnderWater.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/FixedRun.h"
#include "support/ShellScenario.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::LevelUnderWater;
using Bolo::UnderWaterSolver;

// Index of the mission that counts burst bubbles, so a swipe through four of them has to raise it
// by four.
constexpr int kBubbleMission = 15;
// The same frame is used for the bubble around a candy, for the burst and for the air bubbles of
// the trail. The tests tell these apart by parent or z order, not by the name alone.
constexpr const char* kBubbleFrame = "under_water_splah_0001.png";

// level_ is null until enter() has run, and readyGrid(), and with it bubbles() and fullestRow(),
// dereference it. Each test therefore asserts the result of enter() first.
class UnderWaterLevelTest : public ShellScenario {
public:
    // Enters a run whose first slot is the level with these groups.
    LevelUnderWater* enter(const std::vector<int>& groups, float progressTime = 60.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        // A boss closes the run, so that the level's slot is not repeated as its tail.
        playFixedRun(run_, {{"UnderWater", groups}, {"BossSumo", {}, 3}});
        // Null when slot 0 opens another kind of level, which the ASSERT_NE around enter() then
        // reports.
        level_ = dynamic_cast<LevelUnderWater*>(Bolo::enterLevelAtSlot(harness(), 0));
        return level_;
    }

    // Waits for every bubble to pop in and answers the grid.
    LL::GridNode* readyGrid() {
        // An EXPECT, since gtest's ASSERT macros do not compile in a function that returns a
        // value. If the wait fails, the test is marked as failed but goes on.
        EXPECT_TRUE(Bolo::stepUntil(
            harness(),
            [this] {
                const LL::GridNode* grid = UnderWaterSolver::bubbleGrid(*level_);
                return grid != nullptr && UnderWaterSolver::gridIsReady(*grid);
            },
            5.0));
        // Asked for again after the wait, as the pointer inside the lambda is local to each check.
        return UnderWaterSolver::bubbleGrid(*level_);
    }

    // Every call goes through the wait of readyGrid(), which may advance the game. A test that
    // compares positions should gather its bubbles before it measures.
    std::vector<eng::Node*> bubbles() {
        LL::GridNode* grid = readyGrid();
        return grid == nullptr ? std::vector<eng::Node*>{} : UnderWaterSolver::readyBubbles(*grid);
    }

    // The bubbles of the grid's fullest row, left to right.
    std::vector<eng::Node*> fullestRow() {
        std::map<int, std::vector<eng::Node*>> rows;
        LL::GridNode* grid = readyGrid();
        for (eng::Node* bubble : bubbles()) {
            rows[grid->rowAtPosition(bubble->getPosition())].push_back(bubble);
        }
        std::vector<eng::Node*> best;
        for (auto& [row, members] : rows) {
            // Strictly greater, so on a tie the lowest row number wins: with rows 0, 1 and 2
            // holding 3, 5 and 5 bubbles, row 1 is chosen.
            if (members.size() > best.size()) {
                best = members;
            }
        }
        // The bubbles arrive in the order the solver lists them. The swipes rely on front() being
        // the leftmost and back() the rightmost.
        std::sort(best.begin(), best.end(), [](const eng::Node* a, const eng::Node* b) {
            return a->getPositionX() < b->getPositionX();
        });
        return best;
    }

    // Touches are given in world coordinates, while a bubble's own position is relative to the
    // grid, so the two must not be mixed.
    static eng::Vec2 at(const eng::Node* node) { return eng::testing::Harness::worldCentre(node); }

    int count(const std::string& effect) {
        const std::vector<std::string> effects = effectsPlayed();
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    // Kept as a member so that the directory given to playFixedRun() lasts beyond enter() to the
    // end of the test.
    test_common::TemporaryDirectory run_;
    LevelUnderWater* level_ = nullptr;
};

TEST_F(UnderWaterLevelTest, TheSolverWinsTwoGridsAndTheResultIsStored) {
    // Cleared before entering, so that the sound of the first grid counts too: two grids, two
    // sounds.
    clearSounds();
    ASSERT_NE(enter({1, 3}), nullptr);
    ASSERT_NE(level_->getGridsCounterBar(), nullptr);
    EXPECT_EQ(level_->getGridsCounterBar()->getColumns(), 2);

    const Bolo::SolveResult result = UnderWaterSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(level_->getGridIndex(), 2);
    EXPECT_EQ(count("new_grid.ogg"), 2);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 2u);

    expectWinStoredAndRunGoesOn(harness(), *level_, 60.0f, 1, LevelUnderWater::kFinishDelay);
}

TEST_F(UnderWaterLevelTest, TheGridShowsALayerOfTheSlotsGroupInBubbles) {
    ASSERT_NE(enter({2}), nullptr);
    LL::GridNode* grid = readyGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), level_);
    EXPECT_EQ(grid->getLocalZOrder(), LevelUnderWater::kGridZ);

    // The expected size and tiles are read from the file the level itself names, so the test
    // follows the file when its layers change.
    eng::TmxMapInfo* map = LL::ResourceManager::shared()->tmxMapInfo(LevelUnderWater::kGridsFile);
    const int rows = map->getMapHeight();
    const int columns = map->getMapWidth();
    ASSERT_EQ(grid->getRows(), rows);
    ASSERT_EQ(grid->getColumns(), columns);

    // One value per cell of the map. Zero stays where no bubble is found and stands for an empty
    // tile, as it does in a TMX layer.
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(rows * columns), 0);
    for (eng::Node* node : bubbles()) {
        auto* candy = dynamic_cast<Bolo::CandySprite*>(node);
        ASSERT_NE(candy, nullptr);
        ASSERT_NE(candy->getBubbleSprite(), nullptr);
        EXPECT_EQ(candy->getBubbleSprite()->getSpriteFrameName(), kBubbleFrame);
        EXPECT_EQ(candy->getBubbleSprite()->getParent(), candy);
        EXPECT_EQ(candy->getSpriteFrameName(),
                  "under_water_candy_" + std::to_string(candy->getTag()) + ".png");
        const int row = grid->rowAtPosition(candy->getPosition());
        const int column = grid->columnAtPosition(candy->getPosition());
        // Grid rows count from the bottom and TMX rows from the top, so the row is flipped. With 5
        // rows and 8 columns, a bubble in grid row 0, column 2 lands at 2 + 8 * 4 = 34, in the
        // last line of the layer.
        shown[static_cast<std::size_t>(column + columns * (rows - 1 - row))] =
            static_cast<std::uint32_t>(candy->getTag());
        // Floating up and down by a tenth of a bubble about the cell's centre.
        const eng::Vec2 centre = grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(candy->getPositionX(), centre.x);
        // A tenth of the 110 point bubble is 11, the furthest it may float from the centre; the
        // rest is rounding. Only the height floats, so x is compared without this allowance.
        EXPECT_LE(std::abs(candy->getPositionY() - centre.y), 11.0f + 1e-3f);
    }
    bool matchesALayer = false;
    for (const auto& layer : map->getLayers()) {
        // The group may have several layers and the level may show whichever it picks, so one full
        // match is enough. A single differing cell rules a layer out.
        matchesALayer =
            matchesALayer || (layer->getIntProperty("groupId") == 2 && layer->getTiles() == shown);
    }
    EXPECT_TRUE(matchesALayer) << "the grid is no layer of group 2 as the file has it";
    EXPECT_EQ(level_->getCandiesLeft(), static_cast<int>(bubbles().size()));

    // Cells 1.1 times the bubble (110 x 110), centred at 0.45 of the height, under the bar.
    const eng::Size& size = level_->getContentSize();
    // A cell is 110 * 1.1 = 121 points on each side, so 8 columns would make the grid 968 wide.
    EXPECT_EQ(grid->getContentSize(),
              eng::Size(121.0f * static_cast<float>(columns), 121.0f * static_cast<float>(rows)));
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.45f));
    const eng::Rect box = grid->getBoundingBox();
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), 0.87f * size.height);
}

// What the finger does on a fresh grid; answers the bubbles that must burst, in order.
struct SwipeCase {
    const char* name;
    // BurstExactlyTheBubblesCrossed compares the answer as a set, so it does not check the order.
    // BubblesOfOneMoveBurstInChildOrderEachWithItsEffects does that.
    std::function<std::vector<eng::Node*>(UnderWaterLevelTest&, eng::testing::Harness&)> play;
};

void PrintTo(const SwipeCase& swipeCase, std::ostream* out) {
    *out << swipeCase.name;
}

class UnderWaterSwipes : public UnderWaterLevelTest,
                         public ::testing::WithParamInterface<SwipeCase> {};

using Burst = std::vector<eng::Node*>;

const SwipeCase kSwipeCases[] = {
    {"OneFastMoveAcrossARowBurstsItsBubbles",
     [](UnderWaterLevelTest& t, eng::testing::Harness& h) -> Burst {
         const Burst row = t.fullestRow();
         EXPECT_GE(row.size(), 4u);
         h.touchDown(1, t.at(row.front()) - eng::Vec2(100.0f, 0.0f));
         // A single move spans the whole row, with both ends outside it. The bubbles burst only if
         // the level tests the line between two touch points and not just the points themselves.
         h.touchMove(1, t.at(row.back()) + eng::Vec2(100.0f, 0.0f));
         h.touchUp(1);
         return row;
     }},
    {"AShortMoveInsideABubbleBurstsIt",
     [](UnderWaterLevelTest& t, eng::testing::Harness& h) -> Burst {
         eng::Node* bubble = t.bubbles().front();
         h.touchDown(1, t.at(bubble));
         // Both ends lie inside the bubble, so no edge is crossed. This case fails if the level
         // looks only for crossed edges.
         h.touchMove(1, t.at(bubble) + eng::Vec2(1.5f, 0.0f));
         h.touchUp(1);
         return {bubble};
     }},
    {"ATouchWithoutMovingBurstsNothing",
     [](UnderWaterLevelTest& t, eng::testing::Harness& h) -> Burst {
         h.tap(t.bubbles().front());
         return {};
     }},
    {"AMoveBelowTheGridBurstsNothing",
     [](UnderWaterLevelTest&, eng::testing::Harness& h) -> Burst {
         // At a height of 10 the finger passes under the grid, so even a long drag in ten steps
         // meets no bubble.
         h.drag(1, eng::Vec2(100.0f, 10.0f), eng::Vec2(1000.0f, 10.0f), 10, 0.2);
         return {};
     }},
    {"AMoveThatStopsShortOfABubbleBurstsNothing",
     [](UnderWaterLevelTest& t, eng::testing::Harness& h) -> Burst {
         const Burst row = t.fullestRow();
         // 60 points left of the leftmost centre: 20 short of its box.
         const eng::Vec2 edge = t.at(row.front()) - eng::Vec2(60.0f, 0.0f);
         // The box reaches 40 points from the centre and the move ends 60 away, heading straight
         // for the bubble. It would burst if the line were treated as going on beyond its end.
         h.touchDown(1, edge - eng::Vec2(200.0f, 0.0f));
         h.touchMove(1, edge);
         h.touchUp(1);
         return {};
     }},
};

TEST_P(UnderWaterSwipes, BurstExactlyTheBubblesCrossed) {
    ASSERT_NE(enter({3}), nullptr);
    // Owning references keep a burst bubble alive after the level lets it go, so that getParent()
    // can still be called on it below.
    std::vector<eng::RefPtr<eng::Node>> before;
    for (eng::Node* bubble : bubbles()) {
        before.emplace_back(bubble);
    }
    const int missionBefore = context()->getMissionProgress(kBubbleMission);
    clearSounds();
    const Burst expected = GetParam().play(*this, harness());
    // One step lets the level finish taking out the bubbles before their parents are read.
    step();

    std::set<const eng::Node*> burst;
    for (const auto& bubble : before) {
        // A bubble without a parent has left the grid, which is what counts as burst here.
        if (bubble->getParent() == nullptr) {
            burst.insert(bubble.get());
        }
    }
    // Equal sets catch both mistakes: a crossed bubble that stayed and an untouched one that went.
    EXPECT_EQ(burst, std::set<const eng::Node*>(expected.begin(), expected.end()));
    EXPECT_EQ(level_->getCandiesLeft(), static_cast<int>(before.size() - expected.size()));
    EXPECT_EQ(count("under_water_candy_pop.ogg"), static_cast<int>(expected.size()));
    EXPECT_EQ(context()->getMissionProgress(kBubbleMission),
              missionBefore + static_cast<int>(expected.size()));
    // A burst bubble is the valid action: it starts the clock.
    EXPECT_EQ(level_->getIsStrated(), !expected.empty());
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), !expected.empty());
}

INSTANTIATE_TEST_SUITE_P(Fingers, UnderWaterSwipes, ::testing::ValuesIn(kSwipeCases),
                         [](const ::testing::TestParamInfo<SwipeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(UnderWaterLevelTest, BubblesOfOneMoveBurstInChildOrderEachWithItsEffects) {
    ASSERT_NE(enter({3}), nullptr);
    const std::vector<eng::Node*> row = fullestRow();
    ASSERT_GE(row.size(), 4u);
    std::vector<eng::Vec2> places;
    // The places are gathered in the order of the grid's children, because that is the order in
    // which the bursts must appear. fullestRow() sorts by x, which can be a different order.
    for (const auto& child : readyGrid()->getChildren()) {
        if (std::find(row.begin(), row.end(), child.get()) != row.end()) {
            // Converted to the level's own space, as the burst and the falling candy are children
            // of the level and not of the grid.
            places.push_back(level_->convertToNodeSpace(at(child.get())));
        }
    }
    harness().touchDown(1, at(row.front()) - eng::Vec2(100.0f, 0.0f));
    harness().touchMove(1, at(row.back()) + eng::Vec2(100.0f, 0.0f));

    // One burst and one falling candy per bubble, on the level above the grid, in order.
    std::vector<eng::Sprite*> bursts;
    std::vector<eng::Sprite*> falling;
    for (const auto& child : level_->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        // Both kinds of effect share this z order, so the frame name separates them: the bubble
        // frame is a burst and anything else is a falling candy.
        if (sprite == nullptr || sprite->getLocalZOrder() != LevelUnderWater::kBurstZ) {
            continue;
        }
        (sprite->getSpriteFrameName() == kBubbleFrame ? bursts : falling).push_back(sprite);
    }
    ASSERT_EQ(bursts.size(), places.size());
    ASSERT_EQ(falling.size(), places.size());
    // Entry i of each list has to belong to the i-th place, so wrong order shows up as a wrong
    // position. The equal sizes asserted above keep the indexing in range.
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_NEAR(bursts[i]->getPositionX(), places[i].x, 0.01f) << i;
        EXPECT_NEAR(falling[i]->getPositionY(), places[i].y, 0.01f) << i;
    }
    harness().touchUp(1);
    // The candies drop by their height as they fade; the bursts play their eight frames.
    advance(0.5);
    // Both effects must have removed themselves by now; one left behind would still sit at this z
    // order.
    for (const auto& child : level_->getChildren()) {
        EXPECT_NE(child->getLocalZOrder(), LevelUnderWater::kBurstZ) << child->describe();
    }
}

TEST_F(UnderWaterLevelTest, TheSwipeSoundPlaysOncePerTouchAfterAStepOfMoreThanTen) {
    ASSERT_NE(enter({1}), nullptr);
    readyGrid();
    clearSounds();
    // Steps of 8 points, below the grid: no sound.
    harness().drag(1, eng::Vec2(100.0f, 5.0f), eng::Vec2(180.0f, 5.0f), 10, 0.2);
    // The list of effects is not cleared between the drags, so the expected counts add up: 0, 1,
    // 2.
    EXPECT_EQ(count("under_water_swipe.ogg"), 0);
    // Steps of 12 points: one sound for the whole touch.
    harness().drag(1, eng::Vec2(100.0f, 5.0f), eng::Vec2(220.0f, 5.0f), 10, 0.2);
    // All ten steps of this drag are longer than ten points, yet they give one sound, so the level
    // has to remember that this touch already played it.
    EXPECT_EQ(count("under_water_swipe.ogg"), 1);
    // A new touch may play it again.
    harness().drag(1, eng::Vec2(100.0f, 5.0f), eng::Vec2(220.0f, 5.0f), 10, 0.2);
    EXPECT_EQ(count("under_water_swipe.ogg"), 2);
}

TEST_F(UnderWaterLevelTest, TheTrailFollowsTheFingerAndAirBubblesRiseFromIt) {
    ASSERT_NE(enter({1}), nullptr);
    readyGrid();
    eng::MotionStreak* trail = level_->getTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getParent(), level_);
    EXPECT_EQ(trail->getLocalZOrder(), LevelUnderWater::kTrailZ);
    EXPECT_FLOAT_EQ(trail->getStrokeWidth(), 0.01f * level_->getContentSize().width);
    EXPECT_FALSE(trail->isFastMode());

    const eng::Vec2 end(300.0f, 20.0f);
    harness().touchDown(1, eng::Vec2(100.0f, 20.0f));
    // The trail has to jump to the finger on touch down, before any move, or it would be drawn
    // from where the last touch ended.
    EXPECT_EQ(trail->getPosition(), level_->convertToNodeSpace(eng::Vec2(100.0f, 20.0f)));
    harness().touchMove(1, end);
    EXPECT_EQ(trail->getPosition(), level_->convertToNodeSpace(end));
    // Kept alive past its removal, to see that it has gone.
    std::vector<eng::RefPtr<eng::Sprite>> air;
    for (const auto& child : level_->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
        // Both tests are needed, as other sprites may share the frame or the z order.
        if (sprite != nullptr && sprite->getLocalZOrder() == LevelUnderWater::kAirBubbleZ &&
            sprite->getSpriteFrameName() == kBubbleFrame) {
            air.emplace_back(sprite);
        }
    }
    // One move makes one air bubble, even when it covers 200 points.
    ASSERT_EQ(air.size(), 1u);
    EXPECT_EQ(air[0]->getPosition(), level_->convertToNodeSpace(end));
    // The scale may vary from one bubble to the next, so the test checks a half-open range: 0.05
    // is allowed, 0.2 is not.
    EXPECT_GE(air[0]->getScale(), 0.05f);
    EXPECT_LT(air[0]->getScale(), 0.2f);
    harness().touchUp(1);
    // It rises 4.5 bubble heights in 3 s, then goes.
    advance(1.0);
    EXPECT_GT(air[0]->getPositionY(), level_->convertToNodeSpace(end).y);
    // Together with the first second this makes 3.2 s, just past the 3 s of the rise, so the
    // bubble must be gone although it was still there before.
    advance(2.2);
    EXPECT_EQ(air[0]->getParent(), nullptr);
}

TEST_F(UnderWaterLevelTest, TheFrogSwimsLegsToTheNearAndTheFarSideInTurn) {
    ASSERT_NE(enter({1}), nullptr);
    eng::Sprite* frog = level_->getFrog();
    ASSERT_NE(frog, nullptr);
    const eng::Node* area = level_->getSwimArea();
    ASSERT_EQ(frog->getParent(), area);
    EXPECT_EQ(area->getLocalZOrder(), LevelUnderWater::kSwimZ);
    const float width = area->getContentSize().width;

    // Leg after leg, past the first ones (later legs are the earlier ones run again): stop
    // where the target is, then check the side.
    for (int leg = 0; leg < 5; ++leg) {
        // Read before the wait, so it names the side the current leg is heading for. The flag
        // flips when that leg ends, and at that moment the frog stands at its target.
        const bool near = level_->getFrogGoesNear();
        // Wait until the frog turns for its next leg.
        ASSERT_TRUE(Bolo::stepUntil(
            harness(), [&] { return level_->getFrogGoesNear() != near; }, 15.0));
        // The position is taken as a share of the area's width. In an area 1000 wide a near leg
        // ends between 490 and 610 and a far one between 1290 and 1410, past the area's width.
        const float share = frog->getPositionX() / width;
        if (near) {
            EXPECT_TRUE(share > 0.49f && share < 0.61f) << share;
        } else {
            EXPECT_TRUE(share > 1.29f && share < 1.41f) << share;
        }
    }
}

TEST_F(UnderWaterLevelTest, TheFrogSwimsAtAHundredPointsASecond) {
    ASSERT_NE(enter({1}), nullptr);
    eng::Sprite* frog = level_->getFrog();
    ASSERT_NE(frog, nullptr);
    const bool near = level_->getFrogGoesNear();
    // The current leg: after its turn the frog moves straight on.
    advance(0.15);
    const eng::Vec2 a = frog->getPosition();
    advance(0.5);
    // If the frog turned during the half second, its path has a bend and the straight distance
    // says nothing about speed, so the check is skipped. Otherwise 100 points a second for 0.5 s
    // gives 50.
    if (level_->getFrogGoesNear() == near) {
        EXPECT_NEAR(frog->getPosition().distance(a), 50.0f, 2.0f);
    }
}

}  // namespace
}  // namespace scenario
