// The space jelly level: three candies shown at a time, each touch bursts one and reveals a
// hidden one in its colour, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "autoplay/SpaceJellySolver.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelSpaceJelly.h"
#include "levels/TimeProgressBar.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/GridLevelScenario.h"

namespace scenario {
namespace {

using Bolo::LevelSpaceJelly;
using Bolo::SpaceJellySolver;

// Plays the candy level by touch and checks which candies stand in a grid, which burst and what
// takes their place. The groups passed to enter choose the grids, and a test may replace the grid
// file before the level is entered. After that, shown waits for the visible candies to finish
// appearing, and hidden lists those still waiting. A candy's tag is its colour, so comparing tags
// before and after a touch shows how colours are handed on. The helpers work on level_, which
// enter sets, so it has to run first.
constexpr const char* kLevel = "SpaceJelly";
constexpr int kBurstMission = 14;

class SpaceJellyLevelTest : public GridLevelScenario {
public:
    // One entry in groups stands for one grid, in playing order, so {3, 3} is a level of two
    // grids. Use beforeEntering for changes to data files, which have to be in place before the
    // level reads them.
    LevelSpaceJelly* enter(const std::vector<int>& groups, float progressTime = 60.0f,
                           const std::function<void()>& beforeEntering = {}) {
        // A level of another type turns into null here, so the caller's check for null covers that
        // as well.
        level_ = dynamic_cast<LevelSpaceJelly*>(
            enterLevelWithGrids(kLevel, groups, progressTime, beforeEntering));
        return level_;
    }

    // Waits until the grid's shown candies have popped in, and answers them.
    std::vector<eng::Node*> shown() {
        stepUntilTrue([this] {
            LL::GridNode* grid = level_->getGrid();
            // A grid with fewer than three candies can never show three. The smaller number lets
            // the wait end for a grid of two, and for the last two touches of any grid.
            return grid != nullptr && SpaceJellySolver::shownCandies(*grid).size() ==
                                          std::min<std::size_t>(3, grid->getChildrenCount());
        });
        // The level may have no grid, and then the answer is empty. The nodes are plain pointers;
        // a test that reads one after its burst has to hold a reference to it.
        return level_->getGrid() == nullptr ? std::vector<eng::Node*>{}
                                            : SpaceJellySolver::shownCandies(*level_->getGrid());
    }

    // Needs a grid and does not wait, so it tells the state of this very moment. A candy that has
    // just been revealed no longer counts, even while it is still growing.
    std::vector<eng::Node*> hidden() const {
        std::vector<eng::Node*> nodes;
        for (const auto& child : level_->getGrid()->getChildren()) {
            if (!child->isVisible()) {
                nodes.push_back(child.get());
            }
        }
        return nodes;
    }

    // A multiset keeps repeats, so two shown candies of the same colour would not pass for one.
    static std::multiset<int> tagsOf(const std::vector<eng::Node*>& nodes) {
        std::multiset<int> tags;
        for (const eng::Node* node : nodes) {
            tags.insert(node->getTag());
        }
        return tags;
    }

    static eng::Vec2 at(const eng::Node* node) { return eng::testing::Harness::worldCentre(node); }

    // The map is 4 by 2, so a layer lists eight tiles. Each pair holds the layer's group and its
    // tiles.
    void useGrids(const std::vector<std::pair<int, std::vector<int>>>& layers) {
        replaceDataFile(LevelSpaceJelly::kGridsFile, tileMapText(4, 2, layers));
    }

