// The candy shop: the frog asks for a kind of candy in its bubble; touching candies of that kind
// pops them, shelf after shelf.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "autoplay/CandyShopSolver.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelCandyShop.h"
#include "levels/TimeProgressBar.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "support/GridLevelScenario.h"

namespace scenario {
namespace {

using Bolo::CandyShopSolver;
using Bolo::LevelCandyShop;

constexpr const char* kLevel = "CandyShop";
// Index of the mission counter that goes up by one for each candy taken. The tests compare it with
// the value read before playing, so progress already in the profile doesn't matter.
constexpr int kCandyMission = 12;
// The eating animation: 24 frames of 0.024 s.
constexpr double kEatingSeconds = 24 * 0.024;

// Fixture whose helpers work on the level that enter() stored. candies() steps the scene until the
// shelf can be played, candyOfKind() picks from its answer, and touch() taps the pick. Call
// enter() first, because the other helpers use level_ without a null check.
class CandyShopLevelTest : public GridLevelScenario {
public:
    // Each entry of groups stands for one shelf, so {3, 3} plays two of them. A file swap such as
    // useShelf() belongs in beforeEntering, since the level has to find the new grid file when it
    // is entered. The result is null if the running level isn't a candy shop, which callers assert
    // on.
    LevelCandyShop* enter(const std::vector<int>& groups, float progressTime = 60.0f,
                          const std::function<void()>& beforeEntering = {}) {
        level_ = dynamic_cast<LevelCandyShop*>(
            enterLevelWithGrids(kLevel, groups, progressTime, beforeEntering));
        return level_;
    }

    // Every group of the grid file is this one shelf of 4 x 3 cells, top row first.
    void useShelf(const std::vector<int>& tiles) {
        // Groups 1, 2 and 3 get the same tiles, so the group asked for makes no difference. Cell
        // (row, column) is entry (2 - row) * 4 + column, and 0 leaves it empty: in {4, 0, 0, 7,
        // ...} the 7 is entry 3, which is row 2, column 3.
        replaceDataFile(LevelCandyShop::kGridsFile,
                        tileMapText(4, 3, {{1, tiles}, {2, tiles}, {3, tiles}}));
    }

    // Waits until the shelf and the wanted candy stand still; answers the shelf's candies.
    std::vector<eng::Node*> candies() {
        // Three things must hold together: a shelf exists, a kind other than 0 is wanted, and the
        // settled candies are as many as the shelf's children. A candy still moving keeps the
        // counts apart and the wait going.
        stepUntilTrue([this] {
            LL::GridNode* shelf = CandyShopSolver::shelf(*level_);
            return shelf != nullptr && CandyShopSolver::wantedKind(*level_) != 0 &&
                   CandyShopSolver::settledCandies(*shelf).size() == shelf->getChildrenCount();
        });
        LL::GridNode* shelf = CandyShopSolver::shelf(*level_);
        return shelf == nullptr ? std::vector<eng::Node*>{}
                                : CandyShopSolver::settledCandies(*shelf);
    }

    // With wanted set to false the comparison turns round and the first candy of a different kind
    // is returned: on a shelf of 4s and one 7, candyOfKind(4, false) gives the 7. The search goes
    // through candies(), so it may step frames before it answers. Null means that no candy fits.
    eng::Node* candyOfKind(int kind, bool wanted = true) {
        for (eng::Node* candy : candies()) {
            if ((candy->getTag() == kind) == wanted) {
                return candy;
            }
        }
        return nullptr;
    }

    // The wanted candy's node carries its kind as its tag, like the candies on the shelf, so the
    // two can be compared directly.
    int wanted() const { return level_->getWantedCandy()->getTag(); }

    void touch(const eng::Node* candy) {
        harness().touchDown(1, candy);
        harness().touchUp(1);
    }

    // A pop may play one of three sounds, so only their sum equals the number of candies taken.
    int pops() const {
        return timesPlayed("candy_shop_pop_1") + timesPlayed("candy_shop_pop_2") +
               timesPlayed("candy_shop_pop_3");
    }

