/*
 * Finds a level's place in the run, enters it through the loading screen and reports which level
 * the current slot plays. The game context holds the run and the current slot, with a separate
 * slot number for kids mode. Entering changes that shared number first, then starts the scene
 * change and steps frames until the level has arrived.
 */
#include "autoplay/LevelEntry.h"

#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace Bolo {

int slotPlaying(const std::string& levelName,
                const std::function<bool(const eng::ValueMap& item)>& matches) {
    const eng::ValueVector& sequence = GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        // The name is compared first, so `matches` sees only items that play this level.
        if (GameContext::sequenceItemLevelName(item) == levelName && (!matches || matches(item))) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

LevelScreen* enterLevelAtSlot(eng::testing::Harness& harness, int slot) {
    GameContext* context = GameContext::shared();
    // The mode is read once, so the slot number and the screen name belong to the same run.
    const bool kidsMode = context->getKidsMode();
    if (kidsMode) {
        context->setCurrentLevelNumberKidsMode(slot);
    } else {
        context->setCurrentLevelNumber(slot);
    }
    replaceSceneWithFade(
        LoadingScreen::createWithNextScreen(kidsMode ? "LevelScreenKids" : "LevelScreen"));
    return waitForLevelOnStage(harness, kLevelEntrySeconds);
}

LevelScreen* waitForLevelOnStage(eng::testing::Harness& harness, double seconds) {
    const bool entered = stepUntil(
        harness,
        [&harness] {
            // A level can be on stage while the fade still runs, so both conditions are needed.
            return levelOnStage(harness) != nullptr && !harness.director().isInTransition();
        },
        seconds);
    return entered ? levelOnStage(harness) : nullptr;
}

std::string currentSlotLevelName() {
    GameContext* context = GameContext::shared();
    const int slot = context->getKidsMode() ? context->getCurrentLevelNumberKidsMode()
                                            : context->getCurrentLevelNumber();
    const eng::ValueMap item = context->levelSequenceItemAtNumber(slot);
    // A slot without an item gives an empty name.
    return item.empty() ? std::string() : GameContext::sequenceItemLevelName(item);
}

}  // namespace Bolo
