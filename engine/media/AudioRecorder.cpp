/*
 * Stands in for a sound device by logging each call as a line of text and tracking what would be
 * sounding. The log is a ring of reused strings: `newLine` hands out a slot and the caller fills
 * it in. Effects occupy slots in a voice table, where `live` decides whether a slot counts.
 * Starting a non-looping effect may first end the oldest such voice and report it to the attached
 * engine, so the engine's list shrinks along with the table.
 */
#include "engine/media/AudioRecorder.h"

#include "engine/media/AudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

// Room for the lines and file names of the game's sounds; longer ones grow their slot once.
constexpr std::size_t kLineReserved = 96;
constexpr std::size_t kFileReserved = 48;
// Voices for the effects that play once and for looping ones beside them.
constexpr std::size_t kVoicesReserved = 2 * AudioRecorder::kVoices;

// As a stream writes a float by default (six significant digits).
void appendNumber(std::string& line, float value) {
    char text[32];
    // `%g` yields short text such as "0.5" or "-1.17549e-38", well within the buffer, so the
    // returned length is the number of characters really written.
    const int length = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    line.append(text, static_cast<std::size_t>(length));
}

void appendNumber(std::string& line, int value) {
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    line.append(text, static_cast<std::size_t>(length));
}

}  // namespace

// Log lines and voices are all created up front with room for their text, so later calls mostly
// fill existing strings.
AudioRecorder::AudioRecorder() : calls_(kCallsKept), voices_(kVoicesReserved) {
    for (std::string& line : calls_) {
        line.reserve(kLineReserved);
    }
    for (Voice& voice : voices_) {
        voice.effect.request.file.reserve(kFileReserved);
    }
}

std::string& AudioRecorder::newLine() {
    std::string* line = nullptr;
    if (callCount_ < kCallsKept) {
        // While the ring fills, the new line goes just past the newest one. Once 1024 lines are
        // kept, the next call overwrites the slot at `firstCall_`, say 0, and moves `firstCall_`
        // to 1, which is now the oldest line.
        line = &calls_[(firstCall_ + callCount_) % kCallsKept];
        ++callCount_;
    } else {
        line = &calls_[firstCall_];
        firstCall_ = (firstCall_ + 1) % kCallsKept;
    }
    // Clearing drops the text but in practice keeps the string's room for the next call.
    line->clear();
    return *line;
}

std::vector<std::string> AudioRecorder::getCalls() const {
    std::vector<std::string> calls;
    calls.reserve(callCount_);
    for (std::size_t i = 0; i < callCount_; ++i) {
        calls.push_back(calls_[(firstCall_ + i) % kCallsKept]);
    }
    return calls;
}

void AudioRecorder::clearCalls() {
    // Only the ring's bounds are reset; the old text stays in its slots until `newLine` empties
    // them.
    firstCall_ = 0;
    callCount_ = 0;
}

AudioRecorder::Voice* AudioRecorder::findVoice(int id) {
    for (Voice& voice : voices_) {
        // A freed slot keeps its old id, so the id alone would also match effects that have ended.
        if (voice.live && voice.id == id) {
            return &voice;
        }
    }
    return nullptr;
}

AudioRecorder::Voice& AudioRecorder::freeVoice() {
    for (Voice& voice : voices_) {
        if (!voice.live) {
            return voice;
        }
    }
    // Only more looping effects at once than anything plays: the table grows.
    return voices_.emplace_back();
}

// Makes room for one more effect that plays once. Paused ones count towards the limit, looping
// ones do not: with 32 live once-voices and 5 looping ones, one once-voice ends; with 31 nothing
// happens.
void AudioRecorder::endOldestOnceVoice() {
    std::size_t once = 0;
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (voice.live && !voice.effect.request.loop) {
            ++once;
            // Compares the order of starts rather than ids, because the engine's ids begin again
            // at 1 after wrapping.
            if (oldest == nullptr || voice.started < oldest->started) {
                oldest = &voice;
            }
        }
    }
    if (once < kVoices || oldest == nullptr) {
        return;
    }
    // The slot is released before the engine is told. The engine only forgets the id and sends no
    // `stopEffect`, so this end leaves no line in the log.
    oldest->live = false;
    if (engine_ != nullptr) {
        engine_->effectFinished(oldest->id);
    }
}

