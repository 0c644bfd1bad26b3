// The mechanic boss: drag each piece of the tray onto the hole of its shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/BossMechanicSolver.h"
#include "autoplay/BossSumoSolver.h"
#include "autoplay/LevelEntry.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "levels/DraggedNode.h"
#include "levels/LevelBossMechanic.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"
#include "support/LevelResult.h"
#include "support/ShellScenario.h"
#include "support/ShippedFiles.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {
namespace {

using Bolo::BossMechanicSolver;
using Bolo::DraggedNode;
using Bolo::LevelBossMechanic;

// Enters the mechanic boss through the real screens and checks it from outside, by touches, node
// positions, sounds and the stored result. The fixture's enter picks a slot and fills the slot
// index and level pointer that the other helpers read, so each test calls it first and stops if it
// returns null. Some tests let BossMechanicSolver play to the win, while others move one piece by
// hand or through the solver's drag. Harness time has to be advanced after a touch before resting
// positions are compared, because pieces settle by animation.
constexpr const char* kLevel = "BossMechanic";

// A run of one level and the mechanic boss asking for `hits`.
std::string sequenceWithMechanic(int hits) {
    // The run has two entries, an ordinary level and then the boss, and the count is spliced in as
    // ActionsCount, the value enter later searches for.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n"
           " <dict><key>Name</key><string>DoubleVindlet</string><key>Grids</key><array>"
           "<integer>1</integer></array></dict>\n"
           " <dict><key>Name</key><string>BossMechanic</string><key>IsBoss</key><true/>"
           "<key>ActionsCount</key><integer>" +
           std::to_string(hits) +
           "</integer><key>IconFileName</key><string>level_ribbon_boss_4.png</string></dict>\n"
           "</array>\n</plist>\n";
}

// The piece and hole helpers dereference the level pointer unchecked, so they may be used only
// after enter has returned a level.
class BossMechanicLevelTest : public ShellScenario {
protected:
    // Enters the mechanic boss's slot of the shipped run (six hits) or, for other counts, of a
    // run written for the test.
    LevelBossMechanic* enter(int hits = 6, float progressTime = 30.0f) {
        launchToMainScreen();
        context()->setProgressTime(progressTime);
        // Six keeps the shipped run. For another count the sequence file is replaced first and the
        // levels are drawn again afterwards, so that the slots searched below come from the new
        // file.
        if (hits != 6) {
            shipInstead(directory_, "LevelsSequence.plist", sequenceWithMechanic(hits));
            context()->randomizeLevels();
        }
        // The filter compares the count written in the slot, not the one the level ends up using:
        // a slot asking for 9 is found with 9, although its counter then starts at 6.
        slot_ = Bolo::slotPlaying(kLevel, [hits](const eng::ValueMap& item) {
            return Bolo::GameContext::sequenceItemActionsCount(item) == hits;
        });
        // ADD_FAILURE records the message and carries on, so the null return is what lets the
        // caller's ASSERT_NE end the test.
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run has the mechanic with " << hits << " hits";
            return nullptr;
        }
        // The cast yields null if the slot opened some other level, which the caller's assertion
        // catches as well.
        level_ = dynamic_cast<LevelBossMechanic*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // Searches the level's current list by tag. A snapped piece leaves that list, so a later call
    // for its id gives null; fetch the pointer before the drag if it is needed afterwards.
    DraggedNode* piece(int id) {
        for (const auto& node : level_->getPieces()) {
            if (node->getTag() == id) {
                return node.get();
            }
        }
        return nullptr;
    }
    eng::Sprite* hole(int id) { return BossMechanicSolver::holeOf(harness(), *level_, id); }
    static eng::Vec2 at(const eng::Node* node) { return eng::testing::Harness::worldCentre(node); }

    // A missing counter reads as -1, which no test expects, so it fails the comparison instead of
    // passing for zero.
    int counter() { return Bolo::BossSumoSolver::counterValue(harness()).value_or(-1); }
    bool played(const std::string& effect) const {
        const std::vector<std::string> effects = effectsPlayed();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }

