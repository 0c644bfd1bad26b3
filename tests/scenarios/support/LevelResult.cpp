/*
 * Holds shared expectations for the end of a won level. One helper compares the level's timer bar
 * with the progress stored in the shared game context; the other drives the harness through the
 * finish delay and the scene change, then reads the next screen's name from a loading screen found
 * among the running scene's direct children.
 */
#include "LevelResult.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "levels/TimeProgressBar.h"
#include "shell/LoadingScreen.h"
#include "state/GameContext.h"

namespace scenario {

namespace {

Bolo::LoadingScreen* loadingOnStage(eng::testing::Harness& harness) {
    eng::Scene* scene = harness.runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* loading = dynamic_cast<Bolo::LoadingScreen*>(child.get())) {
            return loading;
        }
    }
    return nullptr;
}

}  // namespace

void expectWonResult(const Bolo::LevelScreen& level, int slot, float low, float high) {
    EXPECT_TRUE(level.getIsFinished());
    const float left = level.getTimerBar()->getCurrentTimePosition();
    EXPECT_GT(left, low);
    EXPECT_LT(left, high);
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // The profile keeps six significant digits.
    EXPECT_NEAR(context->getProgressTime(), left, 1e-4f);
    // Winning slot 4 must leave the context at 5.
    EXPECT_EQ(context->getCurrentLevelNumber(), slot + 1);
}

std::string nextScreenAfter(eng::testing::Harness& harness, double notBefore, double by) {
    harness.advance(notBefore);
    EXPECT_EQ(loadingOnStage(harness), nullptr) << "the level left before its delay";
    harness.advance(by);
    // At most 600 frames are stepped, so a transition that does not end cannot hang the test.
    for (int frame = 0; frame < 600 && harness.director().isInTransition(); ++frame) {
        harness.step();
    }
    Bolo::LoadingScreen* loading = loadingOnStage(harness);
    return loading == nullptr ? "" : loading->getNextScreenName();
}

}  // namespace scenario
