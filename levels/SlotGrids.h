#pragma once

#include <cstdint>
#include <functional>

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

// The grids a grid level plays in its run slot: the groups the slot lists, drawn one by one
// from the level's tile map, one grid box each.
struct SlotGrids {
    // Reads `gridsFile` into the level (a file with a layer without its group gives no grid
    // and a warning), the groups of slot `levelNumber`, and builds the row of grid boxes.
    // Warnings name the level `owner`.
    static SlotGrids load(LevelScreen& level, int levelNumber, const char* gridsFile,
                          const char* owner);

    // The layer of the slot's next grid, counting it as started; null, with a warning, when
    // the slot lists no further grid or the file no layer of its group.
    eng::TmxLayerInfo* nextLayer(LevelScreen& level);
    // The group of the grid started last.
    int currentGroup() const;
    int count() const { return static_cast<int>(groups.size()); }
    bool allStarted() const { return index >= count(); }

    eng::ValueVector groups;
    // Grids started so far.
    int index = 0;
    const char* file = "";
    const char* owner = "";
};

// A grid of the map's rows and columns with cells `cell` large; null when it cannot be built.
LL::GridNode* gridForMap(const eng::TmxMapInfo& map, const eng::Size& cell);
// Calls `visit(row, column, tile)` for every cell of the layer, row 0 at the bottom of the
// screen: layer row 0 is the top row.
void forEachCell(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map,
                 const std::function<void(int row, int column, std::uint32_t tile)>& visit);

// One of the four croaks, at random.
void playRandomRibbit();

}  // namespace Bolo
