#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ServiceMocks.h"
#include "engine/base/ManualClock.h"
#include "engine/base/Value.h"
#include "engine/media/AudioRecorder.h"
#include "state/GameContext.h"

namespace eng {
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}
}  // namespace eng

namespace game_test {

// A fresh game for each test: a temporary writable directory for the profile, a temporary
// resource root for the catalogues the test writes, a wall clock that moves only when told,
// recording audio, English texts, and mocks in place of the platform services.
class GameStateTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kStartSeconds = 1'700'000'000;

    void SetUp() override;
    void TearDown() override;

    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }
    // Drops the context as a restart of the process would; the next `context()` reads the
    // profile from disk again.
    void restart();

    // Writes a catalogue into the resource root.
    void writeData(const std::string& name, const eng::Value& root);
    // The value of a key in the profile file on disk, none when absent.
    eng::Value storedOnDisk(const std::string& key);
    // Sets the English texts the test needs.
    void useTexts(const eng::ValueMap& texts);
    // Registers a test level for each name.
    void addLevels(const std::vector<std::string>& names);
    // Runs the scheduler for whole seconds, one tick per second.
    void tickSeconds(int seconds);

    eng::AudioRecorder& audio();

    std::filesystem::path writable_;
    std::filesystem::path resources_;
    eng::ManualClock clock_{kStartSeconds};
    testing::NiceMock<MockGameCenterManager>* gameCenter_ = nullptr;
    testing::NiceMock<MockFlurryManager>* analytics_ = nullptr;
    testing::NiceMock<MockLocalNotificationsManager>* notifications_ = nullptr;
    testing::NiceMock<MockParseManager>* backend_ = nullptr;
};

// Builders for the values tests put into catalogues and profiles.
eng::Value list(std::initializer_list<eng::Value> elements);
eng::Value dict(std::initializer_list<std::pair<const std::string, eng::Value>> members);

}  // namespace game_test
