/*
 * Plays generated WAV files through an AudioEngine with an SdlAudioBackend behind it, and compares
 * the state the engine reports with the channel the backend holds. The fixture writes a short and
 * a long sound into a temporary directory and makes that the resource root, so tests name sounds
 * by bare file name. The end of an effect reaches the engine through the backend's poll(), which
 * is why tests poll before they read a state that should have changed.
 */
#include "engine/files/FileUtils.h"
#include "engine/media/AudioEngine.h"
#include "platform/SdlAudioBackend.h"
#include "platform/SdlContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a quiet tone.
void writeWav(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // The fraction is cut off: 0.05 s gives 1102 samples, thus 2204 data bytes and a RIFF size of
    // 2240.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make the 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A square wave, 25 samples high and 25 low, so 22050 / 50 = 441 Hz; the cast keeps the
        // two's complement bits of -800.
        u16(static_cast<std::uint16_t>((i / 25) % 2 == 0 ? 800 : -800));
    }
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        context = SdlContext::start(SdlContext::AUDIO, false, error);
        ASSERT_NE(context, nullptr) << error;
        auto opened = SdlAudioBackend::open(audio, error);
        ASSERT_NE(opened, nullptr) << error;
        // Kept before ownership moves to the engine; it is valid until TearDown takes the backend
        // away.
        backend = opened.get();
        audio.setBackend(std::move(opened));
        // The process id keeps test processes running at the same time out of each other's files.
        directory = fs::temp_directory_path() / ("bolo-audio-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        eng::FileUtils::getInstance().setResourceRoot(directory.string());
        writeWav(directory / "short.wav", 0.05);
        writeWav(directory / "long.wav", 5.0);
    }

    void TearDown() override {
        // The backend is taken from the engine while the SDL context it was opened under still
        // exists.
        audio.setBackend(nullptr);
        context.reset();
        eng::FileUtils::destroyInstance();
        std::error_code ignored;
        // With an error code the removal does not throw, so a leftover file cannot fail a test.
        fs::remove_all(directory, ignored);
    }

    // Polls as the frame loop would until `done`, for at most a few seconds of real time.
    bool pollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            // Polling comes before the check, so `done` sees what this round reported; running out
            // of time returns false.
            backend->poll();
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<SdlContext> context;
    eng::AudioEngine audio;
    SdlAudioBackend* backend = nullptr;
    fs::path directory;
};

TEST_F(SdlAudioBackendTest, EffectsThatPlayOutAreReportedToTheEngine) {
    const int id = audio.playEffect("short.wav");
    EXPECT_GE(backend->channelOf(id), 0);
    EXPECT_TRUE(pollUntil([&] { return audio.getEffectState(id) == eng::AudioState::Stopped; }));
    // The engine still answers for the id after the end, while the backend no longer has a channel
    // for it.
    EXPECT_EQ(backend->channelOf(id), -1);
}

TEST_F(SdlAudioBackendTest, LoopsPlayUntilStoppedAndPauseKeepsThem) {
    const int loop = audio.playEffect("short.wav", true);
    const int once = audio.playEffect("short.wav");
    // The one-shot serves as the clock: it plays the same file and started later, so once it has
    // ended a loop that did not repeat would have ended too.
    ASSERT_TRUE(pollUntil([&] { return audio.getEffectState(once) == eng::AudioState::Stopped; }));
    EXPECT_EQ(audio.getEffectState(loop), eng::AudioState::Playing);
    audio.pauseEffect(loop);
    backend->poll();
    EXPECT_EQ(audio.getEffectState(loop), eng::AudioState::Paused);
    audio.stopEffect(loop);
    EXPECT_EQ(backend->channelOf(loop), -1);
}

// With no file to play, a one-shot is over at the next poll, while a loop has no natural end and
// counts as playing until it is stopped.
TEST_F(SdlAudioBackendTest, MissingSoundsEndAtOnceUnlessTheyLoop) {
    const int once = audio.playEffect("nowhere.wav");
    const int loop = audio.playEffect("nowhere.wav", true);
    backend->poll();
    EXPECT_EQ(audio.getEffectState(once), eng::AudioState::Stopped);
    EXPECT_EQ(audio.getEffectState(loop), eng::AudioState::Playing);
}

TEST_F(SdlAudioBackendTest, MusicPausesAndResumes) {
    // Five seconds of sound, so the music cannot run out between the checks.
    audio.playBackgroundMusic("long.wav");
    EXPECT_TRUE(backend->isMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(backend->isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(backend->isMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(backend->isMusicPlaying());
}

}  // namespace
}  // namespace platform
