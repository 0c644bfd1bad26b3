#pragma once

#include "app/CommandLine.h"
#include "app/DesktopGame.h"
#include "app/HostOverlaySource.h"
#include "app/OverlayInputFilter.h"
#include "engine/testing/Harness.h"

#include <memory>
#include <optional>
#include <string>

// The application of a headless run in its harness, with the desktop host's overlay before
// its input, as the window has it. Not yet launched.
struct HeadlessSession {
    // Null for the demo.
    DesktopGame* game = nullptr;
    std::unique_ptr<eng::testing::Harness> harness;
    // Declared after the harness: they go before the game that they look at.
    std::unique_ptr<HostOverlaySource> overlay;
    std::unique_ptr<OverlayInputFilter> overlayInput;
};

// Builds the session of `options` with the game's random generator seeded by `seed`.
// Answers null, with `error` set, when the profile directory cannot be made.
std::unique_ptr<HeadlessSession> makeHeadlessSession(const LaunchOptions& options,
                                                     std::optional<long> seed, std::string& error);

// Launches the session's application: "" when it launched, else why not.
std::string launchHeadlessSession(HeadlessSession& session);
