#include "FixedRun.h"

#include "engine/files/FileUtils.h"
#include "state/GameContext.h"

namespace scenario {

namespace {

std::string slotText(const FixedSlot& slot) {
    std::string text = "<dict><key>Name</key><string>" + slot.level + "</string>";
    if (!slot.grids.empty()) {
        text += "<key>Grids</key><array>";
        for (int grid : slot.grids) {
            text += "<integer>" + std::to_string(grid) + "</integer>";
        }
        text += "</array>";
    }
    if (slot.actionsCount > 0) {
        text +=
            "<key>ActionsCount</key><integer>" + std::to_string(slot.actionsCount) + "</integer>";
    }
    return text + "</dict>\n";
}

}  // namespace

void playFixedRun(const test_common::TemporaryDirectory& directory,
                  const std::vector<FixedSlot>& slots) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n";
    for (const FixedSlot& slot : slots) {
        text += slotText(slot);
    }
    directory.write("LevelsSequence.plist", text + "</array>\n</plist>\n");
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    paths.insert(paths.begin(), directory.withSlash());
    files.setSearchPaths(paths);
    Bolo::GameContext::shared()->randomizeLevels();
}

}  // namespace scenario
