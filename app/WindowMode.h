#pragma once

#include "app/CommandLine.h"

#include <ostream>

// Runs the application in a window. Answers the exit code: 0 when the window closed, 2 when
// there is no display (saying how to run a script instead) or the level asked for cannot be
// started, 1 when the application did not launch otherwise.
int runWindowed(const LaunchOptions& options, std::ostream& err);
