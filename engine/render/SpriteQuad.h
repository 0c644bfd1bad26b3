#pragma once

#include "engine/base/Math.h"

#include <vector>

namespace eng {

class Texture2D;

// A textured rectangle, as a sprite draws it.
struct SpriteQuad {
    const Texture2D* texture = nullptr;
    AffineTransform nodeToWorld;
    // Where the picture lands in node space: the trimmed part of the frame, already moved to
    // its mirrored place when flipped.
    Rect quad;
    // The picture in the texture, in pixels from the texture's top-left corner, with the
    // picture's own width and height; a rotated one is stored turned 90° clockwise.
    Rect textureRect;
    bool rotated = false;
    bool flippedX = false;
    bool flippedY = false;
    Color4B color;
    BlendFunc blend;

    // The texture pixel shown at (u, v) of the quad, both in [0, 1], u to the right and v up;
    // flips and rotation applied.
    Vec2 texturePointAt(float u, float v) const;
};

struct TexturedVertex {
    // In node space.
    Vec2 position;
    // In texture pixels from the top-left corner.
    Vec2 texturePoint;
};

// Textured triangles, three vertices each; progress timers draw their visible part so.
struct TexturedTriangles {
    const Texture2D* texture = nullptr;
    AffineTransform nodeToWorld;
    std::vector<TexturedVertex> vertices;
    Color4B color;
    BlendFunc blend;
};

}  // namespace eng
