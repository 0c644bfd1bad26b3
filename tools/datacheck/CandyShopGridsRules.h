#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The candy shop's shelves: each layer holds a candy, its kinds differ in outline (not only in
// colour), and the map's cells fit the screen under the time bar.
void checkCandyShopGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

}  // namespace datacheck
