// The double-tap level: two fingers on two frogs of one colour at once, grid after grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/DoubleVindletSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/actions/Action.h"
#include "engine/base/Director.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "levels/LevelDoubleVindlet.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/GridLevelScenario.h"

namespace scenario {
namespace {

using Bolo::DoubleVindletSolver;

constexpr const char* kLevel = "DoubleVindlet";
// The burst test searches for this frame straight after the fingers go down, without a step in
// between, so an effect must still be showing this picture at that moment.
constexpr const char* kBurstFrame = "double_tap_level_bursting_effect0001.png";

// Shared by the plain tests and the finger cases. `enter` has to come first in every test: it
// fills `level_`, which the other helpers dereference without a check.
class DoubleVindletLevelTest : public GridLevelScenario {
public:
    // Enters the first slot of the run that plays the level with these grids.
    Bolo::LevelDoubleVindlet* enter(const std::vector<int>& groups, float progressTime = 60.0f,
                                    const std::function<void()>& beforeEntering = {}) {
        // The cast gives null when the screen entered is not this level, so each test asserts on
        // the result before it goes on.
        level_ = dynamic_cast<Bolo::LevelDoubleVindlet*>(
            enterLevelWithGrids(kLevel, groups, progressTime, beforeEntering));
        return level_;
    }

    // Waits for the grid on screen to stand still and answers it.
    LL::GridNode* settledGrid() {
        // The grid is looked up afresh on every step, since a level shows several grids in turn
        // and there may be none for a moment. The look-up after the wait can still answer null,
        // which callers have to expect.
        stepUntilTrue([this] {
            LL::GridNode* grid = DoubleVindletSolver::frogGrid(*level_);
            return grid != nullptr && DoubleVindletSolver::gridIsSettled(*grid);
        });
        return DoubleVindletSolver::frogGrid(*level_);
    }

    // Without a grid the list is empty, so the searches by colour below find nothing and answer
    // null instead of failing here.
    std::vector<eng::Node*> frogs() {
        LL::GridNode* grid = settledGrid();
        return grid == nullptr ? std::vector<eng::Node*>{}
                               : DoubleVindletSolver::settledFrogs(*grid);
    }

    // A frog's tag is its colour. `besides` leaves out frogs already picked, so that asking for a
    // partner does not return the same frog. The answer is null when no other frog of the colour
    // is left.
    eng::Node* frogOfColour(int colour, const std::vector<const eng::Node*>& besides = {}) {
        for (eng::Node* frog : frogs()) {
            if (frog->getTag() == colour &&
                std::find(besides.begin(), besides.end(), frog) == besides.end()) {
                return frog;
            }
        }
        return nullptr;
    }

    eng::Node* frogNotOfColour(int colour) {
        for (eng::Node* frog : frogs()) {
            if (frog->getTag() != colour) {
                return frog;
            }
        }
        return nullptr;
    }

    // Fingers are placed in world space while a frog's position is relative to its grid, hence the
    // conversion.
    static eng::Vec2 at(const eng::Node* frog) { return eng::testing::Harness::worldCentre(frog); }

    Bolo::LevelDoubleVindlet* level_ = nullptr;
};

TEST_F(DoubleVindletLevelTest, TheSolverWinsThreeGridsAndTheResultIsStored) {
    // Cleared before entering, because the sound of the first grid belongs to the three counted
    // below.
    clearSounds();
    // One entry per grid, and a group may repeat: 1, 2, 2 makes three grids, so three boxes in the
    // counter and a grid index of 3 at the end.
    ASSERT_NE(enter({1, 2, 2}, 60.0f), nullptr);
    LL::GridNode* boxes = level_->getGridsCounterBar();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->getColumns(), 3);
    EXPECT_TRUE(boxes->isVisible());

    const Bolo::SolveResult result = DoubleVindletSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_TRUE(level_->getIsFinished());
    EXPECT_EQ(level_->getGridIndex(), 3);
    EXPECT_EQ(timesPlayed("new_grid"), 3);
    // Read while the level is still on screen, as the bar goes with it. If the bar stopped at 41
    // seconds, the progress time must be 41 after the win, and 41 plus the time pool once the run
    // screen has entered.
    const float left = level_->getTimerBar()->getCurrentTimePosition();
    // The run's next screen is asked for half a second after the last pair burst; it credits
    // the run's time pool as it enters.
    expectWonAndLeaving(*level_, 3, 60.0f);
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    advance(1.0);
    Bolo::SelectLevelScreen* run = screen<Bolo::SelectLevelScreen>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->getIsDone());
    EXPECT_FALSE(run->getIsBossDone());
    EXPECT_NEAR(context()->getProgressTime(), left + context()->getTimePool(), 1e-4f);
}

