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

SlotGrids SlotGrids::load(LevelScreen& level, int levelNumber, const char* gridsFile,
                          const char* owner) {
    SlotGrids grids;
    grids.file = gridsFile;
    grids.owner = owner;
    try {
        level.initGrids(gridsFile);
    } catch (const std::out_of_range& error) {
        // A layer without its group: no grid of this file can be trusted.
        eng::logWarning("%s: \"%s\" cannot be used: %s", owner, gridsFile, error.what());
    }
    GameContext* context = GameContext::shared();
    grids.groups = GameContext::sequenceItemGrids(context->levelSequenceItemAtNumber(levelNumber));
    level.createGridsCounterBar(grids.count());
    return grids;
}

eng::TmxLayerInfo* SlotGrids::nextLayer(LevelScreen& level) {
    if (index < 0 || index >= count()) {
        eng::logWarning("%s: the slot has no grid %i (it lists %zu)", owner, index, groups.size());
        return nullptr;
    }
    const int group = groups[static_cast<std::size_t>(index)].asInt();
    index += 1;
    eng::TmxLayerInfo* layer = level.layerInfoAtGroupId(group);
    if (layer == nullptr || level.getGridsTMXInfo() == nullptr) {
        eng::logWarning("%s: no grid of group %i in \"%s\"", owner, group, file);
        return nullptr;
    }
    return layer;
}

int SlotGrids::currentGroup() const {
    return index >= 1 && index <= count() ? groups[static_cast<std::size_t>(index - 1)].asInt() : 0;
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
            if (index < tiles.size()) {
                visit(i, j, tiles[index]);
            }
        }
    }
}

void playRandomRibbit() {
    char name[32];
    std::snprintf(name, sizeof name, "universal_ribbit_%i", static_cast<int>(lrand48() % 4 + 1));
    GameContext::shared()->playSound(name, false);
}

}  // namespace Bolo
