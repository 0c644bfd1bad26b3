/*
 * Runs the game headless for a test and reads back what it did. SetUp installs the test host, the
 * audio recorder and the log hook before a harness exists; a launch then builds the harness,
 * stores a profile and starts the application, and a relaunch repeats this with the files of the
 * previous run. The query methods turn the recorded calls and lines into strings that a test can
 * compare.
 */
#include "ShellScenario.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <variant>

#include "engine/base/Director.h"
#include "engine/media/AudioEngine.h"
#include "flow/MainScreen.h"
#include "foundation/ProfileManager.h"
#include "services/CrossPromoManager.h"
#include "services/FyberManager.h"
#include "shell/AppDelegate.h"

namespace scenario {

namespace {

// The energy card the main screen gives: type 100 at the top level.
constexpr int kEnergyCardType = 100;
constexpr int kEnergyCardLevel = 5;

}  // namespace

void ShellScenario::SetUp() {
    previousHost_ = LL::Host::setCurrent(&host_);
    auto recorder = std::make_unique<eng::AudioRecorder>();
    audio_ = recorder.get();
    // The engine takes ownership of the recorder, so `audio_` is a borrowed pointer that is valid
    // only until TearDown replaces the backend.
    eng::AudioEngine::shared().setBackend(std::move(recorder));
    previousLogHook_ = eng::setLogHook(
        [this](eng::LogLevel, const std::string& line) { logLines_.push_back(line); });
}

void ShellScenario::TearDown() {
    // The harness goes first, while the host, sound backend and log hook that its application ran
    // with are still installed.
    harness_.reset();
    // Start-up makes these, and teardown leaves them to the end of the process.
    LL::CrossPromoManager::destroy();
    LL::FyberManager::destroy();
    // The hook installed in SetUp captures `this`, so it must be gone before the fixture is
    // destroyed.
    eng::setLogHook(previousLogHook_);
    eng::AudioEngine::shared().setBackend(nullptr);
    host_.joinHostThreads();
    host_.clearCalls();
    LL::Host::setCurrent(previousHost_);
}

std::string testNamePart(std::string text) {
    for (char& c : text) {
        // Turns "zh-Hans" into "zh_Hans"; other characters stay as they are.
        if (c == '-') {
            c = '_';
        }
    }
    return text;
}

void ShellScenario::makeHarness(const LaunchSettings& settings) {
    settings_ = settings;
    // A launch of its own: the main screens of earlier launches in this process do not count.
    Bolo::MainScreen::mainScreenEnteredCounter = -1;
    eng::testing::HarnessOptions options;
    options.frameSize = settings.frame;
    options.resourceRoot = BOLO_RESOURCES_DIR;
    options.languageCode = settings.systemLanguage;
    options.seed = 7;
    options.timeZone = settings.timeZone;
    if (settings.clockStartSeconds) {
        options.clockStartSeconds = *settings.clockStartSeconds;
    }
    harness_ =
        std::make_unique<eng::testing::Harness>(std::make_unique<Bolo::AppDelegate>(), options);
}

void ShellScenario::launch(const LaunchSettings& settings) {
    makeHarness(settings);
    // The profile is stored after the harness is built and before it launches, so the application
    // finds the values at start-up.
    writeProfile(settings.profile);
    ASSERT_TRUE(harness_->launch());
    step();
}

void ShellScenario::relaunchToMainScreen(std::optional<std::int64_t> closedSeconds) {
    ASSERT_NE(harness_, nullptr) << "relaunching needs a game that was launched";
    if (closedSeconds) {
        // Must be read before the old harness is destroyed. A game that ended at 1000 and stayed
        // closed for 3600 seconds starts again at 4600.
        settings_.clockStartSeconds = harness_->clock().nowSeconds() + *closedSeconds;
    }
    // The files as the closed game leaves them, by their path inside the directory.
    std::map<std::filesystem::path, std::string> files;
    // The files are held in memory under relative paths, because the new harness has a writable
    // path of its own. Empty directories are not carried over.
    const std::filesystem::path before = harness_->writablePath();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(before)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[std::filesystem::relative(entry.path(), before)] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    harness_.reset();
    host_.joinHostThreads();
    host_.clearCalls();

    // No profile is written this time: the copied files already hold what the closed game stored.
    makeHarness(settings_);
    const std::filesystem::path after = harness_->writablePath();
    for (const auto& [path, bytes] : files) {
        // An output stream does not create missing directories.
        std::filesystem::create_directories((after / path).parent_path());
        std::ofstream(after / path, std::ios::binary) << bytes;
    }
    ASSERT_TRUE(harness_->launch());
    step();
    advance(1.1);
}

void ShellScenario::launchToMainScreen(LaunchSettings settings) {
    settings.profile.returning = true;
    launch(settings);
    advance(1.1);
}

void ShellScenario::writeProfile(const StoredProfile& profile) {
    LL::ProfileManager store(false, nullptr);
    if (profile.returning) {
        store.setValue(false, "FirstGameLaunch");
        if (profile.energyCardHeld) {
            // A list of cards, each a pair of type and level, here just [100, 5].
            store.setValue(eng::ValueVector{eng::Value(eng::ValueVector{
                               eng::Value(kEnergyCardType), eng::Value(kEnergyCardLevel)})},
                           "CollectedExtraCards");
        }
    }
    if (!profile.selectedLanguage.empty()) {
        store.setValue(profile.selectedLanguage, "SelectedLanguage");
    }
    if (profile.energyCount) {
        store.setValue(*profile.energyCount, "EnergyCount");
    }
    if (profile.gemsCount) {
        store.setValue(*profile.gemsCount, "GemsCount");
    }
    if (profile.bestScore) {
        store.setValue(*profile.bestScore, "BestScore");
    }
    if (profile.tutorialState) {
        store.setValue(*profile.tutorialState, "TutorialState");
    }
    // When kids mode is off the key is left out, not stored as false.
    if (profile.kidsMode) {
        store.setValue(true, "KidsMode");
    }
    if (profile.energyTimer) {
        // Both energy clock values are stored as decimal text, unlike the counts above.
        store.setValue(std::to_string(*profile.energyTimer), "EnergyTimer");
    }
    if (profile.energyDatePoint) {
        store.setValue(std::to_string(*profile.energyDatePoint), "EnergyDatePoint");
    }
    store.flush();
}

Bolo::AppDelegate& ShellScenario::app() {
    return *dynamic_cast<Bolo::AppDelegate*>(harness_->application());
}

void ShellScenario::finishTransition() {
    // Gives up silently after 600 frames; a test that depends on the scene change should check its
    // result.
    for (int frame = 0; frame < 600 && harness_->director().isInTransition(); ++frame) {
        step();
    }
}

std::vector<std::string> ShellScenario::effectsPlayed() const {
    std::vector<std::string> files;
    for (const std::string& call : audio_->getCalls()) {
        // "startEffect <id> <file> loop=..."
        if (call.rfind("startEffect ", 0) != 0) {
            continue;
        }
        // The prefix is 12 characters long, so the search starts at the id. In "startEffect 7
        // tap.mp3 loop=0" the space after the id is at 13, the file starts at 14 and the next
        // space at 21 ends it, which gives "tap.mp3".
        const std::size_t fileStart = call.find(' ', 12) + 1;
        files.push_back(call.substr(fileStart, call.find(' ', fileStart) - fileStart));
    }
    return files;
}

std::vector<std::string> ShellScenario::analyticsEvents() const {
    std::vector<std::string> events;
    for (const LL::TestHost::Call& call : host_.callsTo("logEvent")) {
        std::string line = std::get<std::string>(call.arguments.at(0));
        if (call.arguments.size() > 1) {
            // The map is walked in key order, so the line does not depend on the order in which
            // the game added the parameters.
            for (const auto& [key, value] :
                 std::get<std::map<std::string, std::string>>(call.arguments.at(1))) {
                line += " " + key + "=" + value;
            }
        }
        events.push_back(line);
    }
    return events;
}

std::vector<std::string> ShellScenario::logLinesWith(const std::string& text) const {
    std::vector<std::string> lines;
    for (const std::string& line : logLines_) {
        if (line.find(text) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace scenario
