#pragma once

#include <memory>

#include "engine/testing/Harness.h"
#include "foundation/ProfileManager.h"
#include "shell/AppDelegate.h"

namespace bench {

// The game launched headless on the generated resources with the null renderer, a returning
// player (no intro film) past the splash on the main screen; null when it cannot launch.
inline std::unique_ptr<eng::testing::Harness> launchGame(const char* resourceRoot) {
    eng::testing::HarnessOptions options;
    options.resourceRoot = resourceRoot;
    options.seed = 7;
    auto harness =
        std::make_unique<eng::testing::Harness>(std::make_unique<Bolo::AppDelegate>(), options);
    LL::ProfileManager profile(false, nullptr);
    profile.setValue(false, "FirstGameLaunch");
    profile.flush();
    if (!harness->launch()) {
        return nullptr;
    }
    harness->advance(1.2);
    return harness;
}

}  // namespace bench
