/*
 * Lets a test override a data file by placing its own copy in a temporary directory that the
 * engine searches.
 */
#include "ShippedFiles.h"

#include <algorithm>
#include <vector>

#include "engine/files/FileUtils.h"
#include "shell/ll/ResourceManager.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {

void shipInstead(const test_common::TemporaryDirectory& directory, const std::string& name,
                 const std::string& content) {
    directory.write(name, content);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    // Further files written to the same directory do not add it again; a directory already listed
    // keeps its place.
    if (std::find(paths.begin(), paths.end(), directory.withSlash()) == paths.end()) {
        paths.insert(paths.begin(), directory.withSlash());
        files.setSearchPaths(paths);
    }
    LL::ResourceManager::shared()->cleanCache();
}

}  // namespace scenario
