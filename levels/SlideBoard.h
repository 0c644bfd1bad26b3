#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace Bolo::slide {

// The slide level's rule of play on plain tile ids, for the data checker and the solver: frogs
// 1 to 8, their fruits 9 to 16 (frog + 8), 0 empty, any other id a piece in the way.
inline constexpr int kFruitOffset = 8;

inline bool isFrog(int tile) {
    return tile >= 1 && tile <= kFruitOffset;
}
inline bool isFruit(int tile) {
    return tile > kFruitOffset && tile <= 2 * kFruitOffset;
}

// Row 0 is the bottom row, column 0 the left one.
struct Board {
    int rows = 0;
    int columns = 0;
    std::vector<int> tiles;

    int at(int row, int column) const {
        return tiles[static_cast<std::size_t>(row * columns + column)];
    }
    int& at(int row, int column) { return tiles[static_cast<std::size_t>(row * columns + column)]; }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    bool hasFruit() const {
        for (int tile : tiles) {
            if (isFruit(tile)) {
                return true;
            }
        }
        return false;
    }
};

// A frog's slide onto the fruit it eats; the step is one of (0, ±1) and (±1, 0).
struct Slide {
    int row = 0;
    int column = 0;
    int stepRow = 0;
    int stepColumn = 0;
    int toRow = 0;
    int toColumn = 0;
};

// Every slide that eats a fruit on this board: the frog's own fruit is the first piece along
// its row or column.
inline std::vector<Slide> eatingSlides(const Board& board) {
    constexpr int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    std::vector<Slide> slides;
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.columns; ++column) {
            const int frog = board.at(row, column);
            if (!isFrog(frog)) {
                continue;
            }
            for (const auto& step : kSteps) {
                int r = row + step[0];
                int c = column + step[1];
                while (board.contains(r, c) && board.at(r, c) == 0) {
                    r += step[0];
                    c += step[1];
                }
                if (board.contains(r, c) && board.at(r, c) == frog + kFruitOffset) {
                    slides.push_back({row, column, step[0], step[1], r, c});
                }
            }
        }
    }
    return slides;
}

inline Board afterSlide(Board board, const Slide& slide) {
    board.at(slide.toRow, slide.toColumn) = board.at(slide.row, slide.column);
    board.at(slide.row, slide.column) = 0;
    return board;
}

namespace detail {
inline bool clear(const Board& board, std::set<std::vector<int>>& seen, std::size_t budget,
                  std::vector<Slide>& line) {
    if (!board.hasFruit()) {
        return true;
    }
    if (seen.size() >= budget || !seen.insert(board.tiles).second) {
        return false;
    }
    for (const Slide& slide : eatingSlides(board)) {
        line.push_back(slide);
        if (clear(afterSlide(board, slide), seen, budget, line)) {
            return true;
        }
        line.pop_back();
    }
    return false;
}
}  // namespace detail

// Slides that eat every fruit, in order; none when no order does. Each slide eats one fruit,
// so the search is as deep as the fruits are many; `budget` caps the boards it looks at.
inline std::optional<std::vector<Slide>> clearingSlides(const Board& board,
                                                        std::size_t budget = 200000) {
    std::set<std::vector<int>> seen;
    std::vector<Slide> line;
    if (detail::clear(board, seen, budget, line)) {
        return line;
    }
    return std::nullopt;
}

}  // namespace Bolo::slide
