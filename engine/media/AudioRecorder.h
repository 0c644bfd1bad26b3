#pragma once

#include "engine/media/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The headless sound device: plays nothing, writes every call down in order and keeps what
// a real device would be doing, for tests to read.
class AudioRecorder : public AudioBackend {
public:
    struct Effect {
        AudioEffectRequest request;
        bool paused = false;
    };

    void startEffect(int id, const AudioEffectRequest& request) override;
    void stopEffect(int id) override;
    void setEffectPaused(int id, bool paused) override;
    void setEffectsVolume(float volume) override;
    void startMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicPaused(bool paused) override;
    void setMusicVolume(float volume) override;
    void preload(const std::string& file) override;

    // One line per call, e.g. "startEffect 3 jump.ogg loop=0 pitch=1 pan=0 gain=1",
    // "stopEffect 3", "pauseMusic", "effectsVolume 0.5".
    const std::vector<std::string>& getCalls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Started, not stopped, paused or not; by id.
    const std::map<int, Effect>& getEffects() const { return effects_; }
    // Ids of the effects that sound now (started, neither stopped nor paused), ascending.
    std::vector<int> getSoundingEffectIds() const;
    const std::string& getMusicFile() const { return musicFile_; }  // empty when stopped
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getEffectsVolume() const { return effectsVolume_; }
    float getMusicVolume() const { return musicVolume_; }
    const std::set<std::string>& getPreloaded() const { return preloaded_; }

private:
    void record(const std::string& call) { calls_.push_back(call); }

    std::vector<std::string> calls_;
    std::map<int, Effect> effects_;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::set<std::string> preloaded_;
};

}  // namespace eng
