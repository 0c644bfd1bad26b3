#include "engine/media/AudioRecorder.h"

#include <sstream>

namespace eng {

namespace {

std::string number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void AudioRecorder::startEffect(int id, const AudioEffectRequest& request) {
    record("startEffect " + std::to_string(id) + " " + request.file +
           " loop=" + (request.loop ? "1" : "0") + " pitch=" + number(request.pitch) +
           " pan=" + number(request.pan) + " gain=" + number(request.gain));
    effects_[id] = Effect{request, false};
}

void AudioRecorder::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
    effects_.erase(id);
}

void AudioRecorder::setEffectPaused(int id, bool paused) {
    record((paused ? "pauseEffect " : "resumeEffect ") + std::to_string(id));
    const auto found = effects_.find(id);
    if (found != effects_.end()) {
        found->second.paused = paused;
    }
}

void AudioRecorder::setEffectsVolume(float volume) {
    record("effectsVolume " + number(volume));
    effectsVolume_ = volume;
}

void AudioRecorder::startMusic(const std::string& file, bool loop) {
    record("startMusic " + file + " loop=" + (loop ? "1" : "0"));
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void AudioRecorder::stopMusic() {
    record("stopMusic");
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void AudioRecorder::setMusicPaused(bool paused) {
    record(paused ? "pauseMusic" : "resumeMusic");
    musicPaused_ = paused;
}

void AudioRecorder::setMusicVolume(float volume) {
    record("musicVolume " + number(volume));
    musicVolume_ = volume;
}

void AudioRecorder::preload(const std::string& file) {
    record("preload " + file);
    preloaded_.insert(file);
}

std::vector<int> AudioRecorder::getSoundingEffectIds() const {
    std::vector<int> ids;
    for (const auto& [id, effect] : effects_) {
        if (!effect.paused) {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace eng
