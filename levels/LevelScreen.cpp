#include "levels/LevelScreen.h"

#include "state/GameContext.h"

namespace Bolo {

void LevelScreen::load(int levelNumber) {
    GameContext* context = GameContext::shared();
    isBoss = context->sequenceItemIsBoss(context->levelSequenceItemAtNumber(levelNumber));
}

}  // namespace Bolo
