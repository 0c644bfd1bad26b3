#pragma once

#include "engine/media/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The headless sound device: plays nothing, writes every call down in order and keeps what
// a real device would be doing, for tests to read. Like a device it has a fixed number of
// voices for effects that play once: starting one more ends the oldest of them, reported to
// the engine as played out, so a long run keeps a bounded table. Looping effects sound until
// stopped. The log keeps the latest calls. Neither allocates once they have reached their
// size, unless a call's line is longer than any before.
class AudioRecorder : public AudioBackend {
public:
    static constexpr std::size_t kVoices = 32;
    static constexpr std::size_t kCallsKept = 1024;

    struct Effect {
        AudioEffectRequest request;
        bool paused = false;
    };

    AudioRecorder();

    void startEffect(int id, const AudioEffectRequest& request) override;
    void stopEffect(int id) override;
    void setEffectPaused(int id, bool paused) override;
    void setEffectsVolume(float volume) override;
    void startMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicPaused(bool paused) override;
    void setMusicVolume(float volume) override;
    void preload(const std::string& file) override;
    void attach(AudioEngine& engine) override { engine_ = &engine; }

    // One line per call, oldest first, at most the latest `kCallsKept`, e.g.
    // "startEffect 3 jump.ogg loop=0 pitch=1 pan=0 gain=1", "stopEffect 3", "pauseMusic",
    // "effectsVolume 0.5".
    std::vector<std::string> getCalls() const;
    void clearCalls();

    // Started, neither stopped nor played out, paused or not; by id.
    std::map<int, Effect> getEffects() const;
    std::size_t getEffectCount() const;
    // Ids of the effects that sound now (started, neither stopped nor paused), ascending.
    std::vector<int> getSoundingEffectIds() const;
    const std::string& getMusicFile() const { return musicFile_; }  // empty when stopped
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getEffectsVolume() const { return effectsVolume_; }
    float getMusicVolume() const { return musicVolume_; }
    const std::set<std::string>& getPreloaded() const { return preloaded_; }

private:
    struct Voice {
        int id = 0;
        bool live = false;
        std::uint64_t started = 0;  // the order of starts, to find the oldest
        Effect effect;
    };

    // The log's next line, emptied, replacing the oldest once the log is full.
    std::string& newLine();
    Voice* findVoice(int id);
    Voice& freeVoice();
    void endOldestOnceVoice();

    std::vector<std::string> calls_;  // a ring of `kCallsKept` lines
    std::size_t firstCall_ = 0;
    std::size_t callCount_ = 0;
    std::vector<Voice> voices_;
    std::uint64_t starts_ = 0;
    AudioEngine* engine_ = nullptr;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::set<std::string> preloaded_;
};

}  // namespace eng
