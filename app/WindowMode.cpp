/*
 * Runs the application in a desktop window, from launch options to an exit code. File locations
 * are set first, then the application is made and given its seed and language, and the window runs
 * it until it closes or fails. Everything is then torn down in a fixed order before the result is
 * reported: 0 for a closed window, 2 for no display, an unusable profile directory or a launch
 * error the game explains, 1 for other failures.
 */
#include "app/WindowMode.h"

#include "app/ApplicationFactory.h"
#include "app/DesktopGame.h"
#include "app/HostOverlaySource.h"
#include "app/ResourceRoot.h"
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "platform/DesktopWindow.h"

#include <cctype>
#include <cstdlib>

namespace {

// "fr_FR.UTF-8" -> "fr"; "C", "POSIX" and nothing -> "en".
std::string languageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || value[0] == '\0') {
            // An empty variable counts as unset and the next one is tried.
            continue;
        }
        const std::string text = value;
        // The third character keeps longer words out: "fr" and "fr_FR" pass, "fra" does not. The
        // casts are needed because `islower` is undefined for negative values.
        if (text.size() >= 2 && std::islower(static_cast<unsigned char>(text[0])) &&
            std::islower(static_cast<unsigned char>(text[1])) &&
            (text.size() == 2 || text[2] == '_' || text[2] == '.')) {
            return text.substr(0, 2);
        }
        // The first variable that is set decides: LC_ALL=C gives "en" even when LANG is fr_FR.
        break;
    }
    return "en";
}

}  // namespace

int runWindowed(const LaunchOptions& options, std::ostream& err) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(resourceRootFor(options));
    if (!options.profileDir.empty()) {
        if (!files.createDirectory(options.profileDir)) {
            err << "bolo: cannot make the profile directory " << options.profileDir << "\n";
            return 2;
        }
        files.setWritablePath(options.profileDir);
    }
    std::unique_ptr<eng::Application> application = makeApplication(
        options.demo, true, options.level, DesktopCloud{options.cloudDir, options.cloudOffline});
    // Null when the application is not the desktop game. It points into `application` and owns
    // nothing.
    const auto* game = dynamic_cast<const DesktopGame*>(application.get());
    std::unique_ptr<HostOverlaySource> overlay;
    if (game != nullptr) {
        overlay = std::make_unique<HostOverlaySource>(*game);
    }
    application->setLaunchSeed(options.seed);
    application->setCurrentLanguageCode(languageFromEnvironment());

    platform::DesktopWindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.closeAfterSeconds = options.closeAfterSeconds;
    // A borrowed pointer, null without a game; the overlay must live until the window call
    // returns.
    window.overlay = overlay.get();
    std::string error;
    const platform::DesktopRunResult result =
        platform::runDesktopWindow(*application, window, error);
    // Copied out now, because the game it comes from is destroyed below.
    const std::string launchError = game != nullptr ? game->getLaunchError() : std::string();
    // The overlay was built on the game, so it goes before the application.
    overlay.reset();
    application.reset();
    eng::Director::destroyInstance();

    switch (result) {
        case platform::DesktopRunResult::CLOSED:
            return 0;
        case platform::DesktopRunResult::NO_DISPLAY:
            err << "bolo: there is no display to open a window on (" << error << ").\n"
                << "Run a script without one instead, for instance:\n"
                << "  bolo --headless --script scripts/game-tour.txt\n"
                << "(bolo --help lists the script commands.)\n";
            return 2;
        case platform::DesktopRunResult::LAUNCH_FAILED:
            // The game's own explanation is preferred to the window's error.
            if (!launchError.empty()) {
                err << "bolo: " << launchError << "\n";
                return 2;
            }
            err << "bolo: " << error << "\n";
            return 1;
    }
    return 1;
}
