#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/LevelEntry.h"
#include "engine/base/Value.h"
#include "engine/testing/Harness.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "state/GameContext.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/scenarios/support/ShellScenario.h"

namespace scenario {

// A tile map whose groups 1 to 3 each hold the same one layer: `rows` top first, tile ids
// separated by blanks or commas.
std::string oneLayerGridFile(const std::vector<std::string>& rows);

// Writes `text` as `fileName` into `directory` and puts the directory first on the search
// path, with the resource caches emptied, so levels read it instead of the shipped file.
void shadowDataFile(const test_common::TemporaryDirectory& directory, const std::string& fileName,
                    const std::string& text);

// The first slot of the run that plays `levelName` and whose grid list satisfies `matches`
// (any when unset); -1 when there is none.
int slotWithGrids(const std::string& levelName,
                  const std::function<bool(const eng::ValueVector&)>& matches = {});

// A scenario on a grid level of class `Level`, entered as the run enters it.
template <class Level>
class GridLevelScenario : public ShellScenario {
public:
    // Enters the first slot of the run that plays `levelName` with a grid list that satisfies
    // `matches` (else its first slot), with a minute on the clock; with `rows`, every grid of the
    // level is that layer of the level's `kGridsFile`.
    Level* enterLevel(const std::string& levelName, const std::vector<std::string>& rows,
                      const std::function<bool(const eng::ValueVector&)>& matches) {
        launchToMainScreen();
        Bolo::GameContext::shared()->setProgressTime(60.0f);
        if (!rows.empty()) {
            shadowDataFile(directory_, Level::kGridsFile, oneLayerGridFile(rows));
        }
        slot_ = slotWithGrids(levelName, matches);
        // Which slots a level is drawn for depends on the levels built: when none has the grids
        // asked for, any slot of the level stands in.
        if (slot_ < 0) {
            slot_ = slotWithGrids(levelName);
        }
        if (slot_ < 0) {
            ADD_FAILURE() << "no slot of the run plays " << levelName;
            return nullptr;
        }
        level_ = dynamic_cast<Level*>(Bolo::enterLevelAtSlot(harness(), slot_));
        return level_;
    }

    // The level on stage is won with time left of the minute it began with: the time and the
    // next level number are stored, and half a second later the run screen is asked for.
    void expectWonAndLeaving() {
        ASSERT_NE(level_, nullptr);
        EXPECT_TRUE(level_->getIsFinished());
        const float left = level_->getTimerBar()->getCurrentTimePosition();
        EXPECT_GT(left, 0.0f);
        // One action may win a small level in the frame that starts the clock.
        EXPECT_LE(left, 60.0f);
        EXPECT_NEAR(context()->getProgressTime(), left, 1e-4f);
        EXPECT_EQ(context()->getCurrentLevelNumber(), slot_ + 1);
        advance(0.45);
        EXPECT_EQ(screen<Bolo::LoadingScreen>(), nullptr);
        advance(0.1);
        finishTransition();
        ASSERT_NE(screen<Bolo::LoadingScreen>(), nullptr);
        EXPECT_EQ(screen<Bolo::LoadingScreen>()->getNextScreenName(), "SelectLevelScreenWithDone");
    }

    static eng::Vec2 at(const eng::Node* node) { return eng::testing::Harness::worldCentre(node); }
    Bolo::GameContext* context() { return Bolo::GameContext::shared(); }
    std::size_t ticks() { return harness().findBySpriteFrame("timer_chek.png").size(); }

    test_common::TemporaryDirectory directory_;
    int slot_ = -1;
    Level* level_ = nullptr;
};

}  // namespace scenario
