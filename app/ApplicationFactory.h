#pragma once

#include "app/DesktopGame.h"
#include "engine/base/Application.h"

#include <memory>
#include <string>

// The application the executable runs, window and script alike: the game with the desktop
// host, or the engine's demo scene. `realTime` says whether the desktop host answers after
// real delays (the window) or at fixed simulated ones (scripts); `level`, when not empty, is
// the game's level to start straight into; `cloud` where the saved games are kept.
std::unique_ptr<eng::Application> makeApplication(bool demo, bool realTime,
                                                  const std::string& level = {},
                                                  const DesktopCloud& cloud = {});
