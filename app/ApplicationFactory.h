#pragma once

#include "engine/base/Application.h"

#include <memory>

// The application the executable runs, window and script alike: the game with the desktop
// host, or the engine's demo scene. `realTime` says whether the desktop host answers after
// real delays (the window) or at fixed simulated ones (scripts).
std::unique_ptr<eng::Application> makeApplication(bool demo, bool realTime);
