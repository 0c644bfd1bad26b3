#include "app/HeadlessMode.h"

#include "app/ApplicationFactory.h"
#include "app/DesktopGame.h"
#include "app/HostOverlaySource.h"
#include "app/OverlayInputFilter.h"
#include "app/ResourceRoot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "autoplay/Autoplay.h"
#include "engine/files/FileUtils.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/Harness.h"
#include "platform/HeadlessScreen.h"
#include "state/GameContext.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

int runAutoplay(eng::testing::Harness& harness, const LaunchOptions& options, long seed,
                std::ostream& out, std::ostream& err) {
    Bolo::AutoplayOptions settings;
    settings.runs = options.autoplayRuns;
    settings.seed = seed;
    Bolo::Autoplay autoplay(harness, out, settings);
    const auto started = std::chrono::steady_clock::now();
    const bool done = autoplay.play();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char speed[128];
    std::snprintf(speed, sizeof speed,
                  "autoplay: %d of %d runs, %.1f simulated s in %.2f wall s: %.0f simulated s "
                  "per wall s\n",
                  autoplay.runsDone(), options.autoplayRuns, autoplay.simulatedSeconds(), wall,
                  wall > 0.0 ? autoplay.simulatedSeconds() / wall : 0.0);
    out << speed;
    out.flush();
    if (!done) {
        err << "bolo: autoplay: " << autoplay.problem() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const bool autoplay = options.autoplayRuns > 0;
    ParsedScript script;
    if (!autoplay) {
        std::ifstream file(options.scriptFile, std::ios::binary);
        if (!file) {
            err << "bolo: cannot read script " << options.scriptFile << "\n";
            return 2;
        }
        std::ostringstream source;
        source << file.rdbuf();
        script = parseScript(source.str());
        if (script.errorLine != 0) {
            err << options.scriptFile << ":" << script.errorLine << ": " << script.error << "\n";
            return 1;
        }
    }
    // The autoplay prints its seed, so that any of its runs can be played again.
    const std::optional<long> seed =
        autoplay ? std::optional<long>(options.seed.value_or(static_cast<long>(std::time(nullptr))))
                 : options.seed;
    if (autoplay) {
        out << "autoplay: seed " << *seed << "\n";
    }

    // Before anything is written: the crash tests count every write of the run.
    std::unique_ptr<eng::testing::FileFaults> fileFaults;
    if (options.killAtFileCall > 0 || !options.fileVersionsDir.empty()) {
        fileFaults = std::make_unique<eng::testing::FileFaults>();
        fileFaults->failAt(options.killAtFileCall, eng::testing::FileFaults::Fault::KILL);
        fileFaults->skipSyncs();
        if (!options.fileVersionsDir.empty()) {
            fileFaults->keepVersionsIn(options.fileVersionsDir);
        }
    }

    eng::testing::HarnessOptions settings;
    settings.frameSize =
        eng::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    settings.resourceRoot = resourceRootFor(options);
    settings.seed = seed;
    if (options.clockSeconds) {
        settings.clockStartSeconds = *options.clockSeconds;
    }
    std::unique_ptr<eng::Application> application = makeApplication(
        options.demo, false, options.level, DesktopCloud{options.cloudDir, options.cloudOffline});
    // The game, unless the demo runs: scripts reach its profile and its host.
    DesktopGame* game = dynamic_cast<DesktopGame*>(application.get());
    eng::testing::Harness harness(std::move(application), settings);
    if (!options.profileDir.empty()) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        if (!files.createDirectory(options.profileDir)) {
            err << "bolo: cannot make the profile directory " << options.profileDir << "\n";
            return 2;
        }
        files.setWritablePath(options.profileDir);
    }
    std::unique_ptr<HostOverlaySource> overlay;
    std::unique_ptr<OverlayInputFilter> overlayInput;
    if (game != nullptr) {
        overlay = std::make_unique<HostOverlaySource>(*game);
        overlayInput = std::make_unique<OverlayInputFilter>(*overlay);
        harness.setInputFilter(overlayInput.get());
    }
    // Declared after the harness: the screen goes before the director does.
    std::unique_ptr<platform::HeadlessScreen> screen;
    if (takesScreenshots(script.commands)) {
        std::string error;
        screen = platform::HeadlessScreen::open(options.width, options.height, error);
        if (!screen) {
            err << "bolo: cannot draw screenshots: " << error << "\n";
            return 2;
        }
        if (overlay) {
            screen->showOverlay(*overlay);
        }
    }
    if (!harness.launch()) {
        if (game != nullptr && !game->getLaunchError().empty()) {
            err << "bolo: " << game->getLaunchError() << "\n";
            return 2;
        }
        err << "bolo: the application did not launch\n";
        return 1;
    }
    if (autoplay) {
        return runAutoplay(harness, options, *seed, out, err);
    }
    ScriptRunner runner(harness, out);
    if (game != nullptr) {
        runner.setGame(game->getDesktopHost(), [](const std::string& key) {
            return Bolo::GameContext::shared()->getValue(key);
        });
    }
    if (screen) {
        runner.setScreenshotTaker(
            [&screen](const std::string& path, std::string& error) {
                return screen->saveScreenshot(path, error);
            },
            [&screen](bool draw) { screen->drawFrames(draw); });
    }
    if (const std::optional<ScriptFailure> failure = runner.run(script.commands)) {
        err << options.scriptFile << ":" << failure->line << ": " << failure->message << "\n";
        return 1;
    }
    return 0;
}
