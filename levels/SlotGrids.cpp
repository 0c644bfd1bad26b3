/*
 * Steps a level through the grids that its run slot lists, and helps to read tile layers and build
 * grid nodes. load fills the list and resets the index; nextLayer then takes one group id per call
 * and asks the level for its layer, so load has to come first. tileAt and forEachCell share one
 * convention: callers count rows from the bottom, tiles are stored from the top.
 */
#include "levels/SlotGrids.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/LevelScreen.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

void SlotGrids::load(LevelScreen& level, int levelNumber, const std::string& tmxFileName) {
    fileName = tmxFileName;
    try {
        level.initGrids(tmxFileName);
    } catch (const std::out_of_range& error) {
        // A layer without its group: no grid of this file can be trusted.
        eng::logWarning("%s cannot be used: %s", tmxFileName.c_str(), error.what());
    }
    index = 0;
    GameContext* context = GameContext::shared();
    grids = GameContext::sequenceItemGrids(context->levelSequenceItemAtNumber(levelNumber));
    // count() reads grids, so the list must be assigned first. This line also runs after a
    // rejected map.
    level.createGridsCounterBar(count());
}

eng::TmxLayerInfo* SlotGrids::nextLayer(LevelScreen& level) {
    if (index < 0 || index >= count()) {
        eng::logWarning("%s: the slot has no grid %i (it lists %zu)", fileName.c_str(), index,
                        grids.size());
        return nullptr;
    }
    const int groupId = grids[static_cast<std::size_t>(index)].asInt();
    // Moves on before the lookup, so a group without a layer is used up too and the next call
    // takes the following one.
    index += 1;
    eng::TmxLayerInfo* layer = level.layerInfoAtGroupId(groupId);
    if (layer == nullptr || level.getGridsTMXInfo() == nullptr) {
        eng::logWarning("%s has no grid of group %i", fileName.c_str(), groupId);
        return nullptr;
    }
    return layer;
}

int SlotGrids::currentGroup() const {
    // index is one past the grid started last: after the first nextLayer it is 1, and the group is
    // grids[0].
    return index > 0 && index <= count() ? grids[static_cast<std::size_t>(index - 1)].asInt() : 0;
}

std::uint32_t tileAt(const eng::TmxLayerInfo& layer, int rows, int columns, int row, int column) {
    // With 3 rows and 4 columns, row 0, column 1 gives 1 + 4 * 2 = 9, in the last stored row. Row
    // and column must lie inside the layer.
    return layer.getTiles()[static_cast<std::size_t>(column + columns * (rows - 1 - row))];
}

LL::GridNode* replaceGrid(LevelScreen& level, LL::GridNode* previous, int rows, int columns,
                          const eng::Size& size, const eng::Vec2& position, int z) {
    if (previous != nullptr) {
        // The old grid goes before the new one is made, so a null result leaves the level with
        // neither.
        previous->removeFromParent();
    }
    LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(rows, columns);
    if (grid == nullptr) {
        return nullptr;
    }
    grid->setContentSize(size);
    grid->setPosition(position);
    level.addChild(grid, z);
    return grid;
}

LL::GridNode* gridForMap(const eng::TmxMapInfo& map, const eng::Size& cell) {
    const int rows = map.getMapHeight();
    const int columns = map.getMapWidth();
    LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(rows, columns);
    if (grid != nullptr) {
        grid->setContentSize(eng::Size(cell.width * static_cast<float>(columns),
                                       cell.height * static_cast<float>(rows)));
    }
    return grid;
}

void forEachCell(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map,
                 const std::function<void(int row, int column, std::uint32_t tile)>& visit) {
    const int rows = map.getMapHeight();
    const int columns = map.getMapWidth();
    const std::vector<std::uint32_t>& tiles = layer.getTiles();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto index = static_cast<std::size_t>(j + columns * (rows - 1 - i));
            // A layer with too few tiles skips the cells it lacks, which are the lowest on screen.
            if (index < tiles.size()) {
                visit(i, j, tiles[index]);
            }
        }
    }
}

void playRandomRibbit() {
    char name[32];
    // The remainder is 0 to 3, so names end in 1 to 4.
    std::snprintf(name, sizeof name, "universal_ribbit_%i", static_cast<int>(lrand48() % 4 + 1));
    GameContext::shared()->playSound(name, false);
}

}  // namespace Bolo
