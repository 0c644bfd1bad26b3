#pragma once

#include <string>

namespace eng {

class AudioEngine;

struct AudioEffectRequest {
    std::string file;
    bool loop = false;
    float pitch = 1.0f;  // 0.5 to 2
    float pan = 0.0f;    // −1 left to 1 right
    float gain = 1.0f;   // 0 to 1, before the effects volume
};

// What the audio engine needs from a sound device. The engine keeps the state the game
// asks about and calls these only for real changes, with ids it hands out and values it
// has already clamped; a backend only makes sound. A new backend starts at full volume
// with nothing playing. A backend that learns that a non-looping effect ended tells the
// engine through `AudioEngine::effectFinished`, on the main thread.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void startEffect(int id, const AudioEffectRequest& request) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void setEffectPaused(int id, bool paused) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Replaces any track that plays.
    virtual void startMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicPaused(bool paused) = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Loads a sound ahead of its first use; loaded sounds stay loaded.
    virtual void preload(const std::string& file) = 0;

    // The engine that installs the backend, for a backend that reports finished effects
    // without being handed the engine otherwise.
    virtual void attach(AudioEngine& engine) { static_cast<void>(engine); }
};

}  // namespace eng
