#pragma once

#include <string>

#include "tools/datacheck/DataReport.h"

namespace eng {
class TmxMapInfo;
}  // namespace eng

namespace datacheck {

// The slide level's grids: pieces that fit their cells, only pieces the player can see, and
// every layer clearable by sliding frogs onto their fruits in some order.
void checkSlideGrids(const std::string& file, const eng::TmxMapInfo& map, DataReport& report);

}  // namespace datacheck
