/*
 * Takes a launched game straight to a named level. The name is checked first against the levels
 * that can be created, then against the slots of the current run, and the context is changed only
 * once both are passed. The slot is set before the loading screen is built, and the scene is
 * replaced last.
 */
#include "app/LevelShortcut.h"

#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "shell/LoadingScreen.h"
#include "state/GameContext.h"

namespace {

// Levels "a" and "b" give "a, b"; with no creators the text says so, since it ends an error
// message.
std::string startableLevels(const Bolo::LevelFactory& factory) {
    std::string list;
    for (const auto& [name, creator] : factory.getCreators()) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list.empty() ? "none, no level is built yet" : list;
}

// The first slot of `sequence` that plays `name`; -1 when none does.
int firstSlotPlaying(const eng::ValueVector& sequence, const std::string& name) {
    // Slots count from 0: in a sequence of A, B, A the name A gives 0 and B gives 1.
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (Bolo::GameContext::sequenceItemLevelName(sequence[i].asValueMap()) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

bool startLevelThroughLoadingScreen(const std::string& name, std::string& error) {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    const Bolo::LevelFactory& factory = context->getLevelFactory();
    if (!factory.canCreate(name)) {
        // Tells a level that is known but has no creator here from a name that is nowhere, such as
        // a typing mistake.
        const bool catalogued = context->levels().count(name) != 0;
        error =
            (catalogued ? "the level \"" + name + "\" is in the catalogue but not in this program"
                        : "there is no level called \"" + name + "\"") +
            "; the levels it can start: " + startableLevels(factory);
        return false;
    }
    const bool kidsMode = context->getKidsMode();
    const int slot = firstSlotPlaying(
        kidsMode ? context->levelsSequenceKidsMode() : context->levelsSequence(), name);
    if (slot < 0) {
        error = "no slot of this " + std::string(kidsMode ? "kids-mode " : "") + "run plays \"" +
                name + "\"" +
                (kidsMode ? "" : " (its random slots drew others; another --seed draws again)");
        return false;
    }
    if (kidsMode) {
        context->setCurrentLevelNumberKidsMode(slot);
    } else {
        // The reset goes first, so that it cannot undo the slot chosen on the next line.
        context->resetCurrentGameProgress();
        context->setCurrentLevelNumber(slot);
    }
    Bolo::LoadingScreen* loading =
        Bolo::LoadingScreen::createWithNextScreen(kidsMode ? "LevelScreenKids" : "LevelScreen");
    if (loading == nullptr) {
        error = "the loading screen could not be built";
        return false;
    }
    // Before the first frame this replaces the splash before it ever shows.
    eng::Director::getInstance()->replaceScene(loading->scene());
    return true;
}
