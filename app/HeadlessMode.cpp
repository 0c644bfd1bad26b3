#include "app/HeadlessMode.h"

#include "app/ApplicationFactory.h"
#include "app/ResourceRoot.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/files/FileUtils.h"
#include "engine/testing/Harness.h"
#include "platform/HeadlessScreen.h"

#include <fstream>
#include <sstream>

int runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    std::ifstream file(options.scriptFile, std::ios::binary);
    if (!file) {
        err << "bolo: cannot read script " << options.scriptFile << "\n";
        return 2;
    }
    std::ostringstream source;
    source << file.rdbuf();
    const ParsedScript script = parseScript(source.str());
    if (script.errorLine != 0) {
        err << options.scriptFile << ":" << script.errorLine << ": " << script.error << "\n";
        return 1;
    }

    eng::testing::HarnessOptions settings;
    settings.frameSize =
        eng::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    settings.resourceRoot = resourceRootFor(options);
    settings.seed = options.seed;
    if (options.clockSeconds) {
        settings.clockStartSeconds = *options.clockSeconds;
    }
    eng::testing::Harness harness(makeApplication(options.demo, false), settings);
    if (!options.profileDir.empty()) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        if (!files.createDirectory(options.profileDir)) {
            err << "bolo: cannot make the profile directory " << options.profileDir << "\n";
            return 2;
        }
        files.setWritablePath(options.profileDir);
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
    }
    if (!harness.launch()) {
        err << "bolo: the application did not launch\n";
        return 1;
    }
    ScriptRunner runner(harness, out);
    if (screen) {
        runner.setScreenshotTaker([&screen](const std::string& path, std::string& error) {
            return screen->saveScreenshot(path, error);
        });
    }
    if (const std::optional<ScriptFailure> failure = runner.run(script.commands)) {
        err << options.scriptFile << ":" << failure->line << ": " << failure->message << "\n";
        return 1;
    }
    return 0;
}
