#pragma once

#include <string>

#include "engine/base/Value.h"

namespace game_test {

// The XML property list of a value, as the shipped catalogues are written.
std::string plistText(const eng::Value& root);

}  // namespace game_test
