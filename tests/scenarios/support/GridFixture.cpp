/*
 * Supplies grid levels with data made by a test and finds the slots that play them.
 * oneLayerGridFile turns rows of tile ids into map text, which shadowDataFile can then place ahead
 * of the shipped file of the same name. slotWithGrids searches the current run by level name and
 * grid list, and does not draw the run again.
 */
#include "tests/scenarios/support/GridFixture.h"

#include <algorithm>

#include "autoplay/LevelEntry.h"
#include "engine/files/FileUtils.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"
#include "tests/common/TemporaryDirectory.h"

namespace scenario {

std::string oneLayerGridFile(const std::vector<std::string>& rows) {
    std::vector<std::string> csv = rows;
    for (std::string& row : csv) {
        std::replace(row.begin(), row.end(), ' ', ',');
    }
    // The first row sets the width for the whole map: "1 0 2" becomes "1,0,2", whose two commas
    // give 3 columns. There must be at least one row, and the others should be as long as the
    // first.
    const std::string columns =
        std::to_string(std::count(csv.front().begin(), csv.front().end(), ',') + 1);
    const std::string height = std::to_string(csv.size());
    std::string text = "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" +
                       columns + "\" height=\"" + height +
                       "\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"1\" "
                       "name=\"pieces\" tilewidth=\"32\" tileheight=\"32\"/>\n";
    // The same layer is written once per group, so a slot that asks for any of groups 1 to 3 gets
    // these tiles.
    for (int group = 1; group <= 3; ++group) {
        text += " <layer name=\"fixture\" width=\"" + columns + "\" height=\"" + height +
                "\">\n  <properties><property name=\"groupId\" type=\"int\" value=\"" +
                std::to_string(group) + "\"/></properties>\n  <data encoding=\"csv\">";
        for (std::size_t r = 0; r < csv.size(); ++r) {
            // Every row but the last ends in a comma, which keeps the data one unbroken list
            // across the line breaks.
            text += csv[r] + (r + 1 < csv.size() ? ",\n" : "");
        }
        text += "</data>\n </layer>\n";
    }
    return text + "</map>\n";
}

void shadowDataFile(const test_common::TemporaryDirectory& directory, const std::string& fileName,
                    const std::string& text) {
    directory.write(fileName, text);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    paths.insert(paths.begin(), directory.withSlash());
    files.setSearchPaths(paths);
    LL::ResourceManager::shared()->cleanCache();
}

int slotWithGrids(const std::string& levelName,
                  const std::function<bool(const eng::ValueVector&)>& matches) {
    return Bolo::slotPlaying(levelName, [&matches](const eng::ValueMap& item) {
        return !matches || matches(Bolo::GameContext::sequenceItemGrids(item));
    });
}

}  // namespace scenario