void AudioRecorder::startEffect(int id, const AudioEffectRequest& request) {
    std::string& line = newLine();
    line += "startEffect ";
    appendNumber(line, id);
    line += ' ';
    line += request.file;
    line += request.loop ? " loop=1" : " loop=0";
    line += " pitch=";
    appendNumber(line, request.pitch);
    line += " pan=";
    appendNumber(line, request.pan);
    line += " gain=";
    appendNumber(line, request.gain);

    if (!request.loop) {
        // Has to come before a slot is chosen, so that the voice ended here can be reused instead
        // of growing the table.
        endOldestOnceVoice();
    }
    Voice* voice = findVoice(id);
    if (voice == nullptr) {
        // May grow the table, which moves the voices; pointers obtained earlier from `findVoice`
        // must not be used after this.
        voice = &freeVoice();
    }
    voice->id = id;
    voice->live = true;
    voice->started = ++starts_;
    // Copied into the slot's own string, since the engine reuses the request for its next effect.
    voice->effect.request.file.assign(request.file);
    voice->effect.request.loop = request.loop;
    voice->effect.request.pitch = request.pitch;
    voice->effect.request.pan = request.pan;
    voice->effect.request.gain = request.gain;
    voice->effect.paused = false;
}

void AudioRecorder::stopEffect(int id) {
    std::string& line = newLine();
    line += "stopEffect ";
    appendNumber(line, id);
    // The call is logged even for an id without a live voice; only the table update is skipped.
    if (Voice* voice = findVoice(id)) {
        voice->live = false;
    }
}

void AudioRecorder::setEffectPaused(int id, bool paused) {
    std::string& line = newLine();
    line += paused ? "pauseEffect " : "resumeEffect ";
    appendNumber(line, id);
    if (Voice* voice = findVoice(id)) {
        voice->effect.paused = paused;
    }
}

void AudioRecorder::setEffectsVolume(float volume) {
    std::string& line = newLine();
    line += "effectsVolume ";
    appendNumber(line, volume);
    effectsVolume_ = volume;
}

void AudioRecorder::startMusic(const std::string& file, bool loop) {
    std::string& line = newLine();
    line += "startMusic ";
    line += file;
    line += loop ? " loop=1" : " loop=0";
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void AudioRecorder::stopMusic() {
    newLine() += "stopMusic";
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void AudioRecorder::setMusicPaused(bool paused) {
    newLine() += paused ? "pauseMusic" : "resumeMusic";
    musicPaused_ = paused;
}

void AudioRecorder::setMusicVolume(float volume) {
    std::string& line = newLine();
    line += "musicVolume ";
    appendNumber(line, volume);
    musicVolume_ = volume;
}

void AudioRecorder::preload(const std::string& file) {
    newLine().append("preload ").append(file);
    preloaded_.insert(file);
}

std::map<int, AudioRecorder::Effect> AudioRecorder::getEffects() const {
    std::map<int, Effect> effects;
    for (const Voice& voice : voices_) {
        if (voice.live) {
            effects.emplace(voice.id, voice.effect);
        }
    }
    return effects;
}

std::size_t AudioRecorder::getEffectCount() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(),
                                                  [](const Voice& voice) { return voice.live; }));
}

std::vector<int> AudioRecorder::getSoundingEffectIds() const {
    std::vector<int> ids;
    for (const Voice& voice : voices_) {
        if (voice.live && !voice.effect.paused) {
            ids.push_back(voice.id);
        }
    }
    // Slots are reused in any order, so table order says nothing about id order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace eng
