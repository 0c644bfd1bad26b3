#pragma once

#include "engine/media/AudioBackend.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

enum class AudioState { Stopped, Playing, Paused };

// Sound effects and one background-music track. The engine hands out effect ids and keeps
// the state the game asks about; the backend makes the sound (the headless recorder by
// default). Without a real device an effect plays until it is stopped, or until a backend
// reports its end through `effectFinished`. File names are passed to the backend as given.
class AudioEngine {
public:
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine's one audio engine, with the recorder until a platform installs its own.
    static AudioEngine& shared();

    // Silences the old backend, forgets its effects and track, and brings the new one to the
    // current volumes and preloaded sounds. A null backend installs a fresh recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() const { return *backend_; }

    // Answers the new effect's id: unique, from 1 upward. Missing files still get one (only
    // the device knows); an empty name gets 0 and a warning. Pitch is clamped to [0.5, 2],
    // pan to [−1, 1], gain to [0, 1]; a value that is not a number takes its default.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    // Unknown, finished and stopped ids are ignored.
    void stopEffect(int id);
    void stopAllEffects();
    void pauseEffect(int id);
    void resumeEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    AudioState getEffectState(int id) const;
    // Effects started and not yet stopped or finished, paused or not, ascending.
    std::vector<int> getActiveEffectIds() const;
    // Clamped to [0, 1]; a value that is not a number is ignored.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Called by a backend, on the main thread, when a non-looping effect has played out.
    void effectFinished(int id);

    // Starts the track from its beginning, replacing whatever track plays or is paused.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Keeps the track's data loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicState_ == AudioState::Playing; }
    AudioState getBackgroundMusicState() const { return musicState_; }
    // The track that plays or is paused; empty when stopped.
    const std::string& getBackgroundMusicFile() const { return musicFile_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preload(const std::string& file);
    bool isPreloaded(const std::string& file) const { return preloaded_.count(file) != 0; }

private:
    struct Effect {
        int id = 0;
        bool paused = false;
    };
    using Effects = std::vector<Effect>;

    int nextEffectId();
    // The first effect whose id is not below `id`.
    Effects::iterator firstEffectFrom(int id);
    Effects::iterator findEffect(int id);
    Effects::const_iterator findEffect(int id) const;

    std::unique_ptr<AudioBackend> backend_;
    // By ascending id, with room for a device's worth of effects: starting one allocates
    // nothing.
    Effects effects_;
    // Reused for every start, so a file name that fitted before is copied without allocating.
    AudioEffectRequest request_;
    int lastEffectId_ = 0;
    float effectsVolume_ = 1.0f;
    std::string musicFile_;
    bool musicLoop_ = false;
    AudioState musicState_ = AudioState::Stopped;
    float musicVolume_ = 1.0f;
    std::set<std::string> preloaded_;
};

}  // namespace eng
