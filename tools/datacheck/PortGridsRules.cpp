// The port level's grids: fruit bags of kinds 1, 3, 4 and 5, a fruit count per layer, and
// enough kinds of bag for the column to avoid three equal fruits in a row.
#include <charconv>
#include <set>
#include <string>

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "tools/datacheck/PortGridsRules.h"

namespace datacheck {

namespace {

constexpr const char* kFruitsCount = "fruitsCount";
// Cells are 2.5 x 2 bag pictures (150 x 150, see the manifest): two columns fit the narrowest
// screen (960 wide) with the frogs beside the outer bags, two rows fit under the time bar.
constexpr int kMaxColumns = 2;
constexpr int kMaxRows = 2;
// Beyond two fruits the column needs a second kind to break a run of equal ones.
constexpr int kFruitsOfOneKind = 2;

bool isBag(std::uint32_t tile) {
    return tile == 1 || tile == 3 || tile == 4 || tile == 5;
}

std::string layerName(const eng::TmxLayerInfo& layer, std::size_t index) {
    return "layer " + std::to_string(index) + " (\"" + layer.getName() + "\")";
}

// The fruit count of a layer when its property is a whole number of 1 or more.
bool fruitsCountOf(const eng::TmxLayerInfo& layer, int& count) {
    if (!layer.hasProperty(kFruitsCount)) {
        return false;
    }
    const std::string& text = layer.getProperty(kFruitsCount);
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), count);
    return status == std::errc() && end == text.data() + text.size() && count >= 1;
}

}  // namespace

void checkPortGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.getMapWidth() > kMaxColumns || map.getMapHeight() > kMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(map.getMapWidth()) + "x" +
                           std::to_string(map.getMapHeight()) + " tiles; at most " +
                           std::to_string(kMaxColumns) + "x" + std::to_string(kMaxRows) +
                           " bags fit on the screen");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        const std::string where = layerName(layer, i);
        std::set<std::uint32_t> kinds;
        std::set<std::uint32_t> strangers;
        for (std::uint32_t tile : layer.getTiles()) {
            if (isBag(tile)) {
                kinds.insert(tile);
            } else if (tile != 0) {
                strangers.insert(tile);
            }
        }
        for (std::uint32_t tile : strangers) {
            report.problem(file, where,
                           "tile " + std::to_string(tile) +
                               " is no bag (1 grapes, 3 banana, 4 orange, 5 apple) and shows "
                               "nothing");
        }
        if (kinds.empty()) {
            report.problem(file, where, "has no bag (tiles 1, 3, 4, 5)");
        }
        int count = 0;
        if (!fruitsCountOf(layer, count)) {
            report.problem(
                file, where,
                std::string("needs the integer property \"") + kFruitsCount + "\" (1 or more)");
        } else if (count > kFruitsOfOneKind && kinds.size() == 1) {
            report.problem(file, where,
                           "deals " + std::to_string(count) +
                               " fruits from bags of one kind; more than " +
                               std::to_string(kFruitsOfOneKind) + " need a second kind");
        }
    }
}

}  // namespace datacheck