    test_common::TemporaryDirectory directory_;
    int slot_ = -1;
    LevelBossMechanic* level_ = nullptr;
};

TEST_F(BossMechanicLevelTest, TheSolverWinsAndTheResultIsStored) {
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(level_->getIsBoss());
    EXPECT_EQ(level_->getActionsCount(), 6);
    ASSERT_NE(level_->getCounterSprite(), nullptr);
    EXPECT_TRUE(level_->getCounterSprite()->isVisible());
    EXPECT_FALSE(level_->getGridsCounterBar()->isVisible());
    EXPECT_EQ(counter(), 6);

    // The result converts to false on failure, and its problem text is then printed by the
    // assertion.
    const Bolo::SolveResult result = BossMechanicSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 6);
    EXPECT_EQ(counter(), 0);
    // Pieces leave the list as they snap in, so winning with all six empties it.
    EXPECT_TRUE(level_->getPieces().empty());

    expectWonResult(*level_, slot_, 20.0f, 30.0f);
    // The solver waited for the last piece to settle, 0.15 s after the finger lifted.
    EXPECT_EQ(nextScreenAfter(harness(), 0.3, 0.1), "SelectLevelScreenWithDoneBoss");
}

TEST_F(BossMechanicLevelTest, HolesStandInTwoRowsOfThreeAndPiecesInTheTray) {
    ASSERT_NE(enter(), nullptr);
    eng::Sprite* board = level_->getBgSprite();
    ASSERT_NE(board, nullptr);
    const eng::Size& size = board->getContentSize();
    const auto& holes = level_->getHoles();
    ASSERT_EQ(holes.size(), 6u);
    std::vector<int> ids;
    for (std::size_t k = 0; k < holes.size(); ++k) {
        EXPECT_EQ(holes[k]->getParent(), board);
        // The index runs along a row first: hole 4 is in column 1 of the second row, at 0.29 of
        // the width plus 100, and at 0.47 of the height.
        const float x = 0.29f * size.width + static_cast<float>(k % 3) * 100.0f;
        const float y = (k < 3 ? 0.68f : 0.47f) * size.height;
        EXPECT_NEAR(holes[k]->getPositionX(), x, 1e-3f) << k;
        EXPECT_NEAR(holes[k]->getPositionY(), y, 1e-3f) << k;
        ids.push_back(holes[k]->getTag());
    }
    // Which shape stands in which hole is left open. Sorting the tags checks only that each id
    // from 1 to 6 occurs exactly once.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    eng::Node* tray = level_->getTray();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getLocalZOrder(), LevelBossMechanic::kTrayZ);
    EXPECT_EQ(tray->getContentSize(), eng::Size(700.0f, 100.0f));
    for (int id = 1; id <= 6; ++id) {
        DraggedNode* node = piece(id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), tray);
        EXPECT_FLOAT_EQ(node->getScale(), 0.85f);
        // Places are 110 apart and centred in the tray's height of 100: piece 1 is at x 70 and
        // piece 6 at x 620, inside the width of 700.
        const eng::Vec2 place(-40.0f + 110.0f * static_cast<float>(id), 50.0f);
        EXPECT_NEAR(node->getinitialPos().x, place.x, 1e-3f) << id;
        EXPECT_NEAR(node->getinitialPos().y, place.y, 1e-3f) << id;
        EXPECT_EQ(node->getPosition(), node->getinitialPos());
        EXPECT_TRUE(node->getshadowSprite()->isVisible());
    }
}

