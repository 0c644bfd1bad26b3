#pragma once

#include "engine/media/AudioBackend.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {
class AudioEngine;
}

namespace platform {

struct MixerLibrary;

// Sound through SDL_mixer (loaded when the backend first opens): effects on mixer channels, one
// music track. Names are found through the file utilities; WAV and Ogg Vorbis files play. SDL_mixer
// has no pitch control, so effects keep their own pitch; pan and gain apply.
//
// Effects that play out are reported to the engine by `poll()`, which the frame loop calls on
// the main thread (SDL_mixer's own end callback runs on the sound thread).
class SdlAudioBackend : public eng::AudioBackend {
public:
    // Null, with the reason, when no sound device opens. Needs SDL's audio subsystem started.
    static std::unique_ptr<SdlAudioBackend> open(eng::AudioEngine& engine, std::string& error);
    ~SdlAudioBackend() override;

    void startEffect(int id, const eng::AudioEffectRequest& request) override;
    void stopEffect(int id) override;
    void setEffectPaused(int id, bool paused) override;
    void setEffectsVolume(float volume) override;
    void startMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicPaused(bool paused) override;
    void setMusicVolume(float volume) override;
    void preload(const std::string& file) override;

    void poll();

    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    // The mixer channel an effect plays on, or -1.
    int channelOf(int id) const;

private:
    // What plays on one mixer channel; id 0 for nothing.
    struct Channel {
        int id = 0;
        float gain = 1.0f;
    };

    SdlAudioBackend(eng::AudioEngine& engine, const MixerLibrary& mix);
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    std::string resolve(const std::string& file);
    void applyVolume(int channel) const;
    int findChannel(int id) const;

    eng::AudioEngine& engine_;
    const MixerLibrary& mix_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> missing_;
    // By mixer channel: starting an effect allocates nothing.
    std::vector<Channel> channels_;
    // Effects that ended before they could be reported, and those being reported.
    std::vector<int> finished_;
    std::vector<int> reporting_;
    float effectsVolume_ = 1.0f;
};

}  // namespace platform
