#pragma once

#include "engine/base/Math.h"
#include "engine/render/SpriteQuad.h"

#include <SDL.h>

#include <optional>

namespace platform {

// A sprite's quad as SDL_RenderCopyExF draws it: the picture's block of the texture scaled to
// `destination`, mirrored by `flip` inside it, then turned by `angle` degrees clockwise about
// the destination's centre.
struct QuadCopy {
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect destination{0.0f, 0.0f, 0.0f, 0.0f};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// The copy that puts every texel of `quad` where its two textured triangles would, with
// `toPixels` taking node space to target pixels (y down). None when the transform skews or
// flattens the quad, or the picture's block does not lie on whole texels: only triangles draw
// those. Unturned and quarter-turned copies land on whole pixels, so that pictures laid edge to
// edge neither overlap nor leave a gap.
std::optional<QuadCopy> quadCopyFor(const eng::SpriteQuad& quad,
                                    const eng::AffineTransform& toPixels);

}  // namespace platform