    // Null until enter() has run, and not owned by the fixture. It is public, as the helpers are,
    // because the lambdas in kTouchCases reach it from outside the class.
    LevelCandyShop* level_ = nullptr;
};

TEST_F(CandyShopLevelTest, TheSolverWinsTwoShelvesAndTheResultIsStored) {
    // Cleared before entering, so that the sound of the first shelf's arrival counts too; the two
    // "new_grid" expected below are one for each shelf.
    clearSounds();
    ASSERT_NE(enter({3, 3}), nullptr);
    const int missionBefore = context()->getMissionProgress(kCandyMission);

    const Bolo::SolveResult result = CandyShopSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(level_->getGridIndex(), 2);
    // Two shelves of at least 14 candies need 28 actions or more. The exact number varies with the
    // shelves, so pops and mission progress are compared with result.actions instead of a
    // constant.
    EXPECT_GE(result.actions, 2 * 14) << "group 3 shelves hold 14 to 18 candies";
    EXPECT_EQ(pops(), result.actions);
    EXPECT_EQ(context()->getMissionProgress(kCandyMission), missionBefore + result.actions);
    EXPECT_EQ(timesPlayed("new_grid"), 2);
    // After the last shelf the bubble is gone and the level leaves half a second later.
    EXPECT_FALSE(level_->getBubble()->isVisible());
    expectWonAndLeaving(*level_, 2, 60.0f);
}

TEST_F(CandyShopLevelTest, UpperRowsAreDrawnSmallerAndTowardsTheMiddle) {
    // Row 2 (the top) and row 0 on both halves.
    ASSERT_NE(enter({1}, 60.0f,
                    [this] {
                        useShelf({4, 0, 0, 7, 0, 0, 0, 0, 4, 0, 0, 4});
                    }),
              nullptr);
    const std::vector<eng::Node*> shelfCandies = candies();
    ASSERT_EQ(shelfCandies.size(), 4u);
    LL::GridNode* shelf = level_->getGrid();
    EXPECT_EQ(shelf->getParent(), level_->getBgSprite());
    EXPECT_EQ(shelf->getLocalZOrder(), LevelCandyShop::kGridZ);
    // A cell is 90 * 1.3 = 117 wide and 90 high, so 4 columns and 3 rows make a shelf of 468 x
    // 270.
    EXPECT_EQ(shelf->getContentSize(), eng::Size(90.0f * 1.3f * 4.0f, 90.0f * 3.0f));
    const eng::Size& background = level_->getBgSprite()->getContentSize();
    EXPECT_EQ(shelf->getPosition(), eng::Vec2(background.width * 0.5f, background.height * 0.38f));

    struct Expected {
        int row, column;
        float anchorX, scale;
    };
    // A candy in the top row keeps its position and is moved by its anchor alone. With anchor 0.2
    // on the left half, a 90 wide candy at scale 0.84 is drawn (0.5 - 0.2) * 90 * 0.84, about 23
    // units, further right; 0.8 on the right half mirrors this. Row 0 keeps the plain centre
    // anchor and full size.
    const Expected expected[] = {
        {2, 0, 0.2f, 0.84f}, {2, 3, 0.8f, 0.84f}, {0, 0, 0.5f, 1.0f}, {0, 3, 0.5f, 1.0f}};
    for (const Expected& cell : expected) {
        eng::Node* candy = shelf->nodeAt(cell.row, cell.column);
        ASSERT_NE(candy, nullptr) << cell.row << "," << cell.column;
        EXPECT_NEAR(candy->getAnchorPoint().x, cell.anchorX, 1e-5f);
        EXPECT_NEAR(candy->getAnchorPoint().y, 0.5f, 1e-5f);
        EXPECT_NEAR(candy->getScale(), cell.scale, 1e-4f);
        EXPECT_EQ(candy->getPosition(),
                  shelf->positionAt(cell.row, cell.column, eng::Vec2(0.5f, 0.5f)));
        // The shadow of its kind, the candy at its centre.
        const auto* shadow = dynamic_cast<eng::Sprite*>(candy);
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getSpriteFrame()->getName(),
                  "candy_shop_candy_shadow_" + std::to_string(candy->getTag()) + ".png");
        ASSERT_EQ(candy->getChildrenCount(), 1u);
        const auto* picture = dynamic_cast<eng::Sprite*>(candy->getChildren().front());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSpriteFrame()->getName(),
                  "candy_shop_candy_" + std::to_string(candy->getTag()) + ".png");
        EXPECT_EQ(picture->getPosition(), eng::Vec2(45.0f, 45.0f));
    }
    // The list keeps one entry for each candy and not one for each kind, so kind 4 makes up three
    // of the four entries.
    EXPECT_EQ(level_->getCandyIds(), (std::vector<int>{4, 4, 4, 7}));
}

