#pragma once

#include "shell/ScreenLayer.h"

namespace Bolo {

// The base of every mini-game level. The loading screen creates a level by name through the
// game context's level factory, then calls `load` with the slot number it plays.
class LevelScreen : public ScreenLayer {
public:
    LevelScreen() = default;

    // Reads the slot's sequence item; levels call this first from their own `load`.
    virtual void load(int levelNumber);

protected:
    // The slot this level plays is a boss fight.
    bool isBoss = false;
};

}  // namespace Bolo
