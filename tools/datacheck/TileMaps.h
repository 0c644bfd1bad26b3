#pragma once

#include <cstddef>
#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxLayerInfo;
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The grid tile maps the levels read. A map not written yet is skipped; one that is there but
// cannot be read is reported.
void checkTileMaps(const std::string& dataDirectory, DataReport& report);

// One map as the game reads it, under its file name: every layer a grid of a group, the groups
// a drawn slot may name all present, and the rules of the level that plays the file.
void checkTileMap(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

// How a report names a layer: its index in the file and its name.
std::string layerName(const eng::TmxLayerInfo& layer, std::size_t index);

}  // namespace datacheck
