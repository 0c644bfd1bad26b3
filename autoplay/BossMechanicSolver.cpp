/*
 * Plays a level by dragging pieces from a tray onto their holes, one piece per action. An action
 * waits for a piece at rest in the tray, looks up the hole through the piece's tag, moves a finger
 * there and then watches the piece change parent. The scene graph is the only state used, so each
 * call starts afresh from what is on the level.
 */
#include "autoplay/BossMechanicSolver.h"

#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "levels/DraggedNode.h"
#include "levels/LevelScreen.h"

namespace Bolo {

namespace {

// A piece snaps in within 0.05 s and settles within 0.1 s more.
constexpr double kSnapSeconds = 1.0;

}  // namespace

std::vector<DraggedNode*> BossMechanicSolver::trayPieces(eng::testing::Harness& harness,
                                                         const LevelScreen& level) {
    std::vector<DraggedNode*> found;
    for (DraggedNode* piece : harness.findAll<DraggedNode>(&level)) {
        // Pieces put in lie on the board, the tray is a plain node of the level.
        const eng::Node* parent = piece->getParent();
        // Only grandchildren of the level qualify, and a sprite as parent rules a piece out. A
        // piece with a running action is skipped, so its position cannot shift before the finger
        // goes down.
        if (parent != nullptr && parent->getParent() == &level &&
            dynamic_cast<const eng::Sprite*>(parent) == nullptr &&
            piece->getNumberOfRunningActions() == 0) {
            found.push_back(piece);
        }
    }
    return found;
}

eng::Sprite* BossMechanicSolver::holeOf(eng::testing::Harness& harness, const LevelScreen& level,
                                        int id) {
    // Piece 3, for example, belongs to "mechanic_level_sorter_shadow_3.png".
    const std::string frame = "mechanic_level_sorter_shadow_" + std::to_string(id) + ".png";
    for (eng::Sprite* hole : harness.findBySpriteFrame(frame)) {
        // The frame search is not limited to this level, so a sprite elsewhere with the same
        // picture is passed over here.
        if (isInside(hole, &level)) {
            return hole;
        }
    }
    return nullptr;
}

void BossMechanicSolver::drag(eng::testing::Harness& harness, const eng::Vec2& from,
                              const eng::Vec2& to, int steps) {
    harness.touchDown(1, from);
    harness.step();
    for (int step = 1; step <= steps; ++step) {
        // With 6 steps the finger is a sixth of the way after the first move, halfway after the
        // third and exactly on `to` after the last. The cast keeps the share from being cut to 0
        // by integer division.
        harness.touchMove(1, from + (to - from) * (static_cast<float>(step) / steps));
        harness.step();
    }
    harness.touchUp(1, to);
}

bool BossMechanicSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                       const SolveLimits& limits, std::string& problem) {
    std::vector<DraggedNode*> pieces;
    const bool ready = stepUntil(
        harness,
        [&] {
            pieces = trayPieces(harness, level);
            return !pieces.empty();
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no piece waits in the tray";
        return false;
    }
    // The reference keeps the piece alive through the frames of the drag and the wait, whatever
    // its parents do.
    const eng::RefPtr<DraggedNode> piece(pieces.front());
    const eng::Sprite* hole = holeOf(harness, level, piece->getTag());
    if (hole == nullptr) {
        problem = "piece " + std::to_string(piece->getTag()) + " has no hole";
        return false;
    }
    drag(harness, eng::testing::Harness::worldCentre(piece.get()),
         eng::testing::Harness::worldCentre(hole), kDragSteps);
    // Success is read from the tree: piece and hole must have become siblings, and the piece's
    // actions must have ended.
    const bool placed = stepUntil(
        harness,
        [&piece, hole] {
            return piece->getParent() == hole->getParent() &&
                   piece->getNumberOfRunningActions() == 0;
        },
        kSnapSeconds);
    if (!placed) {
        problem = "piece " + std::to_string(piece->getTag()) + " did not snap into its hole";
        return false;
    }
    return true;
}

}  // namespace Bolo