    LevelSpaceJelly* level_ = nullptr;
};

TEST_F(SpaceJellyLevelTest, TheSolverWinsTwoFullGridsOfTenTouchesAndTheResultIsStored) {
    // Cleared before entering, because the first grid's "new_grid" sound belongs to the two
    // expected below.
    clearSounds();
    ASSERT_NE(enter({3, 3}), nullptr);
    ASSERT_NE(level_->getGridsCounterBar(), nullptr);
    EXPECT_EQ(level_->getGridsCounterBar()->getColumns(), 2);
    const int missionBefore = context()->getMissionProgress(kBurstMission);

    const Bolo::SolveResult result = SpaceJellySolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    // Two grids of ten candies, one touch for each candy.
    EXPECT_EQ(result.actions, 20) << "a grid of group 3 keeps ten candies";
    EXPECT_EQ(level_->getGridIndex(), 2);
    EXPECT_EQ(context()->getMissionProgress(kBurstMission), missionBefore + 20);
    EXPECT_EQ(timesPlayed("new_grid"), 2);
    EXPECT_EQ(timesPlayed("space_jelly_tap"), 20);
    expectWonAndLeaving(*level_, 2, 60.0f);
}

// What a grid of each group keeps and shows.
struct SizeClassCase {
    int group;
    std::size_t kept;
    std::multiset<int> colours;
};

class SpaceJellySizeClasses : public SpaceJellyLevelTest,
                              public ::testing::WithParamInterface<SizeClassCase> {};

TEST_P(SpaceJellySizeClasses, TheGroupSetsTheCandiesKeptAndTheirColours) {
    const SizeClassCase& sizeClass = GetParam();
    ASSERT_NE(enter({sizeClass.group}), nullptr);
    const std::vector<eng::Node*> candies = shown();
    LL::GridNode* grid = level_->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getChildrenCount(), sizeClass.kept);
    // The level's own list holds the hidden candies along with the shown ones, and so has as many
    // entries as the grid has children.
    EXPECT_EQ(level_->getCandies().size(), sizeClass.kept);
    EXPECT_EQ(tagsOf(candies), sizeClass.colours);
    // Three are on show, so a grid of group 1 hides one candy, group 2 three and group 3 seven.
    EXPECT_EQ(hidden().size(), sizeClass.kept - 3);

    // Every candy stands in a candy cell of a layer of the group, as the file has it.
    eng::TmxMapInfo* map = LL::ResourceManager::shared()->tmxMapInfo(LevelSpaceJelly::kGridsFile);
    const int rows = map->getMapHeight();
    const int columns = map->getMapWidth();
    ASSERT_EQ(grid->getRows(), rows);
    ASSERT_EQ(grid->getColumns(), columns);
    // A group may have several layers and the level may use any of them, so it is enough that one
    // layer fits all the candies.
    bool inALayer = false;
    for (const auto& layer : map->getLayers()) {
        // Starting from the group check rules out a layer that has the right cells but belongs to
        // another group.
        bool all = layer->getIntProperty("groupId") == sizeClass.group;
        for (const auto& child : grid->getChildren()) {
            const int row = grid->rowAtPosition(child->getPosition());
            const int column = grid->columnAtPosition(child->getPosition());
            // The file lists tiles from the top row down, while grid rows count from the bottom,
            // so the row is turned over. In a map of 4 columns and 2 rows, the candy at row 0,
            // column 1 has tile 1 + 4 * (2 - 1 - 0) = 5.
            const std::uint32_t tile =
                layer->getTiles()[static_cast<std::size_t>(column + columns * (rows - 1 - row))];
            // Tiles 1 to 9 mark candy cells. The last part checks that the grid knows the candy
            // under the very cell it is drawn in.
            all = all && tile >= 1 && tile <= 9 && grid->nodeAt(row, column) == child.get();
        }
        inALayer = inALayer || all;
    }
    EXPECT_TRUE(inALayer) << "the candies stand in no layer of group " << sizeClass.group;

    // Cells 1.5 times the candy picture, centred at 0.435 of the height, under the time bar.
    const eng::Size& size = level_->getContentSize();
    // A map of 4 by 2 would give a grid of 600 by 300.
    EXPECT_EQ(grid->getContentSize(),
              eng::Size(150.0f * static_cast<float>(columns), 150.0f * static_cast<float>(rows)));
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.435f));
    EXPECT_EQ(grid->getLocalZOrder(), LevelSpaceJelly::kGridZ);
    const eng::Rect box = grid->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), size.width);
    EXPECT_LE(box.getMaxY(), 0.87f * size.height);
}