// Where the finger lifts a piece, given its hole and another shape's hole; answers whether
// the piece must snap in.
struct DropCase {
    // Also becomes the suffix of the generated test's name, so it may hold only letters, digits
    // and underscores, and must be unique in the table.
    const char* name;
    // Gives a point in world coordinates. It is a function because the holes exist only once the
    // level has been entered, long after the table is built.
    std::function<eng::Vec2(const eng::Sprite& own, const eng::Sprite& other)> where;
    bool snaps;
    // The finger moves on its way (otherwise it lifts where it went down).
    bool moves = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DropCase.
void PrintTo(const DropCase& drop, std::ostream* out) {
    *out << drop.name;
}

// A point `share` piece widths (100) beyond the right edge of the hole, at its middle height.
eng::Vec2 besideTheHole(const eng::Sprite& hole, float share) {
    // The bounding box is in the coordinates of the hole's parent, so the conversion has to go
    // through the parent and not through the hole itself.
    const eng::Rect box = hole.getBoundingBox();
    return hole.getParent()->convertToWorldSpace(
        eng::Vec2(box.getMaxX() + share * 100.0f, box.getMidY()));
}

// The two points beside the hole bracket the snapping limit of a quarter width: 0.2 gives 20 units
// from the edge and snaps, 0.3 gives 30 and does not. The point of the last case is a dummy, as
// the test reads it only when the finger moves.
const DropCase kDrops[] = {
    {"OnItsOwnHoleSnapsIn",
     [](const eng::Sprite& own, const eng::Sprite&) {
         return eng::testing::Harness::worldCentre(&own);
     },
     true},
    {"OnAnotherShapesHoleFliesBack",
     [](const eng::Sprite&, const eng::Sprite& other) {
         return eng::testing::Harness::worldCentre(&other);
     },
     false},
    {"WithinAQuarterOfItsWidthOfItsHoleSnapsIn",
     [](const eng::Sprite& own, const eng::Sprite&) { return besideTheHole(own, 0.2f); }, true},
    {"FurtherFromItsHoleFliesBack",
     [](const eng::Sprite& own, const eng::Sprite&) { return besideTheHole(own, 0.3f); }, false},
    {"ReleasedWithoutMovingFliesBack",
     [](const eng::Sprite&, const eng::Sprite&) { return eng::Vec2(); }, false, false},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class BossMechanicDrops : public BossMechanicLevelTest,
                          public ::testing::WithParamInterface<DropCase> {};

TEST_P(BossMechanicDrops, SnapOnlyOntoTheirOwnHole) {
    ASSERT_NE(enter(), nullptr);
    DraggedNode* dragged = piece(2);
    ASSERT_NE(dragged, nullptr);
    // The level drops a snapped piece from its list, so this reference keeps the piece alive for
    // the checks after the drag.
    const eng::RefPtr<DraggedNode> keep(dragged);
    // Taken before the drag, since a snapped piece gets a new parent.
    eng::Node* tray = dragged->getParent();
    eng::Sprite* own = hole(2);
    eng::Sprite* other = hole(5);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    // Leaves only the sounds of this one drag to be judged below.
    clearSounds();

    const eng::Vec2 from = at(dragged);
    if (GetParam().moves) {
        BossMechanicSolver::drag(harness(), from, GetParam().where(*own, *other));
    } else {
        // Down and up at the same point with three steps between and no move event, so the level
        // sees a pick and a release only.
        harness().touchDown(1, from);
        harness().step(3);
        harness().touchUp(1, from);
    }
    // Long enough for the piece to snap in or fly back, as the positions below are compared
    // exactly.
    advance(0.4);

    const bool snapped = GetParam().snaps;
    EXPECT_TRUE(played("boss_mechanic_pick.ogg"));
    EXPECT_EQ(played("boss_mechanic_put.ogg"), snapped);
    EXPECT_EQ(played("wrong.ogg"), !snapped);
    EXPECT_EQ(counter(), snapped ? 5 : 6);
    EXPECT_EQ(level_->getPieces().size(), snapped ? 5u : 6u);
    EXPECT_EQ(level_->getDraggedPiece(), nullptr);
    // Only a move is a valid action: it starts the clock.
    EXPECT_EQ(level_->getIsStrated(), GetParam().moves);
    EXPECT_FLOAT_EQ(dragged->getScale(), 0.85f);
    if (snapped) {
        // The piece becomes a sibling of its hole, which is why the two positions can be compared
        // directly.
        EXPECT_EQ(dragged->getParent(), own->getParent());
        EXPECT_EQ(dragged->getPosition(), own->getPosition());
    } else {
        EXPECT_EQ(dragged->getParent(), tray);
        EXPECT_EQ(dragged->getPosition(), dragged->getinitialPos());
        EXPECT_TRUE(dragged->getshadowSprite()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, BossMechanicDrops, ::testing::ValuesIn(kDrops),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(BossMechanicLevelTest, APickedPieceGrowsAndLosesItsShadowWhileDragged) {
    ASSERT_NE(enter(), nullptr);
    DraggedNode* dragged = piece(4);
    ASSERT_NE(dragged, nullptr);
    const eng::Vec2 from = at(dragged);
    harness().touchDown(1, from);
    EXPECT_EQ(level_->getDraggedPiece(), dragged);
    // Growth starts with the touch itself, while the shadow stays until the first move.
    advance(0.15);
    EXPECT_FLOAT_EQ(dragged->getScale(), 1.0f);
    EXPECT_TRUE(dragged->getshadowSprite()->isVisible());
    harness().touchMove(1, from + eng::Vec2(40.0f, 90.0f));
    EXPECT_FALSE(dragged->getshadowSprite()->isVisible());
    // The piece shifts by the same offset as the finger.
    EXPECT_NEAR(at(dragged).x, from.x + 40.0f, 0.5f);
    EXPECT_NEAR(at(dragged).y, from.y + 90.0f, 0.5f);
    harness().touchCancel(1);
    advance(0.2);
    // A finger the platform took away drops the piece like a lifted one.
    EXPECT_EQ(level_->getDraggedPiece(), nullptr);
    EXPECT_EQ(dragged->getPosition(), dragged->getinitialPos());
    EXPECT_TRUE(dragged->getshadowSprite()->isVisible());
}

TEST_F(BossMechanicLevelTest, ATouchOutsideEveryPieceIsNotClaimed) {
    ASSERT_NE(enter(), nullptr);
    DraggedNode* first = piece(1);
    const eng::Vec2 beside = at(hole(1));
    // The touch is built by hand and passed straight to the handlers, because only their return
    // value tells whether it was claimed.
    const eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, beside));
    EXPECT_FALSE(level_->onTouchBegan(touch.get(), nullptr));
    touch->moveTo(at(first));
    EXPECT_TRUE(level_->onTouchBegan(touch.get(), nullptr));
    // Ends the claimed touch, so that the piece is released before the drag below begins.
    level_->onTouchCancelled(touch.get(), nullptr);

    // A finger that starts on the board and slides over a piece drags nothing.
    advance(0.2);
    // This drag runs from the hole to the piece. What counts is where the finger goes down.
    BossMechanicSolver::drag(harness(), beside, at(first));
    advance(0.2);
    EXPECT_EQ(first->getPosition(), first->getinitialPos());
    EXPECT_FALSE(level_->getIsStrated());
}

TEST_F(BossMechanicLevelTest, ASlotAskingForFewerHitsIsWonWithThatManyPieces) {
    ASSERT_NE(enter(3), nullptr);
    EXPECT_EQ(counter(), 3);
    EXPECT_EQ(level_->getActionsCount(), 3);
    const Bolo::SolveResult result = BossMechanicSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 3);
    EXPECT_EQ(counter(), 0);
    // Three of the six pieces are still in the tray when the level is won.
    EXPECT_EQ(level_->getPieces().size(), 3u);
}

TEST_F(BossMechanicLevelTest, ASlotAskingForMoreHitsThanPiecesIsWonWithAllSix) {
    ASSERT_NE(enter(9), nullptr);
    EXPECT_EQ(counter(), 6);
    EXPECT_EQ(level_->getActionsCount(), 6);
    // The count is cut down to the six pieces, and the mismatch is logged exactly once.
    EXPECT_EQ(logLinesWith("the slot asks for 9 hits").size(), 1u);
    const Bolo::SolveResult result = BossMechanicSolver().solve(harness());
    ASSERT_TRUE(result) << result.problem;
    EXPECT_EQ(result.actions, 6);
}

}  // namespace
}  // namespace scenario
