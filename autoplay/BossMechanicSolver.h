#pragma once

#include <vector>

#include "autoplay/LevelSolver.h"
#include "engine/base/Math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class DraggedNode;

// The mechanic boss: one piece of the tray dragged onto the hole of its shape per action, with
// a finger that moves in small steps as a player's does.
class BossMechanicSolver : public LevelSolver {
public:
    static constexpr const char* kLevelName = "BossMechanic";
    // Finger moves on the way from the piece to its hole.
    static constexpr int kDragSteps = 6;

    std::string levelName() const override { return kLevelName; }
    bool playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                       const SolveLimits& limits, std::string& problem) override;

    // The pieces waiting in the tray, standing still, in the tray's order.
    static std::vector<DraggedNode*> trayPieces(eng::testing::Harness& harness,
                                                const LevelScreen& level);
    // The hole of piece `id` on the board, or null.
    static eng::Sprite* holeOf(eng::testing::Harness& harness, const LevelScreen& level, int id);
    // Drags a finger from `from` to `to` in `steps` moves, a frame apart, and lifts it.
    static void drag(eng::testing::Harness& harness, const eng::Vec2& from, const eng::Vec2& to,
                     int steps = kDragSteps);
};

}  // namespace Bolo