INSTANTIATE_TEST_SUITE_P(Groups, SpaceJellySizeClasses,
                         ::testing::Values(SizeClassCase{1, 4, {1, 2, 3}},
                                           SizeClassCase{2, 6, {4, 5, 6}},
                                           SizeClassCase{3, 10, {7, 8, 9}}),
                         [](const ::testing::TestParamInfo<SizeClassCase>& param) {
                             return "Group" + std::to_string(param.param.group);
                         });

// Where the fingers go, given the shown and hidden candies of a group 2 grid; answers the
// candies that must burst.
struct TouchCase {
    const char* name;
    // The function plays the touches itself and returns the candies it expects to burst, in any
    // order, since the test compares sets.
    std::function<std::vector<eng::Node*>(eng::testing::Harness&, const std::vector<eng::Node*>&,
                                          const std::vector<eng::Node*>&)>
        play;
};

void PrintTo(const TouchCase& touchCase, std::ostream* out) {
    *out << touchCase.name;
}

class SpaceJellyTouches : public SpaceJellyLevelTest,
                          public ::testing::WithParamInterface<TouchCase> {};

const TouchCase kTouchCases[] = {
    {"AShownCandyBursts",
     [](eng::testing::Harness& h, const std::vector<eng::Node*>& shown,
        const std::vector<eng::Node*>&) -> std::vector<eng::Node*> {
         h.touchDown(1, shown[1]);
         h.touchUp(1);
         return {shown[1]};
     }},
    {"AHiddenCandysPlaceDoesNothing",
     [](eng::testing::Harness& h, const std::vector<eng::Node*>&,
        const std::vector<eng::Node*>& hidden) -> std::vector<eng::Node*> {
         // A hidden candy already has its place in the grid, but must not answer a touch there.
         h.touchDown(1, hidden[0]);
         h.touchUp(1);
         return {};
     }},
    {"AnEmptyPlaceDoesNothing",
     [](eng::testing::Harness& h, const std::vector<eng::Node*>&,
        const std::vector<eng::Node*>&) -> std::vector<eng::Node*> {
         // A point close to the level's corner, away from the candies.
         h.touchDown(1, eng::Vec2(4.0f, 4.0f));
         h.touchUp(1);
         return {};
     }},
    {"TwoFingersInOneEventBurstTwoCandies",
     [](eng::testing::Harness& h, const std::vector<eng::Node*>& shown,
        const std::vector<eng::Node*>&) -> std::vector<eng::Node*> {
         // Both points are worked out before the first finger lands, and both fingers go down in
         // one event. The second burst must therefore not be lost or changed by the candy that the
         // first one reveals.
         const std::vector<eng::TouchPoint> fingers = {
             {1, eng::testing::Harness::worldCentre(shown[0])},
             {2, eng::testing::Harness::worldCentre(shown[2])}};
         h.touchesDown(fingers);
         h.touchesUp(fingers);
         return {shown[0], shown[2]};
     }},
};