TEST_F(DoubleVindletLevelTest, TheGridShowsALayerOfTheSlotsGroupTopRowFirst) {
    ASSERT_NE(enter({3}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), level_);
    EXPECT_EQ(grid->getLocalZOrder(), Bolo::LevelDoubleVindlet::kGridZ);

    eng::TmxMapInfo* map = LL::ResourceManager::shared()->tmxMapInfo("DoubleVindletGrids.tmx");
    const int rows = map->getMapHeight();
    const int columns = map->getMapWidth();
    ASSERT_EQ(grid->getRows(), rows);
    ASSERT_EQ(grid->getColumns(), columns);

    // What the screen shows, read back into layer order (row 0 at the top).
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(rows * columns), 0);
    // The size of one frog picture. The frogs' own content size is twice this, while the cells are
    // 1.1 times it, so 88 by 88.
    const eng::Size frame = eng::Size(80.0f, 80.0f);
    for (eng::Node* frog : DoubleVindletSolver::settledFrogs(*grid)) {
        const int row = grid->rowAtPosition(frog->getPosition());
        const int column = grid->columnAtPosition(frog->getPosition());
        // Grid rows count from the bottom and layer rows from the top, so the row is turned over.
        // With 5 rows and 4 columns, the frog in grid row 4, column 2 goes to index 2 + 4 * 0 = 2,
        // and the one in row 0, column 1 to 1 + 4 * 4 = 17.
        shown[static_cast<std::size_t>(column + columns * (rows - 1 - row))] =
            static_cast<std::uint32_t>(frog->getTag());
        EXPECT_EQ(frog->getContentSize(), frame * 2.0f);
        EXPECT_EQ(frog->getPosition(), grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f)));
    }
    // A group may have several layers and any of them may have been drawn, so one exact match is
    // enough.
    bool matchesALayer = false;
    for (const auto& layer : map->getLayers()) {
        if (layer->getIntProperty("groupId") != 3) {
            continue;
        }
        std::vector<std::uint32_t> frogTiles = layer->getTiles();
        for (std::uint32_t& tile : frogTiles) {
            // Only tiles 1 to 8 are frogs. A cell with a higher number must look empty on screen,
            // so it is compared as 0: tile 8 stays 8 and tile 9 becomes 0.
            tile = tile <= 8 ? tile : 0;
        }
        matchesALayer = matchesALayer || frogTiles == shown;
    }
    EXPECT_TRUE(matchesALayer) << "the grid is no layer of group 3 as the file has it";
    EXPECT_EQ(level_->getFrogsLeft(), static_cast<int>(grid->getChildrenCount()));

    // Cells 1.1 times the frog picture, centred at 0.45 of the height, clear of the time bar.
    const eng::Size& size = level_->getContentSize();
    EXPECT_EQ(grid->getContentSize(), eng::Size(frame.width * 1.1f * static_cast<float>(columns),
                                                frame.height * 1.1f * static_cast<float>(rows)));
    EXPECT_EQ(grid->getPosition(), eng::Vec2(size.width * 0.5f, size.height * 0.45f));
    const eng::Rect box = grid->getBoundingBox();
    EXPECT_GE(box.getMinY(), 0.0f);
    EXPECT_LE(box.getMaxY(), 0.87f * size.height);
}

// Declared ahead because the two types need each other: a case's function takes the fixture, and
// the fixture is parameterised with the case.
class DoubleVindletTouches;

// What the fingers do, given the grid's frogs; answers the frogs that must burst.
struct TouchCase {
    const char* name;
    // The frogs answered are the whole expectation. An empty list also means no pop, no started
    // clock and no mission progress. The function may step the game between touches, as some cases
    // do.
    std::function<std::vector<eng::Node*>(DoubleVindletTouches&, eng::testing::Harness&)> play;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TouchCase& touchCase, std::ostream* out) {
    *out << touchCase.name;
}