TEST_F(CandyShopLevelTest, AKindIsAskedForInProportionAndTheLastKindLeftComesNext) {
    ASSERT_NE(enter({1}, 60.0f,
                    [this] {
                        useShelf({4, 0, 0, 7, 0, 0, 0, 0, 4, 0, 0, 4});
                    }),
              nullptr);
    // Called only for its waiting: wanted() may be read once the level has chosen a candy.
    candies();
    std::map<int, int> asked;
    // nextCandy() chooses again without taking anything, so the shelf stays at three 4s and one 7
    // for the whole loop. The expected share is 3 / 4; the tolerance of 0.07 accepts about 272 to
    // 328 of the 400 draws, a little over three standard deviations either way.
    for (int draw = 0; draw < 400; ++draw) {
        level_->nextCandy();
        asked[wanted()] += 1;
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_NEAR(asked[4] / 400.0, 0.75, 0.07) << asked[4] << " of 400 asked for kind 4";

    // With kind 4 asked for, its three candies go one by one; then the frog wants kind 7.
    while (wanted() != 4) {
        // Draws again until kind 4 comes up, which ends quickly because it is asked for about
        // three times in four.
        level_->nextCandy();
    }
    // The wish is checked before each take: it has to stay at 4 while a candy of that kind is
    // left, and may change only after the third.
    for (int taken = 0; taken < 3; ++taken) {
        EXPECT_EQ(wanted(), 4);
        touch(candyOfKind(4));
    }
    candies();
    EXPECT_EQ(wanted(), 7);
    EXPECT_EQ(level_->getCandyIds(), (std::vector<int>{7}));
    // The bubble shows the kind over its shadow.
    eng::Node* shadow = level_->getBubble()->getChildByTag(LevelCandyShop::kBubbleShadowTag);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(shadow)->getSpriteFrame()->getName(),
              "candy_shop_candy_shadow_7.png");
    EXPECT_EQ(level_->getBubble()->getChildrenCount(), 2u);
}

// Where the finger goes on a shelf of three candies of kind 4 and one of kind 7, the frog
// asking for kind 4; answers whether a candy must be taken.
struct TouchCase {
    const char* name;
    // A function and not a node, because the candies don't exist yet when the table is built. It
    // runs inside the test, after the level has been entered; a null answer fails the test.
    std::function<eng::Node*(CandyShopLevelTest&)> target;
    bool taken;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const TouchCase& touchCase, std::ostream* out) {
    *out << touchCase.name;
}

class CandyShopTouches : public CandyShopLevelTest,
                         public ::testing::WithParamInterface<TouchCase> {};

const TouchCase kTouchCases[] = {
    {"TheWantedKindIsTaken", [](CandyShopLevelTest& t) { return t.candyOfKind(4); }, true},
    {"AnotherKindDoesNothing", [](CandyShopLevelTest& t) { return t.candyOfKind(7); }, false},
    {"AnEmptyCellDoesNothing",
     [](CandyShopLevelTest& t) {
         // First makes sure that the cell (1, 1) really is empty, then answers the shelf itself as
         // a sign for the test to touch that cell. A candy found there gives null, which fails the
         // test instead of touching the wrong thing.
         return t.level_->getGrid()->nodeAt(1, 1) == nullptr
                    ? static_cast<eng::Node*>(t.level_->getGrid())
                    : nullptr;
     },
     false},
};

