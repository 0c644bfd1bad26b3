#include "engine/media/AudioEngine.h"

#include "engine/media/AudioRecorder.h"
#include "engine/media/MediaWarning.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {

float clampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

std::unique_ptr<AudioBackend> orRecorder(std::unique_ptr<AudioBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<AudioRecorder>();
}

}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend)
    : backend_(orRecorder(std::move(backend))) {}

AudioEngine::~AudioEngine() = default;

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    stopAllEffects();
    stopBackgroundMusic();
    backend_ = orRecorder(std::move(backend));
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
    for (const std::string& file : preloaded_) {
        backend_->preload(file);
    }
}

int AudioEngine::nextEffectId() {
    // Ids run for ever in practice; after INT_MAX they start again at 1, skipping live ones.
    do {
        lastEffectId_ = lastEffectId_ == INT_MAX ? 1 : lastEffectId_ + 1;
    } while (effects_.count(lastEffectId_) != 0);
    return lastEffectId_;
}

int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                            float gain) {
    if (file.empty()) {
        mediaWarning("audio: an effect without a file name was not played");
        return 0;
    }
    AudioEffectRequest request;
    request.file = file;
    request.loop = loop;
    request.pitch = clampOr(pitch, 0.5f, 2.0f, 1.0f);
    request.pan = clampOr(pan, -1.0f, 1.0f, 0.0f);
    request.gain = clampOr(gain, 0.0f, 1.0f, 1.0f);
    const int id = nextEffectId();
    effects_[id] = Effect{false};
    backend_->startEffect(id, request);
    return id;
}

void AudioEngine::stopEffect(int id) {
    if (effects_.erase(id) != 0) {
        backend_->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    // Detached first: a backend that reports a finish while stopping must not disturb this.
    const std::map<int, Effect> stopping = std::move(effects_);
    effects_.clear();
    for (const auto& entry : stopping) {
        backend_->stopEffect(entry.first);
    }
}

void AudioEngine::pauseEffect(int id) {
    const auto found = effects_.find(id);
    if (found != effects_.end() && !found->second.paused) {
        found->second.paused = true;
        backend_->setEffectPaused(id, true);
    }
}

void AudioEngine::resumeEffect(int id) {
    const auto found = effects_.find(id);
    if (found != effects_.end() && found->second.paused) {
        found->second.paused = false;
        backend_->setEffectPaused(id, false);
    }
}

void AudioEngine::pauseAllEffects() {
    for (int id : getActiveEffectIds()) {
        pauseEffect(id);
    }
}

void AudioEngine::resumeAllEffects() {
    for (int id : getActiveEffectIds()) {
        resumeEffect(id);
    }
}

AudioState AudioEngine::getEffectState(int id) const {
    const auto found = effects_.find(id);
    if (found == effects_.end()) {
        return AudioState::Stopped;
    }
    return found->second.paused ? AudioState::Paused : AudioState::Playing;
}

std::vector<int> AudioEngine::getActiveEffectIds() const {
    std::vector<int> ids;
    ids.reserve(effects_.size());
    for (const auto& entry : effects_) {
        ids.push_back(entry.first);
    }
    return ids;
}

void AudioEngine::setEffectsVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::effectFinished(int id) {
    effects_.erase(id);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        mediaWarning("audio: background music without a file name was not played");
        return;
    }
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = AudioState::Playing;
    backend_->startMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (musicState_ == AudioState::Stopped) {
        return;
    }
    musicFile_.clear();
    musicLoop_ = false;
    musicState_ = AudioState::Stopped;
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (musicState_ == AudioState::Playing) {
        musicState_ = AudioState::Paused;
        backend_->setMusicPaused(true);
    }
}

void AudioEngine::resumeBackgroundMusic() {
    if (musicState_ == AudioState::Paused) {
        musicState_ = AudioState::Playing;
        backend_->setMusicPaused(false);
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preload(const std::string& file) {
    if (file.empty() || !preloaded_.insert(file).second) {
        return;
    }
    backend_->preload(file);
}

}  // namespace eng
