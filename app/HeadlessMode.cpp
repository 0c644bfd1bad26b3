/*
 * Runs the program without a window in one of three ways and turns the outcome into an exit code.
 * runHeadless installs the file faults first, then either hands over to the monkey, which builds a
 * session for each of its launches, or builds one session itself for the autoplay or the script. A
 * script is read and parsed before that session exists, and the screen for screenshots is opened
 * between building the session and launching it. Results go to `out`, problems to `err`.
 */
#include "app/HeadlessMode.h"

#include "app/HeadlessSession.h"
#include "app/Monkey.h"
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
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// Plays on a harness that is already launched. The speed line is printed whether or not the play
// succeeded, so a failure still shows how many runs were done before it; the answer is 0 when
// play() was true, else 1.
int runAutoplay(eng::testing::Harness& harness, const LaunchOptions& options, long seed,
                std::ostream& out, std::ostream& err) {
    Bolo::AutoplayOptions settings;
    settings.runs = options.autoplayRuns;
    settings.seed = seed;
    Bolo::Autoplay autoplay(harness, out, settings);
    // The steady clock does not follow changes of the system's time, so setting the clock during a
    // long run cannot distort the measured duration.
    const auto started = std::chrono::steady_clock::now();
    const bool done = autoplay.play();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char speed[128];
    // 60 simulated seconds in 0.5 wall seconds print as 120 simulated s per wall s. A wall time of
    // zero prints 0 instead of dividing by it.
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

// A profile directory for the whole of a monkey run, which outlives each launch of the game;
// removed at the end unless the options named it.
class MonkeyProfile {
public:
    // An empty name asks for a fresh directory among the temporary ones. When none can be made the
    // path stays empty, which is how runMonkey learns of the failure.
    explicit MonkeyProfile(const std::string& given) : path_(given) {
        if (!path_.empty()) {
            return;
        }
        // mkdtemp writes the name it chose over the six X characters, so the text must be a buffer
        // of its own that it may change.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bolo-monkey-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            owned_ = true;
        }
    }
    // The error code form of remove_all reports a failure instead of throwing it; an exception
    // leaving a destructor would end the program.
    ~MonkeyProfile() {
        if (owned_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy would own the same directory, and the first of the two to go would remove it from
    // under the other.
    MonkeyProfile(const MonkeyProfile&) = delete;
    MonkeyProfile& operator=(const MonkeyProfile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
};

int runMonkey(const LaunchOptions& given, std::ostream& out, std::ostream& err) {
    // Without a seed the monkey takes 1, so runs without one share their random numbers; the
    // autoplay takes the time instead.
    const long seed = given.seed.value_or(1);
    MonkeyProfile profile(given.profileDir);
    if (profile.path().empty()) {
        err << "bolo: cannot make a profile directory for the monkey\n";
        return 2;
    }
    // The monkey's session maker refers to this copy, so it stands before the monkey and outlives
    // it. Each launch thus gets the same profile directory, and progress carries over from one to
    // the next.
    LaunchOptions options = given;
    options.profileDir = profile.path();
    out << "monkey: seed " << seed << ", " << options.monkeyFrames << " frames\n";
    out.flush();
    Monkey monkey(
        options.monkeyFrames, seed,
        [&options, seed](std::string& error) { return makeHeadlessSession(options, seed, error); },
        out);
    const std::optional<std::string> failure = monkey.run();
    std::string screens;
    for (const std::string& name : monkey.screensSeen()) {
        screens += (screens.empty() ? "" : " ") + name;
    }
    out << "monkey: " << monkey.framesRun() << " frames, " << monkey.actionsRun() << " actions, "
        << monkey.launches() << " launches; screens and popups: " << screens << "\n";
    out.flush();
    if (failure) {
        err << "bolo: monkey: " << *failure << "\n";
        return 1;
    }
    return 0;
}

// The file faults of the crash test options, or none.
std::unique_ptr<eng::testing::FileFaults> crashTestFaults(const LaunchOptions& options) {
    // Either option is enough to want the faults: a file call to be killed at, or a directory to
    // keep versions in.
    if (options.killAtFileCall == 0 && options.fileVersionsDir.empty()) {
        return nullptr;
    }
    auto faults = std::make_unique<eng::testing::FileFaults>();
    faults->failAt(options.killAtFileCall, eng::testing::FileFaults::Fault::KILL);
    faults->skipSyncs();
    if (!options.fileVersionsDir.empty()) {
        faults->keepVersionsIn(options.fileVersionsDir);
    }
    return faults;
}

}  // namespace

int runHeadless(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    // Before anything is written, and kept past the game's end: the crash tests count every
    // write of the run, the monkey's relaunches included.
    const std::unique_ptr<eng::testing::FileFaults> fileFaults = crashTestFaults(options);
    // The monkey is asked about first, so it wins when the options name autoplay runs as well.
    if (options.monkeyFrames > 0) {
        return runMonkey(options, out, err);
    }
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
    // In an autoplay the seed always has a value by now, given or taken from the time, so it can
    // be read unchecked here and below.
    if (autoplay) {
        out << "autoplay: seed " << *seed << "\n";
    }

    std::string error;
    std::unique_ptr<HeadlessSession> session = makeHeadlessSession(options, seed, error);
    if (!session) {
        err << "bolo: " << error << "\n";
        return 2;
    }
    // These three are borrowed from the session, which lives to the end of the function. For the
    // demo, `game` and `overlay` are null.
    eng::testing::Harness& harness = *session->harness;
    DesktopGame* game = session->game;
    HostOverlaySource* overlay = session->overlay.get();
    // Declared after the harness: the screen goes before the director does.
    std::unique_ptr<platform::HeadlessScreen> screen;
    if (takesScreenshots(script.commands)) {
        screen = platform::HeadlessScreen::open(options.width, options.height, error);
        if (!screen) {
            err << "bolo: cannot draw screenshots: " << error << "\n";
            return 2;
        }
        if (overlay) {
            screen->showOverlay(*overlay);
        }
    }
    if (const std::string failure = launchHeadlessSession(*session); !failure.empty()) {
        err << "bolo: " << failure << "\n";
        // The game's own launch failure is the options' fault (a level that cannot start).
        return game != nullptr && !game->getLaunchError().empty() ? 2 : 1;
    }
    if (autoplay) {
        return runAutoplay(harness, options, *seed, out, err);
    }
    ScriptRunner runner(harness, out);
    // The context is looked up anew at each call, not held by the runner. The demo has no game to
    // offer, so its runner goes without both.
    if (game != nullptr) {
        runner.setGame(game->getDesktopHost(), [](const std::string& key) {
            return Bolo::GameContext::shared()->getValue(key);
        });
    }
    if (screen) {
        // Both functions hold `screen` by reference; the runner is declared after it and so is
        // gone first.
        runner.setScreenshotTaker(
            [&screen](const std::string& path, std::string& failure) {
                return screen->saveScreenshot(path, failure);
            },
            [&screen](bool draw) { screen->drawFrames(draw); });
    }
    if (const std::optional<ScriptFailure> failure = runner.run(script.commands)) {
        err << options.scriptFile << ":" << failure->line << ": " << failure->message << "\n";
        return 1;
    }
    return 0;
}
