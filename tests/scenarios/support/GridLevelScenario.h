#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ShellScenario.h"
#include "tests/common/TemporaryDirectory.h"

namespace Bolo {
class GameContext;
class LevelScreen;
}  // namespace Bolo

namespace scenario {

// A grid level entered as the run enters it, in the first slot that plays it on the given
// groups, with helpers to replace its grid file and to follow it off stage.
class GridLevelScenario : public ShellScenario {
protected:
    // Launches to the main screen, sets the progress time, runs `beforeEntering` (before the
    // level reads its grids) and enters the slot, drawing the run again while none fits. Null,
    // with a failure, when no draw gives one.
    Bolo::LevelScreen* enterLevelWithGrids(const std::string& levelName,
                                           const std::vector<int>& groups,
                                           float progressTime = 60.0f,
                                           const std::function<void()>& beforeEntering = {});
    // The grid file the level reads is `text`, from a directory searched before the shipped
    // data. Call from `beforeEntering`.
    void replaceDataFile(const std::string& fileName, const std::string& text);
    // After the winning action: every one of the `grids` boxes is ticked, the time left (below
    // `startTime`) is stored and the slot raised; half a second later the run screen is asked
    // for.
    void expectWonAndLeaving(const Bolo::LevelScreen& level, int grids, float startTime);
    // How many times the sound effect `name` (without its extension) was started.
    int timesPlayed(const std::string& name) const;
    // The next screen the loading screen on stage was asked for, or "".
    std::string requestedNextScreen();
    // Steps frames until `done` holds, for at most five seconds; a failure when it never does.
    void stepUntilTrue(const std::function<bool()>& done);

    static Bolo::GameContext* context();
    // A tile map of `columns` x `rows` with one layer per entry of `layers`: its group and its
    // tiles, top row first. Layers are named `layerName` and their number from 1.
    static std::string tileMapText(int columns, int rows,
                                   const std::vector<std::pair<int, std::vector<int>>>& layers,
                                   const std::string& layerName = "layer");

    int slot_ = -1;

private:
    std::unique_ptr<test_common::TemporaryDirectory> dataDirectory_;
};

}  // namespace scenario
