#include "tools/datacheck/SpaceJellyGridsRules.h"

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/SpaceJellySizeClass.h"

namespace datacheck {

namespace {

// Cells are 1.5 times the 100 x 100 candy picture: six fit across the narrowest screen (960
// wide), three between the bottom of a 640-high one and the time bar, the grid centred at 0.435.
constexpr int kMaxColumns = 6;
constexpr int kMaxRows = 3;

}  // namespace

void checkSpaceJellyGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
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
        if (!layer.hasProperty("groupId")) {
            continue;  // reported by the common rules
        }
        int cells = 0;
        for (std::uint32_t tile : layer.getTiles()) {
            cells += tile >= 1 && tile <= Bolo::kSpaceJellyColours ? 1 : 0;
        }
        const int group = layer.getIntProperty("groupId");
        const int keeps = Bolo::spaceJellySizeClass(group).candies;
        // Fewer cells than the group keeps make a grid shorter than its size class.
        if (cells < keeps) {
            report.problem(file, "layer " + std::to_string(i) + " (\"" + layer.getName() + "\")",
                           "has " + std::to_string(cells) +
                               " candy cells (tiles 1 to 9); a grid of group " +
                               std::to_string(group) + " keeps " + std::to_string(keeps));
        }
    }
}

}  // namespace datacheck
