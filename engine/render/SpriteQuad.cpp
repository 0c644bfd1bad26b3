#include "engine/render/SpriteQuad.h"

namespace eng {

Vec2 SpriteQuad::texturePointAt(float u, float v) const {
    if (flippedX) {
        u = 1.0f - u;
    }
    if (flippedY) {
        v = 1.0f - v;
    }
    const Vec2& origin = textureRect.origin;
    const Size& size = textureRect.size;
    if (rotated) {
        // Turned clockwise: the picture's bottom edge runs down the stored block's left side.
        return {origin.x + v * size.height, origin.y + u * size.width};
    }
    // Texture rows run from the top, the quad's v from the bottom.
    return {origin.x + u * size.width, origin.y + (1.0f - v) * size.height};
}

}  // namespace eng