TEST_P(CandyShopTouches, OnlyACandyOfTheWantedKindIsTaken) {
    ASSERT_NE(enter({1}, 60.0f,
                    [this] {
                        useShelf({4, 0, 0, 7, 0, 0, 0, 0, 4, 0, 0, 4});
                    }),
              nullptr);
    candies();
    while (wanted() != 4) {
        level_->nextCandy();
    }
    eng::Node* target = GetParam().target(*this);
    ASSERT_NE(target, nullptr);
    // The empty case touches the middle of the shelf, which holds no candy.
    const eng::Vec2 at = target == level_->getGrid()
                             ? level_->getGrid()->convertToWorldSpace(
                                   level_->getGrid()->positionAt(1, 1, eng::Vec2(0.5f, 0.5f)))
                             : eng::testing::Harness::worldCentre(target);
    // A taken candy leaves the shelf, which might free it. This reference keeps the node alive,
    // since its anchor and scale are compared with the pop effect after the touch.
    const eng::RefPtr<eng::Node> keep(target);
    // Worked out before the touch, while the candy is still in its place. The effect is a child of
    // the level and not of the shelf, so the position goes through world space into the level's
    // coordinates. In the empty case the value isn't used.
    const eng::Vec2 popAt =
        level_->convertToNodeSpace(level_->getGrid()->convertToWorldSpace(target->getPosition()));
    const int missionBefore = context()->getMissionProgress(kCandyMission);
    clearSounds();
    harness().touchDown(1, at);
    harness().touchUp(1);

    const bool taken = GetParam().taken;
    EXPECT_EQ(level_->getGrid()->getChildrenCount(), taken ? 3u : 4u);
    EXPECT_EQ(pops(), taken ? 1 : 0);
    EXPECT_EQ(context()->getMissionProgress(kCandyMission), missionBefore + (taken ? 1 : 0));
    // The first right candy starts the level, its timer and the frog's meal together; a touch that
    // takes nothing must leave the three of them untouched.
    EXPECT_EQ(level_->getIsStrated(), taken);
    EXPECT_EQ(level_->getTimerBar()->getIsRunning(), taken);
    EXPECT_EQ(level_->getMouthBusy(), taken);
    EXPECT_EQ(wanted(), 4) << "two candies of kind 4 are left";
    const std::vector<eng::Sprite*> popEffects =
        harness().findBySpriteFrame("candy_shop_anim_0001.png");
    // An assertion and not an expectation, because element 0 is read below when a candy was taken.
    ASSERT_EQ(popEffects.size(), taken ? 1u : 0u);
    if (taken) {
        EXPECT_EQ(popEffects[0]->getParent(), level_);
        EXPECT_EQ(popEffects[0]->getLocalZOrder(), LevelCandyShop::kPopZ);
        EXPECT_EQ(popEffects[0]->getAnchorPoint(), target->getAnchorPoint());
        EXPECT_NEAR(popEffects[0]->getScale(), target->getScale(), 1e-5f);
        EXPECT_NEAR(popEffects[0]->getPositionX(), popAt.x, 0.01f);
        EXPECT_NEAR(popEffects[0]->getPositionY(), popAt.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Fingers, CandyShopTouches, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CandyShopLevelTest, QuickTakesEatOnceAndTheNextTakeAfterwardsEatsAgain) {
    ASSERT_NE(enter({1}, 60.0f,
                    [this] {
                        // Five candies of kind 4 and one of kind 7. The test takes four of the 4s,
                        // so one is still left at the end and the wish doesn't change in between.
                        useShelf({4, 4, 4, 4, 0, 0, 0, 0, 4, 0, 0, 7});
                    }),
              nullptr);
    candies();
    while (wanted() != 4) {
        level_->nextCandy();
    }
    clearSounds();
    for (int taken = 0; taken < 3; ++taken) {
        touch(candyOfKind(4));
        // One frame between takes keeps the three well inside the first meal, which lasts 24 *
        // 0.024 = 0.576 s.
        harness().step();
    }
    EXPECT_TRUE(level_->getMouthBusy());
    advance(kEatingSeconds + 0.05);
    EXPECT_FALSE(level_->getMouthBusy());
    EXPECT_EQ(timesPlayed("frog_eat"), 1) << "three quick candies, one meal";

    touch(candyOfKind(4));
    EXPECT_TRUE(level_->getMouthBusy());
    advance(kEatingSeconds + 0.05);
    EXPECT_EQ(timesPlayed("frog_eat"), 2);
    // Idle again: the frog's loop runs from frame 80 on.
    harness().step(3);
    // Compared as text, which matches the order of the frame numbers because they are padded to
    // four digits after the same prefix.
    EXPECT_GE(level_->getFrog()->getSpriteFrame()->getName(), "fruit_frog0080.png");
}

TEST_F(CandyShopLevelTest, AShelfWithoutCandiesCountsAsClearedAndAsksForNothing) {
    const std::vector<int> empty(12, 0);
    ASSERT_NE(enter({1}, 60.0f, [this, &empty] { useShelf(empty); }), nullptr);
    // A fixed time is used here because candies() waits for a wanted kind other than 0, and this
    // shelf asks for nothing.
    advance(0.1);
    EXPECT_EQ(logLinesWith("holds no candy").size(), 1u);
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(), 1u);
    // Nothing was played: the result is not written, the run screen follows all the same.
    EXPECT_FALSE(level_->getIsStrated());
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_);
    advance(0.5);
    finishTransition();
    EXPECT_EQ(requestedNextScreen(), "SelectLevelScreenWithDone");
}

}  // namespace
}  // namespace scenario
