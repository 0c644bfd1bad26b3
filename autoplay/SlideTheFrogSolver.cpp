/*
 * Turns the live grid into a plain board, asks the slide search for a full clearing order and
 * swipes the first move of it. The board is rebuilt and searched again for each action, so no plan
 * is carried over that the level could have outdated. playOneAction relies on gridIsSettled before
 * it reads cells, since a piece in motion would not match the cell it is linked to. An action
 * succeeds once the targeted fruit has left its parent.
 */
#include "autoplay/SlideTheFrogSolver.h"

#include <cmath>

#include "autoplay/DoubleVindletSolver.h"
#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "levels/SlideGridSprite.h"
#include "shell/ll/GridNode.h"

namespace Bolo {

namespace {

// The frog slides for 0.35 s and its fruit goes after 0.175 s; room for slow frames.
constexpr double kSlideSeconds = 1.5;
// The swipe: half a cell in a few moves over a few frames.
constexpr float kSwipeCells = 0.5f;
constexpr int kSwipeMoves = 3;
constexpr double kSwipeSeconds = 0.05;

// Compares the piece's position with the middle of its bottom edge when centred in the cell, not
// with the cell centre. A piece 80 high in a cell centred at (100, 200) must stand within half a
// point of (100, 160).
bool inCell(const LL::GridNode& grid, const eng::Node& piece, int row, int column) {
    const eng::Vec2 centre = grid.positionAt(row, column, eng::Vec2(0.5f, 0.5f));
    const eng::Vec2 bottom = centre - eng::Vec2(0.0f, piece.getContentSize().height * 0.5f);
    return piece.getPosition().distance(bottom) < 0.5f;
}

}  // namespace

slide::Board SlideTheFrogSolver::boardOf(const LL::GridNode& grid) {
    // Cells start at 0, which stays as the value of an empty cell.
    slide::Board board{
        grid.getRows(), grid.getColumns(),
        std::vector<int>(static_cast<std::size_t>(grid.getRows() * grid.getColumns()), 0)};
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.columns; ++column) {
            const auto* piece = dynamic_cast<const SlideGridSprite*>(grid.nodeAt(row, column));
            if (piece == nullptr) {
                continue;
            }
            // A piece that is no frog of a known colour only stands in the way.
            const bool fruit = !piece->getIsFrog() && slide::isFruit(piece->getTag());
            // The frog mark and the tag must agree; a piece whose mark and tag contradict each
            // other becomes an obstacle.
            const bool frog = piece->getIsFrog() && slide::isFrog(piece->getTag());
            board.at(row, column) = fruit || frog ? piece->getTag() : 2 * slide::kFruitOffset + 1;
        }
    }
    return board;
}

// Walks the cells and counts the pieces found there, then compares that count with the grid's
// children. With five linked pieces and six children, one child is no longer in a cell and the
// grid is not settled. A grid with no pieces is not settled either.
bool SlideTheFrogSolver::gridIsSettled(const LL::GridNode& grid) {
    int linked = 0;
    for (int row = 0; row < grid.getRows(); ++row) {
        for (int column = 0; column < grid.getColumns(); ++column) {
            const eng::Node* piece = grid.nodeAt(row, column);
            if (piece == nullptr) {
                continue;
            }
            ++linked;
            if (std::abs(piece->getScaleX() - 1.0f) > 1e-4f ||
                std::abs(piece->getScaleY() - 1.0f) > 1e-4f || !inCell(grid, *piece, row, column)) {
                return false;
            }
        }
    }
    // An eaten fruit stays a child for a moment after it left its cell.
    return linked > 0 && static_cast<std::size_t>(linked) == grid.getChildrenCount();
}

std::optional<slide::Slide> SlideTheFrogSolver::nextSlide(const LL::GridNode& grid) {
    const std::optional<std::vector<slide::Slide>> line = slide::clearingSlides(boardOf(grid));
    // No clearing order and an order of zero slides both end up as no slide, so the caller has one
    // case to handle.
    if (!line || line->empty()) {
        return std::nullopt;
    }
    return line->front();
}

bool SlideTheFrogSolver::playOneAction(eng::testing::Harness& harness, LevelScreen& level,
                                       const SolveLimits& limits, std::string& problem) {
    const bool ready = stepUntil(
        harness,
        [&level] {
            const LL::GridNode* grid = DoubleVindletSolver::frogGrid(level);
            // A settled grid without fruit is waited past as well, so the search is not run on a
            // board that has nothing left to eat.
            return grid != nullptr && gridIsSettled(*grid) && boardOf(*grid).hasFruit();
        },
        limits.maxWaitSeconds);
    if (!ready) {
        problem = "no grid with fruit came to rest";
        return false;
    }
    LL::GridNode* grid = DoubleVindletSolver::frogGrid(level);
    const std::optional<slide::Slide> next = nextSlide(*grid);
    if (!next) {
        problem = "no order of slides eats every fruit on the grid";
        return false;
    }
    // Both nodes are fetched before the swipe, while the cells still match the board that was
    // searched. The references keep them readable after the fruit has been removed.
    const eng::RefPtr<eng::Node> frog(grid->nodeAt(next->row, next->column));
    const eng::RefPtr<eng::Node> fruit(grid->nodeAt(next->toRow, next->toColumn));
    const eng::Vec2 from = eng::testing::Harness::worldCentre(frog.get());
    const eng::Size cell = grid->cellSize();
    // Rows grow upwards, so a positive row step swipes up. With cells 80 wide, a column step of 1
    // and a row step of 0 give a swipe of 40 to the right.
    const eng::Vec2 step(static_cast<float>(next->stepColumn) * cell.width * kSwipeCells,
                         static_cast<float>(next->stepRow) * cell.height * kSwipeCells);
    harness.drag(harness.freeFinger(), from, from + step, kSwipeMoves, kSwipeSeconds);
    const bool eaten = stepUntil(
        harness, [&fruit] { return fruit->getParent() == nullptr; }, kSlideSeconds);
    if (!eaten) {
        problem = "the frog of colour " + std::to_string(frog->getTag()) + " did not eat its fruit";
        return false;
    }
    return true;
}

}  // namespace Bolo
