// The grid tile maps: one layer per grid, each of a group; the groups drawn slots name; the
// layout rules of the level that plays each file.
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/GridLimits.h"
#include "tools/datacheck/CandyShopGridsRules.h"
#include "tools/datacheck/PortGridsRules.h"
#include "tools/datacheck/SpaceJellyGridsRules.h"
#include "tools/datacheck/PaintGridsRules.h"
#include "tools/datacheck/SlideGridsRules.h"
#include "tools/datacheck/TileMaps.h"

namespace datacheck {

namespace {

constexpr const char* kGroupProperty = "groupId";
// Every drawn slot of the run names one of these groups, and any grid level may be drawn.
constexpr int kSharedGroups[] = {1, 2, 3};

using LayerRule = void (*)(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

void checkDoubleTapGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

struct GridFile {
    const char* name;
    LayerRule levelRule;
};
// The seven grid files; a level's own rule joins its entry when the level is built.
constexpr GridFile kGridFiles[] = {
    {"DoubleVindletGrids.tmx", checkDoubleTapGrids},
    {"SlideTheFrogGrids.tmx", checkSlideGrids},
    {"PaintTheFrogGrids.tmx", checkPaintGrids},
    {"SpaceJellyGrids.tmx", checkSpaceJellyGrids},
    {"CandyShopGrids.tmx", checkCandyShopGrids},
    {"UnderWaterGrids.tmx", checkUnderWaterGrids},
    {"PortGrids.tmx", checkPortGrids},
};

// The group of a layer when its property is a whole positive number.
bool groupOf(const eng::TmxLayerInfo& layer, int& group) {
    if (!layer.hasProperty(kGroupProperty)) {
        return false;
    }
    const std::string& text = layer.getProperty(kGroupProperty);
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), group);
    return status == std::errc() && end == text.data() + text.size() && group >= 1;
}

// The double-tap level: frogs of colours 1 to 8 that leave in same-coloured pairs, on a grid
// of cells 1.1 times the frog picture (80 x 80, see the manifest) that must fit between the
// bottom of a 640-high screen and the time bar at 0.87 of it, centred at 0.45.
constexpr int kDoubleTapColours = 8;
constexpr int kDoubleTapMaxColumns = 8;
constexpr int kDoubleTapMaxRows = 6;
constexpr const char* kColourNames[kDoubleTapColours] = {"purple", "pink", "yellow",    "orange",
                                                         "green",  "blue", "turquoise", "red"};

void checkDoubleTapGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.getMapWidth() > kDoubleTapMaxColumns || map.getMapHeight() > kDoubleTapMaxRows) {
        report.problem(file, "",
                       "the map is " + std::to_string(map.getMapWidth()) + "x" +
                           std::to_string(map.getMapHeight()) + " tiles; at most " +
                           std::to_string(kDoubleTapMaxColumns) + "x" +
                           std::to_string(kDoubleTapMaxRows) + " fit under the time bar");
    }
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const eng::TmxLayerInfo& layer = *layers.at(i);
        int counts[kDoubleTapColours + 1] = {};
        int frogs = 0;
        for (std::uint32_t tile : layer.getTiles()) {
            if (tile >= 1 && tile <= kDoubleTapColours) {
                ++counts[tile];
                ++frogs;
            }
        }
        // A grid without frogs is never cleared: the level would wait for ever.
        if (frogs == 0) {
            report.problem(file, layerName(layer, i), "has no frog (tiles 1 to 8)");
        }
        for (int colour = 1; colour <= kDoubleTapColours; ++colour) {
            if (counts[colour] % 2 != 0) {
                report.problem(file, layerName(layer, i),
                               "colour " + std::to_string(colour) + " (" +
                                   kColourNames[colour - 1] + ") appears " +
                                   std::to_string(counts[colour]) +
                                   " times; frogs leave in pairs, so it must be even");
            }
        }
    }
}

}  // namespace

std::string layerName(const eng::TmxLayerInfo& layer, std::size_t index) {
    return "layer " + std::to_string(index) + " (\"" + layer.getName() + "\")";
}

void checkTileMap(const std::string& file, const eng::TmxMapInfo& map, DataReport& report) {
    if (map.isEmpty()) {
        report.problem(file, "", "has no layers");
        return;
    }
    if (map.getOrientation() != eng::TmxOrientation::Orthogonal) {
        report.problem(file, "", "must be orthogonal");
    }
    // Every layer has the map's size; a level builds no grid from a layer past the limit.
    if (map.getMapWidth() > Bolo::kMaxGridColumns || map.getMapHeight() > Bolo::kMaxGridRows) {
        report.problem(
            file, "",
            "the map is " + std::to_string(map.getMapWidth()) + "x" +
                std::to_string(map.getMapHeight()) + " tiles; a level builds no grid larger than " +
                std::to_string(Bolo::kMaxGridColumns) + "x" + std::to_string(Bolo::kMaxGridRows));
    }
    // Tiles are read as raw global ids: the first tile must be id 1.
    if (!map.getTilesets().empty() && map.getTilesets().front().firstGid != 1) {
        report.problem(file, "",
                       "the tileset starts at firstgid " +
                           std::to_string(map.getTilesets().front().firstGid) + ", not 1");
    }
    std::set<int> groups;
    const auto& layers = map.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        int group = 0;
        if (groupOf(*layers.at(i), group)) {
            groups.insert(group);
        } else {
            report.problem(
                file, layerName(*layers.at(i), i),
                std::string("needs the integer property \"") + kGroupProperty + "\" (1 or more)");
        }
    }
    for (int group : kSharedGroups) {
        if (groups.count(group) == 0) {
            report.problem(file, "",
                           "has no layer of group " + std::to_string(group) +
                               ", which drawn slots of the run may name");
        }
    }
    for (const GridFile& grid : kGridFiles) {
        if (file == grid.name && grid.levelRule != nullptr) {
            grid.levelRule(file, map, report);
        }
    }
}

void checkTileMaps(const std::string& dataDirectory, DataReport& report) {
    for (const GridFile& grid : kGridFiles) {
        const std::filesystem::path path = std::filesystem::path(dataDirectory) / grid.name;
        if (!std::filesystem::exists(path)) {
            continue;
        }
        // The reader's warning says what is wrong with a file it refuses, and on which line.
        std::string readerWarning;
        eng::LogHook previous = eng::setLogHook(
            [&readerWarning](eng::LogLevel, const std::string& line) { readerWarning = line; });
        eng::TmxMapInfo map;
        map.init(path.string());
        eng::setLogHook(std::move(previous));
        if (map.isEmpty()) {
            report.problem(
                grid.name, "",
                "cannot be read as a tile map" +
                    (readerWarning.empty() ? std::string() : " (" + readerWarning + ")"));
            continue;
        }
        checkTileMap(grid.name, map, report);
    }
    // The reader hands out its layers autoreleased, and no frame loop drains them here.
    eng::AutoreleasePool::shared().drain();
}

}  // namespace datacheck
