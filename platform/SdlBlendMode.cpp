#include "platform/SdlBlendMode.h"
#include "platform/SdlLibrary.h"

#include <optional>

namespace platform {

namespace {

std::optional<SDL_BlendFactor> factorOf(std::uint32_t glFactor) {
    switch (glFactor) {
        case eng::blend::ZERO:
            return SDL_BLENDFACTOR_ZERO;
        case eng::blend::ONE:
            return SDL_BLENDFACTOR_ONE;
        case eng::blend::SRC_COLOR:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case eng::blend::ONE_MINUS_SRC_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case eng::blend::SRC_ALPHA:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case eng::blend::ONE_MINUS_SRC_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case eng::blend::DST_ALPHA:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case eng::blend::ONE_MINUS_DST_ALPHA:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case eng::blend::DST_COLOR:
            return SDL_BLENDFACTOR_DST_COLOR;
        case eng::blend::ONE_MINUS_DST_COLOR:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        default:
            return std::nullopt;
    }
}

// The built-in mode that looks most alike: a destination kept whole means light is added.
SDL_BlendMode nearestBuiltIn(const eng::BlendFunc& blend) {
    if (blend.src == eng::blend::ONE && blend.dst == eng::blend::ZERO) {
        return SDL_BLENDMODE_NONE;
    }
    if (blend.dst == eng::blend::ONE) {
        return SDL_BLENDMODE_ADD;
    }
    if (blend.src == eng::blend::DST_COLOR && blend.dst == eng::blend::ZERO) {
        return SDL_BLENDMODE_MOD;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlBlendChoice chooseBlendMode(const eng::BlendFunc& blend) {
    const SDL_BlendMode fallback = nearestBuiltIn(blend);
    // SDL's own modes where their colour is what GL computes. Their alpha is the usual "over"
    // alpha rather than GL's squared one, which is what a picture read from a target wants.
    if (blend == eng::BlendFunc::ALPHA_NON_PREMULTIPLIED) {
        return {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND};
    }
    if (blend == eng::BlendFunc::ADDITIVE) {
        return {SDL_BLENDMODE_ADD, SDL_BLENDMODE_ADD};
    }
    if (blend == eng::BlendFunc::DISABLE) {
        return {SDL_BLENDMODE_NONE, SDL_BLENDMODE_NONE};
    }
    const std::optional<SDL_BlendFactor> src = factorOf(blend.src);
    const std::optional<SDL_BlendFactor> dst = factorOf(blend.dst);
    if (!src || !dst) {
        return {fallback, fallback};
    }
    const SDL_BlendMode custom = sdl().SDL_ComposeCustomBlendMode(
        *src, *dst, SDL_BLENDOPERATION_ADD, *src, *dst, SDL_BLENDOPERATION_ADD);
    return {custom, fallback};
}

}  // namespace platform
