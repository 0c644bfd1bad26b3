/*
 * Plays the engine's effects and music through SDL_mixer. Each effect takes a mixer channel, and a
 * table remembers which effect id holds which channel, with 0 for none. Loaded sounds are cached
 * by file name until the backend is destroyed. Effects that end by themselves are collected and
 * reported to the engine from poll, so it has to be called regularly; stopped effects are not
 * reported.
 */
#include "platform/SdlAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/AudioEngine.h"

#include <SDL.h>
#include "platform/MixerLibrary.h"
#include "platform/SdlLibrary.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 32;

// Maps 0 to 1 onto the mixer's range, whose top is 128: 0.5 gives 64, and values outside are
// clamped.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(eng::AudioEngine& engine,
                                                       std::string& error) {
    const MixerLibrary* mix = MixerLibrary::load(error);
    if (mix == nullptr) {
        return nullptr;
    }
    // Missing Ogg support only earns a warning, since other formats can still play.
    if ((mix->Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        eng::logWarning("audio: Ogg Vorbis is not available: %s", sdl().SDL_GetError());
    }
    if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open the sound device: ") + sdl().SDL_GetError();
        mix->Mix_Quit();
        return nullptr;
    }
    mix->Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(engine, *mix));
}

SdlAudioBackend::SdlAudioBackend(eng::AudioEngine& engine, const MixerLibrary& mix)
    : engine_(engine), mix_(mix), channels_(kChannels) {
    // Room for two ids per channel, so the lists seldom need to grow during play.
    finished_.reserve(2 * kChannels);
    reporting_.reserve(2 * kChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the sounds are freed, because the mixer must not be reading them, and
    // the device closes last.
    mix_.Mix_HaltChannel(-1);
    mix_.Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) {
        mix_.Mix_FreeChunk(chunk);
    }
    for (auto& [file, music] : music_) {
        mix_.Mix_FreeMusic(music);
    }
    mix_.Mix_CloseAudio();
    mix_.Mix_Quit();
}

std::string SdlAudioBackend::resolve(const std::string& file) {
    std::string path = eng::FileUtils::getInstance().fullPathForFilename(file);
    // insert reports whether the name is new, so a missing file is looked for on each request but
    // logged once.
    if (path.empty() && missing_.insert(file).second) {
        eng::logWarning("audio: sound \"%s\" not found", file.c_str());
    }
    return path;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    // The 1 makes the mixer close the file handle itself, even when loading fails.
    Mix_Chunk* chunk = mix_.Mix_LoadWAV_RW(sdl().SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        if (missing_.insert(file).second) {
            eng::logWarning("audio: cannot read sound \"%s\": %s", path.c_str(),
                            sdl().SDL_GetError());
        }
        return nullptr;
    }
    chunks_.emplace(file, chunk);
    return chunk;
}

Mix_Music* SdlAudioBackend::musicFor(const std::string& file) {
    auto found = music_.find(file);
    if (found != music_.end()) {
        return found->second;
    }
    const std::string path = resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Music* music = mix_.Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        if (missing_.insert(file).second) {
            eng::logWarning("audio: cannot read music \"%s\": %s", path.c_str(),
                            sdl().SDL_GetError());
        }
        return nullptr;
    }
    music_.emplace(file, music);
    return music;
}

// The mixer has one volume per channel, so the effect's own gain and the overall volume are
// multiplied: 0.5 and 0.5 give 0.25, or 32 of 128.
void SdlAudioBackend::applyVolume(int channel) const {
    mix_.Mix_Volume(channel, mixerVolume(channels_[channel].gain * effectsVolume_));
}

// An id of 0 would match the first free channel, so callers have to rule it out themselves.
int SdlAudioBackend::findChannel(int id) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channels_[channel].id == id) {
            return channel;
        }
    }
    return -1;
}

void SdlAudioBackend::startEffect(int id, const eng::AudioEffectRequest& request) {
    Mix_Chunk* chunk = chunkFor(request.file);
    // Channel -1 asks for the first free one. The loop count is the number of repeats, so 0 plays
    // once and -1 repeats without end.
    const int channel =
        chunk != nullptr ? mix_.Mix_PlayChannelTimed(-1, chunk, request.loop ? -1 : 0, -1) : -1;
    if (channel < 0 || channel >= kChannels) {
        // Nothing plays: a sound that cannot loop ends at once.
        if (!request.loop) {
            finished_.push_back(id);
        }
        return;
    }
    // The channel was free, so the effect it held before has played out.
    if (channels_[channel].id != 0) {
        finished_.push_back(channels_[channel].id);
    }
    channels_[channel] = Channel{id, request.gain};
    applyVolume(channel);
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    // Panning only turns down the far side: a pan of 0.5 gives left 128 and right 255, and 0
    // leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    mix_.Mix_SetPanning(channel, left, right);
}

void SdlAudioBackend::stopEffect(int id) {
    const int channel = findChannel(id);
    if (id == 0 || channel < 0) {
        return;
    }
    // Clearing the id first keeps poll from reporting this effect as finished.
    channels_[channel].id = 0;
    mix_.Mix_HaltChannel(channel);
}

void SdlAudioBackend::setEffectPaused(int id, bool paused) {
    const int channel = findChannel(id);
    if (id == 0 || channel < 0) {
        return;
    }
    if (paused) {
        mix_.Mix_Pause(channel);
    } else {
        mix_.Mix_Resume(channel);
    }
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    // Kept for effects that start later; those already playing are updated at once.
    effectsVolume_ = volume;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channels_[channel].id != 0) {
            applyVolume(channel);
        }
    }
}

void SdlAudioBackend::startMusic(const std::string& file, bool loop) {
    // The old music stops even when the new file cannot be loaded, which leaves silence.
    mix_.Mix_HaltMusic();
    if (Mix_Music* music = musicFor(file)) {
        // Here the count is the number of times to play, so 1 means once, unlike the repeats
        // counted for effects.
        mix_.Mix_PlayMusic(music, loop ? -1 : 1);
    }
}

void SdlAudioBackend::stopMusic() {
    mix_.Mix_HaltMusic();
}

void SdlAudioBackend::setMusicPaused(bool paused) {
    if (paused) {
        mix_.Mix_PauseMusic();
    } else {
        mix_.Mix_ResumeMusic();
    }
}

void SdlAudioBackend::setMusicVolume(float volume) {
    mix_.Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::preload(const std::string& file) {
    chunkFor(file);
}

void SdlAudioBackend::poll() {
    // A paused channel still counts as playing.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (channels_[channel].id != 0 && mix_.Mix_Playing(channel) == 0) {
            finished_.push_back(channels_[channel].id);
            channels_[channel].id = 0;
        }
    }
    // Swapped out first, so an effect that ends while these are reported waits for the next.
    reporting_.swap(finished_);
    // The engine may start another effect from this call, which can add to finished_; walking the
    // swapped list keeps the loop valid.
    for (int id : reporting_) {
        engine_.effectFinished(id);
    }
    reporting_.clear();
}

bool SdlAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing, so the pause has to be checked separately.
    return mix_.Mix_PlayingMusic() != 0 && mix_.Mix_PausedMusic() == 0;
}

bool SdlAudioBackend::isMusicPaused() const {
    return mix_.Mix_PausedMusic() != 0;
}

int SdlAudioBackend::channelOf(int id) const {
    return id == 0 ? -1 : findChannel(id);
}

}  // namespace platform