class DoubleVindletTouches : public DoubleVindletLevelTest,
                             public ::testing::WithParamInterface<TouchCase> {
public:
    // Two frogs of one colour and one of another.
    struct Picked {
        eng::Node* a = nullptr;
        eng::Node* b = nullptr;
        eng::Node* other = nullptr;
    };
    Picked pairAndOther() {
        LL::GridNode* grid = settledGrid();
        const std::vector<eng::Node*> pair = DoubleVindletSolver::findPair(*grid);
        if (pair.empty()) {
            // A fatal assertion works only in a function returning void, so the failure is
            // recorded here and an empty pick returned.
            ADD_FAILURE() << "the grid holds no pair";
            return {};
        }
        return {pair[0], pair[1], frogNotOfColour(pair[0]->getTag())};
    }

    // Fingers 1, 2, ... down at these points in one event, then up in one.
    static void together(eng::testing::Harness& h, const std::vector<eng::Vec2>& points) {
        std::vector<eng::TouchPoint> fingers;
        for (const eng::Vec2& point : points) {
            // The id comes from the list's size before the push: the first point gets finger 1,
            // the second finger 2. The order of the points therefore decides which fingers count
            // as the first two.
            fingers.push_back({static_cast<int>(fingers.size()) + 1, point});
        }
        h.touchesDown(fingers);
        h.touchesUp(fingers);
    }
};

using Burst = std::vector<eng::Node*>;

const TouchCase kTouchCases[] = {
    {"TwoFingersOnOneColourBurstBoth",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         DoubleVindletTouches::together(h, {t.at(f.a), t.at(f.b)});
         return {f.a, f.b};
     }},
    {"TwoColoursBurstNothing",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         DoubleVindletTouches::together(h, {t.at(f.a), t.at(f.other)});
         return {};
     }},
    {"BothFingersOnOneFrogBurstNothing",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         // Two separate fingers a few units apart, both nearest to the same frog. It has its own
         // colour twice over, yet a frog must not pair with itself.
         DoubleVindletTouches::together(h, {t.at(f.a), t.at(f.a) + eng::Vec2(3.0f, 3.0f)});
         return {};
     }},
    {"AFingerLiftedBeforeTheSecondComesBurstsNothing",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         h.touchDown(1, f.a);
         // The steps put each touch in a frame of its own, so the level runs between the first
         // finger's lift and the second's arrival.
         h.step(3);
         h.touchUp(1);
         h.step(3);
         h.touchDown(2, f.b);
         h.touchUp(2);
         return {};
     }},
    {"ACancelledFingerDoesNotPairWithALaterOne",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         h.touchDown(1, f.a);
         // A cancel is a different event from a lift and must also make the level forget the
         // finger's frog; otherwise the next finger would complete the pair.
         h.touchCancel(1);
         h.touchDown(2, f.b);
         h.touchUp(2);
         return {};
     }},
    {"TheSecondFingerWhileTheFirstIsDownBurstsThePair",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         h.touchDown(1, f.a);
         h.step(3);
         h.touchDown(2, f.b);
         h.touchUp(2);
         h.touchUp(1);
         return {f.a, f.b};
     }},
    {"OfThreeFingersTogetherOnlyTheFirstTwoCount",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         // The first two are of two colours; the third would have matched the first.
         const auto f = t.pairAndOther();
         DoubleVindletTouches::together(h, {t.at(f.a), t.at(f.other), t.at(f.b)});
         return {};
     }},
    {"OfThreeFingersTogetherAMatchingFirstTwoBurst",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         DoubleVindletTouches::together(h, {t.at(f.a), t.at(f.b), t.at(f.other)});
         return {f.a, f.b};
     }},
    {"AFingerOffTheGridSelectsNoFrog",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         const auto f = t.pairAndOther();
         // This point is in the corner of the world, clear of the centred grid, so the second
         // finger has no frog to offer.
         DoubleVindletTouches::together(h, {t.at(f.a), eng::Vec2(5.0f, 5.0f)});
         return {};
     }},
    {"WhereBoxesOverlapTheNearerCentreWins",
     [](DoubleVindletTouches& t, eng::testing::Harness& h) -> Burst {
         // A finger a third of a cell off a frog, towards a neighbour of another colour in the
         // same row, is inside both frogs' boxes.
         const int colour = t.pairAndOther().a->getTag();
         eng::Node* a = nullptr;
         eng::Node* neighbour = nullptr;
         for (eng::Node* frog : t.frogs()) {
             for (eng::Node* other : t.frogs()) {
                 const eng::Vec2 gap = other->getPosition() - frog->getPosition();
                 if (frog->getTag() == colour && other->getTag() != colour &&
                     std::abs(gap.y) < 1.0f && std::abs(gap.x) < 100.0f) {
                     a = frog;
                     neighbour = other;
                 }
             }
         }
         EXPECT_NE(neighbour, nullptr);
         if (neighbour == nullptr) {
             return {};
         }
         eng::Node* b = t.frogOfColour(colour, {a});
         // Of the 88 units between the two centres, the finger is 30.8 from `a` and 57.2 from the
         // neighbour. Were the neighbour chosen, its colour would not match `b` and nothing would
         // burst.
         const eng::Vec2 towards = t.at(a) + (t.at(neighbour) - t.at(a)) * 0.35f;
         DoubleVindletTouches::together(h, {towards, t.at(b)});
         return {a, b};
     }},
};

