/*
 * Tests the audio engine without sound by giving it a backend that passes every call to an
 * AudioRecorder, which keeps the calls as text. Each test drives the engine and then compares two
 * views: the state the engine reports and the calls or voices the recorder holds. This shows both
 * that a change reaches the device and that a pointless request does not. Many tests clear the
 * recorded calls midway, so that a later check covers only the steps after it.
 */
#include "engine/media/AudioEngine.h"

#include "engine/media/AudioRecorder.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using eng::AudioEngine;
using eng::AudioRecorder;
using eng::AudioState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lets a test keep the recorder it reads after the engine has let go of its backend.
class ForwardingBackend : public eng::AudioBackend {
public:
    // Keeps a plain reference and owns nothing, so the recorder must outlive every call made
    // through this backend.
    explicit ForwardingBackend(AudioRecorder& target) : target_(target) {}
    void startEffect(int id, const eng::AudioEffectRequest& request) override {
        target_.startEffect(id, request);
    }
    void stopEffect(int id) override { target_.stopEffect(id); }
    void setEffectPaused(int id, bool paused) override { target_.setEffectPaused(id, paused); }
    void setEffectsVolume(float volume) override { target_.setEffectsVolume(volume); }
    void startMusic(const std::string& file, bool loop) override { target_.startMusic(file, loop); }
    void stopMusic() override { target_.stopMusic(); }
    void setMusicPaused(bool paused) override { target_.setMusicPaused(paused); }
    void setMusicVolume(float volume) override { target_.setMusicVolume(volume); }
    void preload(const std::string& file) override { target_.preload(file); }
    // Hands the engine to the recorder as well; the long-run test needs effects ended by the
    // recorder to leave the engine's table too.
    void attach(AudioEngine& engine) override { target_.attach(engine); }

private:
    AudioRecorder& target_;
};

class AudioEngineTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and the backend's reference stays
    // valid throughout the engine's destruction.
    AudioRecorder device;
    AudioEngine audio{std::make_unique<ForwardingBackend>(device)};
    eng::test::WarningCapture warnings;
};

TEST_F(AudioEngineTest, EffectsGetIdsFromOneUpwardAndClampedParameters) {
    EXPECT_EQ(audio.playEffect("pop.ogg"), 1);
    // The arguments after the loop flag are pitch, pan and gain. Here 0.1 is raised to 0.5, -4
    // becomes -1 and 2 becomes 1. In the next call a pitch that is not a number turns into 1.
    EXPECT_EQ(audio.playEffect("wind.ogg", true, 0.1f, -4.0f, 2.0f), 2);
    EXPECT_EQ(audio.playEffect("missing.ogg", false, std::numeric_limits<float>::quiet_NaN(), 0.25f,
                               0.5f),
              3);
    EXPECT_THAT(device.getCalls(),
                ElementsAre("startEffect 1 pop.ogg loop=0 pitch=1 pan=0 gain=1",
                            "startEffect 2 wind.ogg loop=1 pitch=0.5 pan=-1 gain=1",
                            "startEffect 3 missing.ogg loop=0 pitch=1 pan=0.25 gain=0.5"));
    EXPECT_THAT(device.getSoundingEffectIds(), ElementsAre(1, 2, 3));
    EXPECT_THAT(audio.getActiveEffectIds(), ElementsAre(1, 2, 3));
    EXPECT_EQ(audio.getEffectState(2), AudioState::Playing);
}

TEST_F(AudioEngineTest, StoppingSilencesAtOnceAndIdsAreNeverReused) {
    const int a = audio.playEffect("a.ogg");
    const int b = audio.playEffect("b.ogg", true);
    const int c = audio.playEffect("c.ogg");
    audio.stopEffect(b);
    // The state changes within the stopEffect call itself, without waiting for a report from the
    // device.
    EXPECT_EQ(audio.getEffectState(b), AudioState::Stopped);
    EXPECT_THAT(device.getSoundingEffectIds(), ElementsAre(a, c));

    device.clearCalls();
    audio.stopEffect(b);   // already stopped
    audio.stopEffect(0);   // what a muted game hands back
    audio.stopEffect(42);  // never played
    EXPECT_THAT(device.getCalls(), IsEmpty());

    audio.stopAllEffects();
    // Only 1 and 3 are stopped, since 2 had already left the table.
    EXPECT_THAT(device.getCalls(), ElementsAre("stopEffect 1", "stopEffect 3"));
    EXPECT_THAT(device.getEffects(), IsEmpty());
    EXPECT_THAT(audio.getActiveEffectIds(), IsEmpty());
    // Nothing is active any more, yet the count goes on, so an old id kept by a caller can never
    // refer to a newer effect.
    EXPECT_EQ(audio.playEffect("d.ogg"), 4);
}

