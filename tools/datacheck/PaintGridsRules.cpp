#include "tools/datacheck/PaintGridsRules.h"

#include <set>

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "tools/datacheck/TileMaps.h"

namespace datacheck {

namespace {

// Cells are 1.2 times the 80 x 80 frog picture (see the manifest); centred at 0.45 of a
// 640-high screen the grid must stay under the time bar at 0.87 of it.
constexpr int kMaxColumns = 9;
constexpr int kMaxRows = 5;
constexpr unsigned kLastColour = 8;

}  // namespace

void checkPaintGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.getMapWidth() > kMaxColumns || map.getMapHeight() > kMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(map.getMapWidth()) + "x" +
                           std::to_string(map.getMapHeight()) + " tiles; at most " +
                           std::to_string(kMaxColumns) + "x" + std::to_string(kMaxRows) +
                           " fit under the time bar");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        std::set<std::uint32_t> colours;
        for (std::uint32_t tile : layer.getTiles()) {
            if (tile >= 1 && tile <= kLastColour) {
                colours.insert(tile);
            }
        }
        // One colour is done before the first touch; a third can never be painted away.
        if (colours.size() != 2) {
            report.problem(file, layerName(layer, i),
                           "has frogs of " + std::to_string(colours.size()) +
                               " colours; a paint grid needs exactly two");
        }
    }
}

}  // namespace datacheck
