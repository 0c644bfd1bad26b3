/*
 * Steers the frog towards the closest toy, one cell per action, and chooses the target anew each
 * time from the rows and columns of the sprites. isSettled gates each swipe and also guarantees
 * that a frog and at least one toy exist, which the distance search depends on. The result is
 * judged by the frog's own row and column after the swipe, not by its position on screen.
 */
#include "autoplay/SurfTheFrogSolver.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "levels/LevelSurfTheFrog.h"
#include "levels/SurfGridSprite.h"

namespace Bolo {

namespace {

// Full size depends on the row here, so the scale is compared with the one for the sprite's row
// instead of with 1.
bool hasPoppedIn(const SurfGridSprite& sprite) {
    return std::abs(sprite.getScale() - LevelSurfTheFrog::rowScale(sprite.getRow())) < 1e-3f;
}

}  // namespace

SurfGridSprite* SurfTheFrogSolver::frog(eng::testing::Harness& harness, const LevelScreen& level) {
    const std::vector<SurfGridSprite*> found = harness.findAllWhere<SurfGridSprite>(
        [](const SurfGridSprite& sprite) { return sprite.getIsFrog(); }, &level);
    return found.empty() ? nullptr : found.front();
}

std::vector<SurfGridSprite*> SurfTheFrogSolver::toys(eng::testing::Harness& harness,
                                                     const LevelScreen& level) {
    // Invisible toys are left out, so they neither attract the frog nor hold up isSettled.
    return harness.findAllWhere<SurfGridSprite>(
        [](const SurfGridSprite& sprite) { return sprite.getIsToy() && sprite.isVisible(); },
        &level);
}

bool SurfTheFrogSolver::isSettled(eng::testing::Harness& harness, const LevelScreen& level) {
    const SurfGridSprite* rider = frog(harness, level);
    if (rider == nullptr) {
        return false;
    }
    const eng::Node* blink = rider->getChildByName("blink_anim");
    // A blink node that is missing or hidden means the frog is not ready for a swipe.
    if (blink == nullptr || !blink->isVisible() || !hasPoppedIn(*rider)) {
        return false;
    }
    const std::vector<SurfGridSprite*> left = toys(harness, level);
    for (const SurfGridSprite* toy : left) {
        if (!hasPoppedIn(*toy)) {
            return false;
        }
    }
    // A field without visible toys is not settled, so playOneAction goes on waiting instead of
    // searching an empty list.
    return !left.empty();
}

void SurfTheFrogSolver::swipe(eng::testing::Harness& harness, const SurfGridSprite& frog,
                              int rowStep, int columnStep) {
    const eng::Vec2 from = eng::testing::Harness::worldCentre(&frog);
    const eng::Vec2 to = from + eng::Vec2(static_cast<float>(columnStep) * kSwipeLength,
                                          static_cast<float>(rowStep) * kSwipeLength);
    harness.drag(harness.freeFinger(), from, to, 4, kSwipeSeconds);
}

bool SurfTheFrogSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                      const SolveLimits& limits, std::string& problem) {
    if (!stepUntil(
            harness, [&] { return isSettled(harness, level); }, limits.maxWaitSeconds)) {
        problem = "the frog did not land among popped-in toys";
        return false;
    }
    SurfGridSprite* rider = frog(harness, level);
    const SurfGridSprite* nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const SurfGridSprite* toy : toys(harness, level)) {
        // Distance is counted in single-cell steps. For a frog at row 2, column 3, a toy at row 2,
        // column 6 is 3 away and one at row 4, column 3 is 2 away, so the second is chosen. On a
        // tie the toy found first stays.
        const int distance = std::abs(toy->getRow() - rider->getRow()) +
                             std::abs(toy->getColumn() - rider->getColumn());
        if (distance < best) {
            best = distance;
            nearest = toy;
        }
    }
    const int columnGap = nearest->getColumn() - rider->getColumn();
    const int rowGap = nearest->getRow() - rider->getRow();
    // The row step stays 0 until the columns match, so a swipe is never diagonal. From row 1,
    // column 1 to a toy at row 3, column 2, the first swipe goes one column right and the next
    // goes one row up.
    const int columnStep = columnGap != 0 ? (columnGap > 0 ? 1 : -1) : 0;
    const int rowStep = columnGap == 0 ? (rowGap > 0 ? 1 : -1) : 0;
    // The expected cell is worked out before the swipe, because the swipe changes the row and
    // column it is derived from.
    const int row = rider->getRow() + rowStep;
    const int column = rider->getColumn() + columnStep;
    swipe(harness, *rider, rowStep, columnStep);
    // No further wait happens here: the frog must already report its new cell when the drag
    // returns, even if its ride on screen is still going on.
    if (rider->getRow() != row || rider->getColumn() != column) {
        problem = "a swipe did not move the frog to row " + std::to_string(row) + ", column " +
                  std::to_string(column);
        return false;
    }
    return true;
}

}  // namespace Bolo