TEST_P(SpaceJellyTouches, BurstExactlyTheTouchedShownCandies) {
    ASSERT_NE(enter({2}), nullptr);
    const std::vector<eng::Node*> before = shown();
    ASSERT_EQ(before.size(), 3u);
    // A burst candy leaves the grid. Without these references its pointer in before could be
    // dangling when its parent is read below.
    std::vector<eng::RefPtr<eng::Node>> keep(before.begin(), before.end());
    const std::vector<eng::Node*> hiddenBefore = hidden();
    // A grid of group 2 keeps six candies, so three are hidden while three are shown.
    ASSERT_EQ(hiddenBefore.size(), 3u);
    const int missionBefore = context()->getMissionProgress(kBurstMission);
    clearSounds();

    const std::vector<eng::Node*> expected = GetParam().play(harness(), before, hiddenBefore);
    // Looks at all three candies that were on show, so one that burst without being touched is
    // caught too.
    std::set<const eng::Node*> burst;
    for (const eng::Node* candy : before) {
        if (candy->getParent() == nullptr) {
            burst.insert(candy);
        }
    }
    EXPECT_EQ(burst, std::set<const eng::Node*>(expected.begin(), expected.end()));
    // After two bursts four candies are left: three on show and one hidden. No time has passed
    // since the touch, so the change has to be made at once.
    EXPECT_EQ(level_->getCandies().size(), 6 - expected.size());
    EXPECT_EQ(hidden().size(), 3 - expected.size()) << "each burst reveals one hidden candy";
    const std::vector<std::string> effects = effectsPlayed();
    EXPECT_EQ(
        static_cast<std::size_t>(std::count(effects.begin(), effects.end(), "space_jelly_tap.ogg")),
        expected.size());
    EXPECT_EQ(context()->getMissionProgress(kBurstMission),
              missionBefore + static_cast<int>(expected.size()));
    // Only a burst is a valid action: it starts the clock.
    EXPECT_EQ(level_->getIsStrated(), !expected.empty());
    // A touch that bursts nothing must leave the clock standing.
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), !expected.empty());
    // The revealed candies take the burst ones' colours: three colours, all different.
    EXPECT_EQ(tagsOf(shown()), (std::multiset<int>{4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Fingers, SpaceJellyTouches, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(SpaceJellyLevelTest, ASixCellGridOfGroupOneKeepsFourAndTheTakenColourComesBack) {
    // Six candy cells among empty ones and tiles past the colours, which hold no candy.
    const std::vector<int> six = {1, 9, 0, 12, 5, 6, 255, 8};
    // The same tiles go into a layer for each of the three groups, so it does not matter which
    // layer the level picks.
    ASSERT_NE(enter({1}, 60.0f, [&] { useGrids({{1, six}, {2, six}, {3, six}}); }), nullptr);
    std::vector<eng::Node*> candies = shown();
    ASSERT_EQ(level_->getGrid()->getChildrenCount(), 4u);
    ASSERT_EQ(tagsOf(candies), (std::multiset<int>{1, 2, 3}));
    ASSERT_EQ(hidden().size(), 1u);
    // Group 1 keeps four candies and shows three, so this is the only one that can be revealed.
    eng::Node* waiting = hidden().front();

    // Reading through the result is valid because the assertion above has shown that a candy of
    // colour 2 is there.
    eng::Node* colourTwo = *std::find_if(candies.begin(), candies.end(),
                                         [](const eng::Node* c) { return c->getTag() == 2; });
    harness().touchDown(1, colourTwo);
    harness().touchUp(1);
    // The reveal belongs to the touch itself: without a step in between, the candy is visible and
    // has taken the burst one's colour.
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(waiting->getTag(), 2);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(waiting)->getSpriteFrame(),
              eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("space_level_candy2.png"));
    // It grows in over 0.3 s.
    EXPECT_EQ(waiting->getScale(), 0.0f);
    // A little more than the 0.3 s of growth, so the last step is certainly behind it.
    advance(0.35);
    EXPECT_NEAR(waiting->getScale(), 1.0f, 1e-4f);

    // Four touches in all end the grid; the only grid of the slot wins the level.
    for (int touch = 0; touch < 3; ++touch) {
        // The candies are asked for anew in each round, as the burst one is gone. With nothing
        // left to reveal, three, two and then one are on show.
        ASSERT_FALSE(shown().empty());
        harness().touchDown(1, shown().front());
        harness().touchUp(1);
    }
    // The first touch and the three in the loop use up the four candies.
    EXPECT_TRUE(level_->getCandies().empty());
    EXPECT_TRUE(level_->getIsFinished());
}

TEST_F(SpaceJellyLevelTest, AGridOfTwoCandyCellsShowsBothInItsFirstTwoColours) {
    // Fewer candy cells than the six that group 2 would keep: both are used, both are shown, and
    // the third colour, 6, is left out.
    const std::vector<int> two = {0, 5, 0, 0, 0, 0, 9, 0};
    ASSERT_NE(enter({2}, 60.0f, [&] { useGrids({{1, two}, {2, two}, {3, two}}); }), nullptr);
    EXPECT_EQ(tagsOf(shown()), (std::multiset<int>{4, 5}));
    EXPECT_TRUE(hidden().empty());
}

TEST_F(SpaceJellyLevelTest, ABurstAndAnAppearancePlayTheirJellyEffectsInTheCandysColour) {
    ASSERT_NE(enter({2}), nullptr);
    const std::vector<eng::Node*> candies = shown();
    ASSERT_FALSE(candies.empty());
    eng::Node* candy = candies.front();
    // Colour and place are read before the touch, because no reference is held and the candy may
    // be gone after it. The place is turned into the level's own space to match the effects, whose
    // positions are read relative to their parent.
    const int colour = candy->getTag();
    const eng::Vec2 where = level_->convertToNodeSpace(at(candy));
    harness().touchDown(1, candy);
    harness().touchUp(1);
    // A single step, so that the effects are still on the first picture, which is the one looked
    // up below.
    harness().step();

    const std::vector<eng::Sprite*> backs =
        harness().findBySpriteFrame("space_level_jelley_out_bg_0001.png");
    const std::vector<eng::Sprite*> fronts =
        harness().findBySpriteFrame("space_level_jelley_out_front_0001.png");
    // One burst makes one pair: a back part tinted in the candy's colour and an untinted front
    // part.
    ASSERT_EQ(backs.size(), 1u);
    ASSERT_EQ(fronts.size(), 1u);
    EXPECT_EQ(backs[0]->getLocalZOrder(), LevelSpaceJelly::kEffectBackZ);
    EXPECT_EQ(fronts[0]->getLocalZOrder(), LevelSpaceJelly::kEffectFrontZ);
    EXPECT_EQ(backs[0]->getColor(), LevelSpaceJelly::jellyColour(colour));
    EXPECT_EQ(fronts[0]->getColor(), eng::Color3B::WHITE);
    EXPECT_NEAR(backs[0]->getPositionX(), where.x, 0.01f);
    EXPECT_NEAR(backs[0]->getPositionY(), where.y, 0.01f);
    // The revealed candy's appearance, in the same colour.
    const std::vector<eng::Sprite*> appearing =
        harness().findBySpriteFrame("space_level_jelley_in_bg_0001.png");
    ASSERT_EQ(appearing.size(), 1u);
    // The revealed candy takes over the burst one's colour, so the colour read before the touch is
    // right for both effects.
    EXPECT_EQ(appearing[0]->getColor(), LevelSpaceJelly::jellyColour(colour));

    // Ten frames of 0.02 s, then every effect is gone.
    advance(0.3);
    for (const auto& child : level_->getChildren()) {
        // The title sprite is left out, as it is no effect and may stand at that depth or above
        // it. Any other child that high would be an effect that was not removed.
        if (child.get() != level_->getBossTitleSprite()) {
            EXPECT_LT(child->getLocalZOrder(), LevelSpaceJelly::kEffectBackZ) << child->describe();
        }
    }
}

TEST_F(SpaceJellyLevelTest, TheFrogFloatsAtTheCentreAndCroaks) {
    ASSERT_NE(enter({1}), nullptr);
    eng::Node* frog = nullptr;
    for (const auto& child : level_->getChildren()) {
        // The frog is found by its depth, with the last match kept.
        frog = child->getLocalZOrder() == LevelSpaceJelly::kFrogZ ? child.get() : frog;
    }
    ASSERT_NE(frog, nullptr);
    const std::string frame = dynamic_cast<eng::Sprite*>(frog)->getSpriteFrame()->getName();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix and allows any frame of the frog.
    EXPECT_EQ(frame.rfind("space_frog_", 0), 0u) << frame;
    // The level's centre, within its bobbing.
    const eng::Size& size = level_->getContentSize();
    EXPECT_NEAR(frog->getPositionX(), size.width * 0.5f, 0.01f);
    // The bobbing is up and down only: it may move the frog by 2 percent of the level's height,
    // while the x position has to stay exact.
    EXPECT_NEAR(frog->getPositionY(), size.height * 0.5f, size.height * 0.02f + 0.01f);
    auto croaks = [this] {
        int count = 0;
        for (const std::string& effect : effectsPlayed()) {
            // The croak has several sound files, so they are counted by their common beginning.
            count += effect.rfind("universal_ribbit_", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    // A croak every 4.8 s: two in any two periods.
    clearSounds();
    // Twice 4.8 s. The count does not depend on how far the current period had run when the sounds
    // were cleared.
    advance(9.6);
    EXPECT_EQ(croaks(), 2);
}

}  // namespace
}  // namespace scenario
