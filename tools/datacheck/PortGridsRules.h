#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The port level's grids: bags of kinds 1, 3, 4 and 5 only, at least one per layer, a
// "fruitsCount" of 1 or more, a second kind of bag beyond two fruits, and a map that fits the
// screen.
void checkPortGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

}  // namespace datacheck
