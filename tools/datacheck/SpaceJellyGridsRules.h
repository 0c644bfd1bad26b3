#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The space jelly level's grids: each layer holds at least as many candy cells as its group
// keeps, on a map whose cells fit the screen under the time bar.
void checkSpaceJellyGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

}  // namespace datacheck
