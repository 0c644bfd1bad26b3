#pragma once

#include <string>

namespace test_common {
class TemporaryDirectory;
}  // namespace test_common

namespace scenario {

// Writes `content` as the data file `name` into `directory` and puts the directory first in
// the search paths, so that the game reads it in place of the shipped one from now on. Cached
// tile maps and animations are dropped; a run sequence must be drawn again to be read.
void shipInstead(const test_common::TemporaryDirectory& directory, const std::string& name,
                 const std::string& content);

}  // namespace scenario
