#include "autoplay/LevelEntry.h"

#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/testing/Harness.h"
#include "levels/LevelScreen.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The loading screen's own pause and two fades, with room to spare.
constexpr double kEntrySeconds = 5.0;

}  // namespace

int slotPlaying(const std::string& levelName,
                const std::function<bool(const eng::ValueMap& item)>& matches) {
    const eng::ValueVector& sequence = Bolo::GameContext::shared()->levelsSequence();
    for (std::size_t slot = 0; slot < sequence.size(); ++slot) {
        const eng::ValueMap& item = sequence[slot].asValueMap();
        if (Bolo::GameContext::sequenceItemLevelName(item) == levelName &&
            (!matches || matches(item))) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

Bolo::LevelScreen* enterLevelAtSlot(eng::testing::Harness& harness, int slot) {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const bool kidsMode = context->getKidsMode();
    if (kidsMode) {
        context->setCurrentLevelNumberKidsMode(slot);
    } else {
        context->setCurrentLevelNumber(slot);
    }
    Bolo::replaceSceneWithFade(
        Bolo::LoadingScreen::createWithNextScreen(kidsMode ? "LevelScreenKids" : "LevelScreen"));
    const bool entered = stepUntil(
        harness,
        [&harness] {
            return levelOnStage(harness) != nullptr && !harness.director().isInTransition();
        },
        kEntrySeconds);
    return entered ? levelOnStage(harness) : nullptr;
}

}  // namespace Bolo