TEST_F(AudioEngineTest, PausingEffectsOneByOneOrAll) {
    const int a = audio.playEffect("a.ogg", true);
    const int b = audio.playEffect("b.ogg", true);
    audio.pauseEffect(a);
    EXPECT_EQ(audio.getEffectState(a), AudioState::Paused);
    EXPECT_THAT(device.getSoundingEffectIds(), ElementsAre(b));

    // The first effect is already paused, so this sends only the pause for the second, as the list
    // of calls below confirms.
    audio.pauseAllEffects();
    EXPECT_THAT(device.getSoundingEffectIds(), IsEmpty());
    // Resumes the first effect as well, although it had been paused on its own: the engine does
    // not remember how a pause came about.
    audio.resumeAllEffects();
    EXPECT_THAT(device.getSoundingEffectIds(), ElementsAre(a, b));
    // Each change reaches the device once; repeated requests change nothing.
    EXPECT_THAT(device.getCalls(),
                ElementsAre("startEffect 1 a.ogg loop=1 pitch=1 pan=0 gain=1",
                            "startEffect 2 b.ogg loop=1 pitch=1 pan=0 gain=1", "pauseEffect 1",
                            "pauseEffect 2", "resumeEffect 1", "resumeEffect 2"));

    audio.stopEffect(a);
    device.clearCalls();
    // A stopped effect cannot be brought back by its id, and trying does not reach the device.
    audio.resumeEffect(a);
    audio.pauseEffect(a);
    EXPECT_THAT(device.getCalls(), IsEmpty());
}

TEST_F(AudioEngineTest, AnEffectThatPlayedOutIsNoLongerActive) {
    const int a = audio.playEffect("a.ogg");
    // Plays the part of a device reporting that a sound has ended, so the engine has nothing left
    // to stop and sends no stopEffect.
    audio.effectFinished(a);
    EXPECT_EQ(audio.getEffectState(a), AudioState::Stopped);
    device.clearCalls();
    audio.stopAllEffects();
    EXPECT_THAT(device.getCalls(), IsEmpty());
    EXPECT_EQ(audio.playEffect("b.ogg"), a + 1);
}

// Headless, effects never play out on their own; the recorder's voices end the oldest one-shot
// effects instead, so a long run keeps the engine's and the recorder's tables and the log at
// a fixed size, and looping effects are left alone.
TEST_F(AudioEngineTest, ALongRunOfEffectsKeepsTheTablesBounded) {
    // Takes id 1, so the 10000 one-shot effects get ids 2 to 10001.
    const int loop = audio.playEffect("wind.ogg", true);
    const int runs = 10000;
    int last = 0;
    for (int i = 0; i < runs; ++i) {
        last = audio.playEffect(i % 2 == 0 ? "universal_ribbit_1.ogg" : "pop.ogg");
    }
    EXPECT_EQ(last, runs + 1) << "ids still grow";
    // One entry per voice for the one-shot effects, plus the looping one, which is not ended to
    // make room.
    EXPECT_EQ(audio.getActiveEffectIds().size(), AudioRecorder::kVoices + 1);
    EXPECT_EQ(device.getEffectCount(), AudioRecorder::kVoices + 1);
    EXPECT_EQ(audio.getEffectState(loop), AudioState::Playing);
    // The surviving one-shot effects are the newest kVoices ids. If there were 4 voices, for
    // example, they would be 9998 to 10001, and 9997 would be the last one ended.
    const int oldestKept = last - static_cast<int>(AudioRecorder::kVoices) + 1;
    EXPECT_EQ(audio.getEffectState(oldestKept - 1), AudioState::Stopped);
    EXPECT_EQ(audio.getEffectState(oldestKept), AudioState::Playing);
    EXPECT_THAT(device.getSoundingEffectIds(), ::testing::Contains(loop));

    const std::vector<std::string> calls = device.getCalls();
    ASSERT_EQ(calls.size(), AudioRecorder::kCallsKept);
    // The last round has i = 9999, which is odd and so picks pop.ogg.
    EXPECT_EQ(calls.back(), "startEffect 10001 pop.ogg loop=0 pitch=1 pan=0 gain=1");
    // Holds only if every call kept is a start, one for each id, so effects ended by the recorder
    // must not add calls of their own.
    const int firstKept = last - static_cast<int>(AudioRecorder::kCallsKept) + 1;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The space after the number keeps one id from matching a longer one that begins
    // with the same digits.
    EXPECT_EQ(calls.front().rfind("startEffect " + std::to_string(firstKept) + " ", 0), 0u)
        << calls.front();

    // What is left still stops and pauses as before.
    audio.pauseAllEffects();
    EXPECT_THAT(device.getSoundingEffectIds(), IsEmpty());
    audio.stopAllEffects();
    EXPECT_EQ(device.getEffectCount(), 0u);
    device.clearCalls();
    EXPECT_THAT(device.getCalls(), IsEmpty());
}

