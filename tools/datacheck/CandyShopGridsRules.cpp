#include "tools/datacheck/CandyShopGridsRules.h"

#include <map>
#include <set>

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/CandyShopKinds.h"

namespace datacheck {

namespace {

// Cells are 1.3 times as wide as the 90 x 90 candy picture: eight fit across the narrowest
// screen (960 wide). The shelf is centred at 0.38 of the background, under the frog and the
// bubble: three rows stay below the bubble.
constexpr int kMaxColumns = 8;
constexpr int kMaxRows = 3;

}  // namespace

void checkCandyShopGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.getMapWidth() > kMaxColumns || map.getMapHeight() > kMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(map.getMapWidth()) + "x" +
                           std::to_string(map.getMapHeight()) + " tiles; at most " +
                           std::to_string(kMaxColumns) + "x" + std::to_string(kMaxRows) +
                           " fit under the bubble");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        const std::string where = "layer " + std::to_string(i) + " (\"" + layer.getName() + "\")";
        std::map<int, std::set<int>> kindsOfShape;
        int candies = 0;
        for (std::uint32_t tile : layer.getTiles()) {
            if (tile >= 1 && tile <= static_cast<std::uint32_t>(Bolo::kCandyShopKinds)) {
                ++candies;
                const int kind = static_cast<int>(tile);
                kindsOfShape[Bolo::candyShopShape(kind)].insert(kind);
            }
        }
        for (const auto& [shape, kinds] : kindsOfShape) {
            if (kinds.size() < 2) {
                continue;
            }
            std::string names;
            for (int kind : kinds) {
                names += (names.empty() ? "" : " and ") + std::to_string(kind);
            }
            report.problem(file, where,
                           "kinds " + names +
                               " share one outline; a player who cannot tell their colours apart "
                               "cannot tell which one the frog wants");
        }
        // The frog would ask for a candy that is not there.
        if (candies == 0) {
            report.problem(file, where, "has no candy (tiles 1 to 20)");
        }
    }
}

}  // namespace datacheck
