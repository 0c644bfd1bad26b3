#pragma once

#include <memory>

#include "engine/testing/Harness.h"
#include "foundation/ProfileManager.h"
#include "shell/AppDelegate.h"

namespace bench {

// The game launched headless through the test driver on the generated resources (the program
// defines BOLO_RESOURCES_DIR), as a returning player (no intro film), past the splash on the
// main screen; null when it did not launch.
inline std::unique_ptr<eng::testing::Harness> launchGame(long seed = 7) {
    eng::testing::HarnessOptions options;
    options.resourceRoot = BOLO_RESOURCES_DIR;
    options.seed = seed;
    auto harness =
        std::make_unique<eng::testing::Harness>(std::make_unique<Bolo::AppDelegate>(), options);
    LL::ProfileManager profile(false, nullptr);
    profile.setValue(false, "FirstGameLaunch");
    // Given on an earlier visit: the main screen offers the energy card until it is held.
    profile.setValue(eng::ValueVector{eng::Value(eng::ValueVector{eng::Value(100), eng::Value(5)})},
                     "CollectedExtraCards");
    profile.flush();
    if (!harness->launch()) {
        return nullptr;
    }
    harness->advance(1.2);
    return harness;
}

}  // namespace bench
