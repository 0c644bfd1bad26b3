/*
 * Enters a grid level on chosen groups, optionally with replaced map data, and follows it after
 * the win. enterLevelWithGrids comes first: it launches the game, runs the caller's hook, finds a
 * fitting slot and remembers it in slot_, which expectWonAndLeaving later uses to work out the
 * next level number. Map text from tileMapText can be passed to replaceDataFile inside that hook,
 * so it is in place before the level is entered. The remaining helpers read sounds and screens or
 * wait on a condition.
 */
#include "GridLevelScenario.h"

#include <algorithm>

#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/files/FileUtils.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace scenario {

namespace {

// Upper limit on fresh draws when no slot fits; with the search before the loop, a level is looked
// for at most 51 times.
constexpr int kRunDraws = 50;

}  // namespace

Bolo::LevelScreen* GridLevelScenario::enterLevelWithGrids(
    const std::string& levelName, const std::vector<int>& groups, float progressTime,
    const std::function<void()>& beforeEntering) {
    launchToMainScreen();
    context()->setProgressTime(progressTime);
    // The hook runs after the launch but before the slot search, so it can still change anything
    // the draw or the level reads.
    if (beforeEntering) {
        beforeEntering();
    }
    const auto fits = [&groups](const eng::ValueMap& item) {
        std::vector<int> grids;
        for (const eng::Value& grid : Bolo::GameContext::sequenceItemGrids(item)) {
            grids.push_back(grid.asInt());
        }
        // Order and length both count: groups {1, 2} match neither {2, 1} nor {1, 2, 3}.
        return grids == groups;
    };
    slot_ = Bolo::slotPlaying(levelName, fits);
    // The random slots draw among the levels built; the more there are, the fewer slots each
    // one plays. Drawing the run again (from the seeded generator) finds one that fits.
    for (int draw = 0; slot_ < 0 && draw < kRunDraws; ++draw) {
        // A new draw can move levels to other slots, so a slot number taken before this call may
        // no longer hold the same level.
        context()->randomizeLevels();
        slot_ = Bolo::slotPlaying(levelName, fits);
    }
    if (slot_ < 0) {
        ADD_FAILURE() << "no slot of the run plays " << levelName << " with these grids";
        return nullptr;
    }
    return Bolo::enterLevelAtSlot(harness(), slot_);
}

void GridLevelScenario::replaceDataFile(const std::string& fileName, const std::string& text) {
    // The directory is created and put on the search path once per scenario; later calls only
    // write into it, so the path list does not grow and files replaced earlier stay in force.
    if (!dataDirectory_) {
        dataDirectory_ = std::make_unique<test_common::TemporaryDirectory>();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), dataDirectory_->withSlash());
        files.setSearchPaths(paths);
    }
    dataDirectory_->write(fileName, text);
    // Emptied on every call, since a file of that name may already have been read and cached.
    LL::ResourceManager::shared()->cleanCache();
}

void GridLevelScenario::expectWonAndLeaving(const Bolo::LevelScreen& level, int grids,
                                            float startTime) {
    EXPECT_TRUE(level.getIsFinished());
    EXPECT_EQ(harness().findBySpriteFrame("timer_chek.png").size(),
              static_cast<std::size_t>(grids));
    const float left = level.getTimerBar()->getCurrentTimePosition();
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, startTime);
    // The profile keeps six significant digits.
    EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
    EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);

    // The checks fall at 0.45 and 0.55 seconds, on either side of the expected half second.
    advance(0.45);
    EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
    advance(0.1);
    // The running scene change is completed first, so that the loading screen is the one on stage
    // when its target is read.
    finishTransition();
    EXPECT_EQ(requestedNextScreen(), "SelectLevelScreenWithDone");
}

int GridLevelScenario::timesPlayed(const std::string& name) const {
    const std::vector<std::string> effects = effectsPlayed();
    // The whole file name is compared, so "pop" counts "pop.ogg" but not "pop2.ogg".
    return static_cast<int>(std::count(effects.begin(), effects.end(), name + ".ogg"));
}

std::string GridLevelScenario::requestedNextScreen() {
    Bolo::LoadingScreen* loading = screen<Bolo::LoadingScreen>();
    return loading == nullptr ? "" : loading->getNextScreenName();
}

void GridLevelScenario::stepUntilTrue(const std::function<bool()>& done) {
    // Running out of time records a failure without stopping the test, so the caller's next lines
    // still run.
    EXPECT_TRUE(Bolo::stepUntil(harness(), done, 5.0));
}

Bolo::GameContext* GridLevelScenario::context() {
    return Bolo::GameContext::shared();
}

std::string GridLevelScenario::tileMapText(
    int columns, int rows, const std::vector<std::pair<int, std::vector<int>>>& layers,
    const std::string& layerName) {
    const std::string size =
        "width=\"" + std::to_string(columns) + "\" height=\"" + std::to_string(rows) + "\"";
    std::string text = "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" " + size +
                       " tilewidth=\"32\" tileheight=\"32\">\n"
                       " <tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"32\" "
                       "tileheight=\"32\"/>\n";
    int index = 0;
    for (const auto& [group, tiles] : layers) {
        // The number counts layers, not groups: two layers of group 3 become "layer1" and
        // "layer2", both with groupId 3.
        text += " <layer name=\"" + layerName + std::to_string(++index) + "\" " + size +
                ">\n  <properties><property name=\"groupId\" type=\"int\" value=\"" +
                std::to_string(group) + "\"/></properties>\n  <data encoding=\"csv\">";
        for (std::size_t cell = 0; cell < tiles.size(); ++cell) {
            // Cells form one comma list with no break between rows, so a reader needs the width to
            // split them: with 2 columns, {1, 0, 0, 2} is the row 1,0 above the row 0,2. The
            // caller keeps the number of tiles equal to columns times rows.
            text += (cell == 0 ? "" : ",") + std::to_string(tiles[cell]);
        }
        text += "</data>\n </layer>\n";
    }
    return text + "</map>\n";
}

}  // namespace scenario
