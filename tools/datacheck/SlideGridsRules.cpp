/*
 * Checks that each layer of a slide map is a puzzle that can be finished. A layer is first turned
 * into a board with its rows flipped, then its tiles are sorted into frogs, fruits and unknown
 * pieces. The search for a way to clear the board comes last, once the simpler rules have found
 * nothing that settles the answer. A map that is too large is reported, and its layers are checked
 * all the same.
 */
#include "tools/datacheck/SlideGridsRules.h"

#include <set>

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/SlideBoard.h"
#include "tools/datacheck/TileMaps.h"

namespace datacheck {

namespace {

// The grid spans 0.68 x 0.6 of the 1150 x 768 background; a fruit picture is 100 x 100 (see
// the manifest) and must fit its cell.
constexpr int kMaxColumns = 7;
constexpr int kMaxRows = 4;
constexpr int kLastTile = 2 * Bolo::slide::kFruitOffset;

// The layer as the level lays it out: layer row 0 is the top row on screen.
Bolo::slide::Board boardOf(const eng::TmxLayerInfo& layer, int rows, int columns) {
    Bolo::slide::Board board{rows, columns, std::vector<int>(layer.getTiles().size(), 0)};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Layers store the top row first, while board row 0 is the bottom one. With 4 rows and
            // 7 columns, board row 0, column 2 reads index 2 + 7 * 3 = 23, which lies in the
            // layer's last row.
            const auto index = static_cast<std::size_t>(column + columns * (rows - 1 - row));
            board.at(row, column) = static_cast<int>(layer.getTiles().at(index));
        }
    }
    return board;
}

void checkLayer(const std::string& file, const std::string& where, const Bolo::slide::Board& board,
                DataReport& report) {
    // Sets, so that a tile number is reported once per layer however many cells hold it.
    std::set<int> frogs;
    std::set<int> fruits;
    std::set<int> unknown;
    for (int tile : board.tiles) {
        if (Bolo::slide::isFrog(tile)) {
            frogs.insert(tile);
        } else if (Bolo::slide::isFruit(tile)) {
            fruits.insert(tile);
        } else if (tile > kLastTile) {
            unknown.insert(tile);
        }
    }
    for (int tile : unknown) {
        report.problem(file, where,
                       "tile " + std::to_string(tile) +
                           " is an invisible piece in the way; the player cannot see it (use 0 "
                           "to 16)");
    }
    if (fruits.empty()) {
        report.problem(file, where, "has no fruit (tiles 9 to 16): the grid would be done at once");
        // With no fruit there is nothing to match with a frog or to search for.
        return;
    }
    bool fruitWithoutFrog = false;
    for (int fruit : fruits) {
        // A fruit's number is its frog's colour plus kFruitOffset, so with an offset of 8 fruit 11
        // needs a frog of colour 3.
        if (frogs.count(fruit - Bolo::slide::kFruitOffset) == 0) {
            fruitWithoutFrog = true;
            report.problem(file, where,
                           "fruit " + std::to_string(fruit) + " has no frog of colour " +
                               std::to_string(fruit - Bolo::slide::kFruitOffset) + " to eat it");
        }
    }
    // When a fruit has no frog the board cannot be cleared anyway, so the search is skipped and
    // the cause is reported just once.
    if (!fruitWithoutFrog && !Bolo::slide::clearingSlides(board)) {
        report.problem(file, where,
                       "cannot be cleared: in no order do the frogs reach every fruit with "
                       "nothing in between");
    }
}

}  // namespace

void checkSlideGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    const int rows = map.getMapHeight();
    const int columns = map.getMapWidth();
    if (columns > kMaxColumns || rows > kMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(columns) + "x" + std::to_string(rows) +
                           " tiles; at most " + std::to_string(kMaxColumns) + "x" +
                           std::to_string(kMaxRows) + " cells hold a fruit picture");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        // boardOf works out its indexes from rows and columns, so a layer of another size must not
        // reach it.
        if (layer.getTiles().size() != static_cast<std::size_t>(rows * columns)) {
            continue;  // the reader refuses such a layer already
        }
        checkLayer(file, layerName(layer, i), boardOf(layer, rows, columns), report);
    }
}

}  // namespace datacheck
