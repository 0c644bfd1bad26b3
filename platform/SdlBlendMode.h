#pragma once

#include "engine/base/Math.h"

#include <SDL.h>

namespace platform {

// How one of the engine's blend functions is drawn with SDL: `exact` computes what the GL
// factors compute (built-in where SDL has one, else a custom mode); `fallback` is the nearest
// built-in mode, for renderers that refuse custom modes (SDL's software renderer).
struct SdlBlendChoice {
    SDL_BlendMode exact = SDL_BLENDMODE_BLEND;
    SDL_BlendMode fallback = SDL_BLENDMODE_BLEND;
};

SdlBlendChoice chooseBlendMode(const eng::BlendFunc& blend);

}  // namespace platform
