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
    : engine_(engine), mix_(mix), channelOwners_(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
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

void SdlAudioBackend::applyVolume(const Effect& effect) const {
    mix_.Mix_Volume(effect.channel, mixerVolume(effect.gain * effectsVolume_));
}

void SdlAudioBackend::startEffect(int id, const eng::AudioEffectRequest& request) {
    Mix_Chunk* chunk = chunkFor(request.file);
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
    if (channelOwners_[channel] != 0) {
        finished_.push_back(channelOwners_[channel]);
        effects_.erase(channelOwners_[channel]);
    }
    channelOwners_[channel] = id;
    Effect effect{channel, request.gain};
    effects_[id] = effect;
    applyVolume(effect);
    const float pan = std::clamp(request.pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    mix_.Mix_SetPanning(channel, left, right);
}

void SdlAudioBackend::stopEffect(int id) {
    auto found = effects_.find(id);
    if (found == effects_.end()) {
        return;
    }
    const int channel = found->second.channel;
    effects_.erase(found);
    channelOwners_[channel] = 0;
    mix_.Mix_HaltChannel(channel);
}

void SdlAudioBackend::setEffectPaused(int id, bool paused) {
    auto found = effects_.find(id);
    if (found == effects_.end()) {
        return;
    }
    if (paused) {
        mix_.Mix_Pause(found->second.channel);
    } else {
        mix_.Mix_Resume(found->second.channel);
    }
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (const auto& [id, effect] : effects_) {
        applyVolume(effect);
    }
}

void SdlAudioBackend::startMusic(const std::string& file, bool loop) {
    mix_.Mix_HaltMusic();
    if (Mix_Music* music = musicFor(file)) {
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
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (mix_.Mix_Playing(it->second.channel) == 0) {
            finished_.push_back(it->first);
            channelOwners_[it->second.channel] = 0;
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    const std::vector<int> finished = std::move(finished_);
    finished_.clear();
    for (int id : finished) {
        engine_.effectFinished(id);
    }
}

bool SdlAudioBackend::isMusicPlaying() const {
    return mix_.Mix_PlayingMusic() != 0 && mix_.Mix_PausedMusic() == 0;
}

bool SdlAudioBackend::isMusicPaused() const {
    return mix_.Mix_PausedMusic() != 0;
}

int SdlAudioBackend::channelOf(int id) const {
    auto found = effects_.find(id);
    return found != effects_.end() ? found->second.channel : -1;
}

}  // namespace platform
