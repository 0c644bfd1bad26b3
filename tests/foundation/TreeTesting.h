#pragma once

#include <string>

#include "foundation/Node.h"

namespace foundation_testing {

// Compact text of a tree, for failure messages.
std::string compact(const LL::Node& node);

// Same kinds, names, order and values. Numbers compare by value when their texts differ, since
// the writer may spell a number differently from the way it was set.
bool sameTree(const LL::Node& expected, const LL::Node& actual);

}  // namespace foundation_testing
