#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The paint level's grids: frogs of exactly two colours in every layer, on a grid that fits
// under the time bar.
void checkPaintGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

}  // namespace datacheck