TEST_F(AudioEngineTest, VolumesAreClampedAndReachTheDevice) {
    // Pairs the volume passed in with the one that both the engine and the device must then
    // report.
    const struct {
        float given;
        float kept;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        audio.setEffectsVolume(c.given);
        audio.setBackgroundMusicVolume(c.given);
        // Exact comparison is sound here, because 0, 0.5 and 1 have exact float forms.
        EXPECT_EQ(audio.getEffectsVolume(), c.kept);
        EXPECT_EQ(device.getEffectsVolume(), c.kept);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.kept);
        EXPECT_EQ(device.getMusicVolume(), c.kept);
    }
    audio.setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    // NaN equals nothing, itself included, so this check would fail if the value were stored as
    // given.
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysOneTrackAtATime) {
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioState::Stopped);
    // With no track started, pausing, resuming and stopping are ignored and never reach the
    // device.
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_THAT(device.getCalls(), IsEmpty());

    audio.playBackgroundMusic("music_menu.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioState::Paused);
    EXPECT_TRUE(device.isMusicPaused());
    audio.resumeBackgroundMusic();
    // The first track is still playing. The calls listed below hold no stopMusic between the two
    // starts, so startMusic alone has to replace the current track.
    audio.playBackgroundMusic("music_gameplay.ogg", false);
    EXPECT_EQ(audio.getBackgroundMusicFile(), "music_gameplay.ogg");
    EXPECT_EQ(device.getMusicFile(), "music_gameplay.ogg");
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioState::Stopped);
    // Stopping also forgets the file name, in the engine and in the recorder.
    EXPECT_EQ(audio.getBackgroundMusicFile(), "");
    EXPECT_EQ(device.getMusicFile(), "");

    EXPECT_THAT(device.getCalls(),
                ElementsAre("startMusic music_menu.ogg loop=1", "pauseMusic", "resumeMusic",
                            "startMusic music_gameplay.ogg loop=0", "stopMusic"));
}

TEST_F(AudioEngineTest, NamelessSoundsAreRefusedWithAWarning) {
    // Ids begin at 1, so 0 can mean that nothing was started, and stopEffect ignores it if the
    // caller passes it on.
    EXPECT_EQ(audio.playEffect(""), 0);
    audio.playBackgroundMusic("");
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioState::Stopped);
    EXPECT_THAT(device.getCalls(), IsEmpty());
    EXPECT_EQ(warnings.lines().size(), 2u);
    // The refused effect used up no id, so the first real one still gets 1.
    EXPECT_EQ(audio.playEffect("a.ogg"), 1);
}

TEST_F(AudioEngineTest, PreloadingIsDoneOncePerFile) {
    audio.preload("a.ogg");
    audio.preload("a.ogg");
    audio.preload("b.ogg");
    // The engine keeps the list of preloaded names itself, which is how the second request for
    // a.ogg is stopped before it reaches the device.
    EXPECT_TRUE(audio.isPreloaded("a.ogg"));
    EXPECT_FALSE(audio.isPreloaded("c.ogg"));
    EXPECT_THAT(device.getCalls(), ElementsAre("preload a.ogg", "preload b.ogg"));
}

TEST_F(AudioEngineTest, ANewBackendTakesOverTheSettingsAndTheOldOneFallsSilent) {
    audio.playEffect("a.ogg", true);
    audio.playEffect("b.ogg");
    audio.playBackgroundMusic("music_menu.ogg");
    audio.setEffectsVolume(0.0f);
    audio.preload("c.ogg");
    device.clearCalls();

    AudioRecorder next;
    audio.setBackend(std::make_unique<ForwardingBackend>(next));
    // The old backend is told to stop each active effect in order of id and then the music, so
    // nothing goes on playing where the engine can no longer control it.
    EXPECT_THAT(device.getCalls(), ElementsAre("stopEffect 1", "stopEffect 2", "stopMusic"));
    // Volumes and preloaded files carry over, including the music volume, which was never changed
    // from 1. Sounds do not: no effect or track is started again.
    EXPECT_THAT(next.getCalls(), ElementsAre("effectsVolume 0", "musicVolume 1", "preload c.ogg"));
    EXPECT_THAT(audio.getActiveEffectIds(), IsEmpty());
    EXPECT_EQ(audio.getBackgroundMusicState(), AudioState::Stopped);
    // The count of ids belongs to the engine and not to the backend, so it continues after the two
    // effects played earlier.
    EXPECT_EQ(audio.playEffect("d.ogg"), 3);
    EXPECT_THAT(next.getSoundingEffectIds(), ElementsAre(3));
}

TEST(AudioEngineSharedTest, RecordsHeadlessByDefault) {
    // A dynamic_cast on a pointer gives null for any other type, so a value that is not null shows
    // that the shared engine's backend is the recorder itself.
    EXPECT_NE(dynamic_cast<AudioRecorder*>(&AudioEngine::shared().getBackend()), nullptr);
}

}  // namespace
