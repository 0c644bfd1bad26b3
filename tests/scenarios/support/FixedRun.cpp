/*
 * Replaces the run sequence with one written by the test, and checks what winning a level leaves
 * behind. playFixedRun writes the slots as a property list, puts its directory ahead of the other
 * search paths and has the game context draw the run again. After the level is won,
 * expectWinStoredAndRunGoesOn compares the stored progress with the level's timer, then steps the
 * harness past the level's delay to see the loading screen appear.
 */
#include "FixedRun.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "state/GameContext.h"

namespace scenario {

namespace {

Bolo::LoadingScreen* loadingScreen(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    // Only direct children of the scene are examined; a loading screen nested deeper would not be
    // found.
    for (const auto& child : scene->getChildren()) {
        if (auto* loading = dynamic_cast<Bolo::LoadingScreen*>(child.get())) {
            return loading;
        }
    }
    return nullptr;
}

std::string slotText(const FixedSlot& slot) {
    std::string text = "<dict><key>Name</key><string>" + slot.level + "</string>";
    // An empty grid list or a zero count leaves its key out altogether, so a plain slot holds
    // nothing but its name.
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
    // The draw comes last: the file has to be written and its directory searched before the
    // sequence is built again.
    Bolo::GameContext::shared()->randomizeLevels();
}

void expectWinStoredAndRunGoesOn(eng::testing::Harness& harness, const Bolo::LevelScreen& level,
                                 float startTime, int nextSlot, double delay) {
    EXPECT_TRUE(level.getIsFinished());
    const float left = level.getTimerBar()->getCurrentTimePosition();
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, startTime);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The profile keeps six significant digits.
    EXPECT_NEAR(context->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context->getCurrentLevelNumber(), nextSlot);

    // The two steps bracket the delay: for 0.5 seconds, the check at 0.45 must find no loading
    // screen, and the next step ends at 0.55.
    harness.advance(delay - 0.05);
    EXPECT_EQ(loadingScreen(harness), nullptr) << "the run went on before the level's delay";
    harness.advance(0.1);
    // The cap of 600 frames keeps a transition that never ends from hanging the test.
    for (int frame = 0; frame < 600 && harness.director().isInTransition(); ++frame) {
        harness.step();
    }
    Bolo::LoadingScreen* loading = loadingScreen(harness);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getNextScreenName(), "SelectLevelScreenWithDone");
}

}  // namespace scenario
