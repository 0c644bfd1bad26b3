#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The SDL functions the platform calls.
#define BOLO_SDL_FUNCTIONS(X)     \
    X(SDL_ClearError)             \
    X(SDL_ComposeCustomBlendMode) \
    X(SDL_CreateRenderer)         \
    X(SDL_CreateTexture)          \
    X(SDL_CreateWindow)           \
    X(SDL_DestroyRenderer)        \
    X(SDL_DestroyTexture)         \
    X(SDL_DestroyWindow)          \
    X(SDL_GetCurrentVideoDriver)  \
    X(SDL_GetError)               \
    X(SDL_GetModState)            \
    X(SDL_GetRendererInfo)        \
    X(SDL_GetRendererOutputSize)  \
    X(SDL_GetWindowSize)          \
    X(SDL_InitSubSystem)          \
    X(SDL_IntersectRect)          \
    X(SDL_PollEvent)              \
    X(SDL_Quit)                   \
    X(SDL_QuitSubSystem)          \
    X(SDL_RWFromFile)             \
    X(SDL_RenderClear)            \
    X(SDL_RenderCopyExF)          \
    X(SDL_RenderCopyF)            \
    X(SDL_RenderFillRect)         \
    X(SDL_RenderGeometry)         \
    X(SDL_RenderPresent)          \
    X(SDL_RenderReadPixels)       \
    X(SDL_RenderSetClipRect)      \
    X(SDL_SetHint)                \
    X(SDL_SetRenderDrawBlendMode) \
    X(SDL_SetRenderDrawColor)     \
    X(SDL_SetRenderTarget)        \
    X(SDL_SetTextureAlphaMod)     \
    X(SDL_SetTextureBlendMode)    \
    X(SDL_SetTextureColorMod)     \
    X(SDL_SetTextureScaleMode)    \
    X(SDL_UpdateTexture)          \
    X(SDL_WaitEventTimeout)       \
    X(SDL_WasInit)

// SDL and the window, sound and input libraries behind it, loaded when a window, a screenshot
// or sound first needs them: a headless run without screenshots, and `--help`, never map them.
struct SdlLibrary {
#define BOLO_SDL_POINTER(name) decltype(&::name) name = nullptr;
    BOLO_SDL_FUNCTIONS(BOLO_SDL_POINTER)
#undef BOLO_SDL_POINTER

    // Loaded once and kept; null, with the reason, when the library or one of its functions is
    // missing.
    static const SdlLibrary* load(std::string& error);
};

// The loaded library, for code that runs once SDL has started (an `SdlContext` exists, which
// loads it): loads it if need be, and ends the process, saying why, when it cannot.
const SdlLibrary& sdl();

}  // namespace platform
