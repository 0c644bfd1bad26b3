#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Value.h"

namespace eng {
class TmxLayerInfo;
class TmxMapInfo;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class LevelScreen;

// The grids a tile-map level plays in its run slot: the slot lists a group id per grid, and
// each grid is the next layer of that group in the level's tile map.
class SlotGrids {
public:
    // Reads the tile map into the level (a map with a layer outside any group is left unused,
    // with a warning), takes the slot's grid list and builds one grid box per grid.
    void load(LevelScreen& level, int levelNumber, const std::string& tmxFileName);
    // The layer of the slot's next grid, which then counts as started; null, with a warning,
    // past the slot's last grid or when the map has no layer of its group.
    eng::TmxLayerInfo* nextLayer(LevelScreen& level);

    int count() const { return static_cast<int>(grids.size()); }
    int started() const { return index; }
    bool allStarted() const { return index >= count(); }
    // The group of the grid started last, 0 before the first.
    int currentGroup() const;

private:
    std::string fileName;
    eng::ValueVector grids;
    int index = 0;
};

// The tile of screen cell (row from the bottom, column) in a layer of `rows` x `columns`, whose
// row 0 is the top row on screen.
std::uint32_t tileAt(const eng::TmxLayerInfo& layer, int rows, int columns, int row, int column);

// Removes `previous` (if any) and puts a new rows x columns grid of that size on the level at
// `position`, z `z`; null when the size has no cells.
LL::GridNode* replaceGrid(LevelScreen& level, LL::GridNode* previous, int rows, int columns,
                          const eng::Size& size, const eng::Vec2& position, int z);

// A grid of the map's rows and columns with cells `cell` large; null when it cannot be built.
LL::GridNode* gridForMap(const eng::TmxMapInfo& map, const eng::Size& cell);
// Calls `visit(row, column, tile)` for every cell of the layer, row 0 at the bottom of the
// screen: layer row 0 is the top row.
void forEachCell(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map,
                 const std::function<void(int row, int column, std::uint32_t tile)>& visit);

// One of the four croaks, at random.
void playRandomRibbit();

}  // namespace Bolo
