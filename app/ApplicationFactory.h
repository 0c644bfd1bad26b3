#pragma once

#include "engine/base/Application.h"

#include <memory>

// The application the executable runs, window and script alike. Until the game's application
// delegate exists this is the engine demo; the delegate takes its place here and nowhere else.
std::unique_ptr<eng::Application> makeApplication();
