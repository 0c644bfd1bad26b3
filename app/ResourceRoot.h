#pragma once

#include "app/CommandLine.h"

#include <string>

// The resource root a run uses: `--resources DIR`, else the "resources" directory beside the
// executable (where the build assembles it).
std::string resourceRootFor(const LaunchOptions& options);