TEST_P(DoubleVindletTouches, BurstExactlyTheMatchingPair) {
    ASSERT_NE(enter({3}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    // These references keep the burst frogs alive after the level drops them. Without them, asking
    // for a parent below would touch freed nodes.
    std::vector<eng::RefPtr<eng::Node>> before;
    for (eng::Node* frog : frogs()) {
        before.emplace_back(frog);
    }
    const int frogsBefore = level_->getFrogsLeft();
    const int missionBefore = context()->getMissionProgress(10);
    clearSounds();

    const std::vector<eng::Node*> expected = GetParam().play(*this, harness());
    advance(0.3);

    std::set<const eng::Node*> burst;
    for (const auto& frog : before) {
        // A burst frog has been taken off the grid, so it has no parent. Checking every frog, not
        // just the expected ones, also catches one that burst by mistake.
        if (frog->getParent() == nullptr) {
            burst.insert(frog.get());
        }
    }
    EXPECT_EQ(burst, std::set<const eng::Node*>(expected.begin(), expected.end()));
    EXPECT_EQ(level_->getFrogsLeft(), frogsBefore - static_cast<int>(expected.size()));
    const std::vector<std::string> effects = effectsPlayed();
    const bool popped =
        std::find(effects.begin(), effects.end(), "universal_pop.ogg") != effects.end();
    EXPECT_EQ(popped, !expected.empty());
    // Only a burst pair is a valid action: it starts the clock and counts for the mission.
    EXPECT_EQ(level_->getIsStrated(), !expected.empty());
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), !expected.empty());
    // The mission counts frogs, not pairs, so one burst adds 2.
    EXPECT_EQ(context()->getMissionProgress(10), missionBefore + (expected.empty() ? 0 : 2));
}

INSTANTIATE_TEST_SUITE_P(Fingers, DoubleVindletTouches, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them unique, which the names in the table have to
                             // respect.
                             return std::string(param.param.name);
                         });

