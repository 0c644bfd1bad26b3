#pragma once

#include "app/CommandLine.h"

#include <ostream>

// Runs the options' script, or the autoplay's runs, through the headless harness. Answers the exit
// code: 0 when every line passed, 1 when one failed (reported on `err` as "FILE:LINE: what was
// found"), 2 when the run could not be set up.
int runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err);
