#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// The SDL_mixer functions the sound backend calls.
#define BOLO_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                 \
    X(Mix_Quit)                 \
    X(Mix_OpenAudio)            \
    X(Mix_CloseAudio)           \
    X(Mix_AllocateChannels)     \
    X(Mix_LoadWAV_RW)           \
    X(Mix_LoadMUS)              \
    X(Mix_FreeChunk)            \
    X(Mix_FreeMusic)            \
    X(Mix_PlayChannelTimed)     \
    X(Mix_PlayMusic)            \
    X(Mix_HaltChannel)          \
    X(Mix_HaltMusic)            \
    X(Mix_Pause)                \
    X(Mix_Resume)               \
    X(Mix_PauseMusic)           \
    X(Mix_ResumeMusic)          \
    X(Mix_Playing)              \
    X(Mix_PlayingMusic)         \
    X(Mix_PausedMusic)          \
    X(Mix_Volume)               \
    X(Mix_VolumeMusic)          \
    X(Mix_SetPanning)

// SDL_mixer and the codec libraries behind it, loaded when sound first starts: a run that
// plays no sound (headless, tests) never maps them.
struct MixerLibrary {
#define BOLO_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    BOLO_MIXER_FUNCTIONS(BOLO_MIXER_POINTER)
#undef BOLO_MIXER_POINTER

    // Loaded once and kept; null, with the reason, when the library or one of its functions is
    // missing.
    static const MixerLibrary* load(std::string& error);
};

}  // namespace platform
