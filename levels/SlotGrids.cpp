#include "levels/SlotGrids.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/Log.h"
#include "levels/LevelScreen.h"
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

void playRandomRibbit() {
    char name[32];
    std::snprintf(name, sizeof name, "universal_ribbit_%i", static_cast<int>(lrand48() % 4 + 1));
    GameContext::shared()->playSound(name, false);
}

}  // namespace Bolo
