// The under-water level's grids: candies of kinds 1 to 6 in bubbles, on cells 1.1 times the
// bubble picture (110 x 110, see the manifest), which must fit between the bottom of a 640-high
// screen and the time bar at 0.87 of it, centred at 0.45, and across the narrowest screen.
#include <string>

#include "engine/media/TmxMapInfo.h"
#include "tools/datacheck/TileMaps.h"

namespace datacheck {

namespace {

constexpr int kCandyKinds = 6;
constexpr int kMaxColumns = 8;
constexpr int kMaxRows = 4;

}  // namespace

void checkUnderWaterGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.getMapWidth() > kMaxColumns || map.getMapHeight() > kMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(map.getMapWidth()) + "x" +
                           std::to_string(map.getMapHeight()) + " tiles; at most " +
                           std::to_string(kMaxColumns) + "x" + std::to_string(kMaxRows) +
                           " bubbles fit under the time bar");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        int candies = 0;
        for (std::uint32_t tile : layer.getTiles()) {
            candies += tile >= 1 && tile <= kCandyKinds ? 1 : 0;
        }
        // A grid without bubbles is never cleared: the level would wait for ever.
        if (candies == 0) {
            report.problem(file, "layer " + std::to_string(i) + " (\"" + layer.getName() + "\")",
                           "has no candy (tiles 1 to 6)");
        }
    }
}

}  // namespace datacheck