TEST_F(DoubleVindletLevelTest, AGridLargerThanALevelBuildsIsLeftOutAndTheLevelRunsOn) {
    // 17 x 17 cells per layer, each layer of one of the groups 1 to 3.
    std::vector<int> tiles(17 * 17, 0);
    // Two frogs of one colour side by side, so the layer would be playable if built. Only its size
    // gives a reason to refuse it.
    tiles[0] = tiles[1] = 1;
    ASSERT_NE(enter({3}, 60.0f,
                    [this, &tiles] {
                        // The file is swapped before the level is entered, and all three groups
                        // are too large, so no draw can find a grid that fits.
                        replaceDataFile(
                            Bolo::LevelDoubleVindlet::kGridsFile,
                            tileMapText(17, 17, {{1, tiles}, {2, tiles}, {3, tiles}}, "huge_"));
                    }),
              nullptr);
    advance(2.0);
    EXPECT_EQ(DoubleVindletSolver::frogGrid(*level_), nullptr);
    EXPECT_EQ(level_->getGridIndex(), 1) << "the slot's grid was drawn and refused";
    for (int group = 1; group <= 3; ++group) {
        const std::string layer = "\"huge_" + std::to_string(group) + "\"";
        const std::vector<std::string> lines = logLinesWith(layer);
        ASSERT_EQ(lines.size(), 1u) << layer;
        EXPECT_NE(lines[0].find("DoubleVindletGrids.tmx"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("17x17"), std::string::npos) << lines[0];
    }
    // As with a missing grid: the level stays on screen and nothing ends it early.
    advance(5.0);
    EXPECT_EQ(screen<Bolo::LevelDoubleVindlet>(), level_);
    EXPECT_FALSE(level_->getIsFinished());
}

TEST_F(DoubleVindletLevelTest, ABurstPlaysItsEffectWhereTheFrogWas) {
    ASSERT_NE(enter({3}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    const std::vector<eng::Node*> pair = DoubleVindletSolver::findPair(*grid);
    ASSERT_EQ(pair.size(), 2u);
    // Taken before the touch, while the frog is still on the grid, and converted to the level's
    // space because the effects are the level's own children.
    const eng::Vec2 where = level_->convertToNodeSpace(at(pair[0]));
    harness().touchesDown({{1, at(pair[0])}, {2, at(pair[1])}});

    const std::vector<eng::Sprite*> bursts = harness().findBySpriteFrame(kBurstFrame);
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0]->getParent(), level_);
    EXPECT_EQ(bursts[0]->getLocalZOrder(), Bolo::LevelDoubleVindlet::kBurstZ);
    EXPECT_NEAR(bursts[0]->getPositionX(), where.x, 0.01f);
    EXPECT_NEAR(bursts[0]->getPositionY(), where.y, 0.01f);
    harness().touchesUp({{1, at(pair[0])}, {2, at(pair[1])}});
    // Ten frames of 0.04 s, then the effects are gone.
    advance(0.5);
    // The effects are recognised by their z order, so this check holds only while no other child
    // of the level uses that value.
    for (const auto& child : level_->getChildren()) {
        EXPECT_NE(child->getLocalZOrder(), Bolo::LevelDoubleVindlet::kBurstZ) << child->describe();
    }
}

TEST_F(DoubleVindletLevelTest, FrogsCroakAndHopAfterTheirOwnPause) {
    clearSounds();
    ASSERT_NE(enter({3}), nullptr);
    LL::GridNode* grid = settledGrid();
    ASSERT_NE(grid, nullptr);
    for (eng::Node* frog : DoubleVindletSolver::settledFrogs(*grid)) {
        ASSERT_EQ(frog->getChildrenCount(), 1u);
        EXPECT_NE(
            frog->getChildren().front()->getActionByTag(Bolo::LevelDoubleVindlet::kIdleActionTag),
            nullptr);
    }
    auto croaks = [this] {
        int count = 0;
        for (const std::string& effect : effectsPlayed()) {
            // `rfind` with position 0 can match only at the start, which makes this a prefix test
            // covering all the numbered croak sounds.
            count += effect.rfind("universal_ribbit_", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    // Every frog waits at least a second from the moment it appeared, a fifth of a second before
    // it settled; within ten and a bit every one has croaked once.
    clearSounds();
    // With a fifth of a second already gone, the earliest croak is 0.8 seconds away; 0.75 stays
    // just short of it.
    advance(0.75);
    EXPECT_EQ(croaks(), 0);
    advance(10.4);
    // At least, not exactly: a frog with a short pause may croak again while others are still
    // waiting for their first.
    EXPECT_GE(croaks(), static_cast<int>(DoubleVindletSolver::settledFrogs(*grid).size()));
}

TEST_F(DoubleVindletLevelTest, TheKangarooStandsInOneOfItsFourPlaces) {
    ASSERT_NE(enter({1}), nullptr);
    const std::vector<eng::Sprite*> kangaroos =
        harness().findBySpriteFrame("double_tap_kangaroo_0001.png");
    ASSERT_EQ(kangaroos.size(), 1u);
    eng::Sprite* kangaroo = kangaroos.front();
    ASSERT_EQ(kangaroo->getParent(), level_->getBgSprite());
    // The kangaroo is a child of the background, so its places are fractions of the background's
    // size, not the level's.
    const eng::Size& size = level_->getBgSprite()->getContentSize();
    struct Place {
        float x, y;
        bool mirrored;
    };
    const Place places[] = {
        {0.05f, 0.68f, true}, {0.05f, 0.55f, true}, {0.95f, 0.53f, false}, {0.96f, 0.60f, false}};
    bool found = false;
    for (const Place& place : places) {
        // Position and mirroring must fit the same place: the two on the left are mirrored, the
        // two on the right are not.
        found = found || (kangaroo->getPosition() ==
                              eng::Vec2(size.width * place.x, size.height * place.y) &&
                          kangaroo->isFlippedX() == place.mirrored);
    }
    EXPECT_TRUE(found) << kangaroo->describe();
}

}  // namespace
}  // namespace scenario
