#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/media/AudioRecorder.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "services/hosts/TestHost.h"

namespace Bolo {
class AppDelegate;
}  // namespace Bolo

namespace scenario {

// What the player's profile holds before the launch; unset values are not stored.
struct StoredProfile {
    // A player who has launched before: the intro is not shown again.
    bool returning = false;
    std::string selectedLanguage;
    std::optional<int> energyCount;
    std::optional<int> gemsCount;
    std::optional<int> bestScore;
    std::optional<int> tutorialState;
    bool kidsMode = false;
    // A returning player got the energy card on an earlier visit of the main screen, which
    // offers it until it is held.
    bool energyCardHeld = true;
    // The energy clock as the game last stored it: the seconds left to the next unit and the
    // moment they were counted (seconds since 1970).
    std::optional<std::int64_t> energyTimer;
    std::optional<std::int64_t> energyDatePoint;
};

// The game's eleven languages by code, for tests that go through each of them.
inline constexpr const char* kEveryLanguage[] = {"ko", "zh-Hans", "ja", "pt-br", "pt", "es",
                                                 "de", "it",      "fr", "ru",    "en"};

// `text` as a part of a test's name, which takes no '-'.
std::string testNamePart(std::string text);

struct LaunchSettings {
    eng::Size frame{1136.0f, 640.0f};
    std::string systemLanguage = "en";
    StoredProfile profile;
    // The local zone (a TZ value) and the simulated clock's start; unset keeps the harness's.
    std::optional<std::string> timeZone;
    std::optional<std::int64_t> clockStartSeconds;
};

// The game launched headless on the generated resources: the harness with the game's
// application, a profile written beforehand, a test host that offers nothing until the test
// scripts it, recorded sound and captured log lines.
class ShellScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the profile, launches and runs the first frame (the splash enters).
    void launch(const LaunchSettings& settings = {});
    // A returning player, past the splash on the main screen.
    void launchToMainScreen(LaunchSettings settings = {});
    // Ends the game as closing it would (without going to the background first) and starts
    // it again, as a new process, on the same writable directory: the profile and every other
    // file written so far stay. Stops on the main screen. With `closedSeconds` the new process
    // starts that long after the old one ended; without, its clock starts where the first
    // launch's did.
    void relaunchToMainScreen(std::optional<std::int64_t> closedSeconds = std::nullopt);

    eng::testing::Harness& harness() { return *harness_; }
    Bolo::AppDelegate& app();
    void step(int frames = 1) { harness_->step(frames); }
    void advance(double seconds) { harness_->advance(seconds); }
    // Steps until no scene change runs.
    void finishTransition();

    // The screen layer of class T in the running scene (direct child), or null.
    template <class T>
    T* screen() const;
    eng::Scene* runningScene() const { return harness_->runningScene(); }

    // The effect files started since the last `clearSounds`, in order.
    std::vector<std::string> effectsPlayed() const;
    void clearSounds() { audio_->clearCalls(); }
    eng::AudioRecorder& audio() { return *audio_; }
    LL::TestHost& host() { return host_; }

    // "name" or "name key=value ..." per analytics event the host heard, in order.
    std::vector<std::string> analyticsEvents() const;

    // Captured log lines that contain `text`.
    std::vector<std::string> logLinesWith(const std::string& text) const;
    void clearLog() { logLines_.clear(); }

private:
    void writeProfile(const StoredProfile& profile);
    void makeHarness(const LaunchSettings& settings);

    LaunchSettings settings_;

    // Outlives the harness: the application's teardown still reaches it.
    LL::TestHost host_;
    LL::Host* previousHost_ = nullptr;
    std::unique_ptr<eng::testing::Harness> harness_;
    eng::AudioRecorder* audio_ = nullptr;
    std::vector<std::string> logLines_;
    eng::LogHook previousLogHook_;
};

template <class T>
T* ShellScenario::screen() const {
    eng::Scene* scene = runningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child.get())) {
            return typed;
        }
    }
    return nullptr;
}

}  // namespace scenario
