#pragma once

#include "app/CommandLine.h"

#include <ostream>

// Runs the options' script, the autoplay's runs or the monkey through the headless harness.
// Answers the exit code: 0 when every line passed (the monkey: the game answered to the end),
// 1 when one failed (reported on `err` as "FILE:LINE: what was found", the monkey's as its
// frame and last actions), 2 when the run could not be set up.
int runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);
