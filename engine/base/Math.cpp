/*
 * Holds the longer geometry routines: normalising, circle and box tests, and inverting or applying
 * affine transforms. They work on plain values and change no shared state.
 */
#include "engine/base/Math.h"

#include <algorithm>

namespace eng {

Vec2 Vec2::getNormalized() const {
    const float len = length();
    if (len == 0.0f) {
        return {};
    }
    return *this / len;
}

bool Rect::intersectsCircle(Vec2 center, float radius) const {
    // Clamping finds the rectangle's point nearest the centre, which needs a size that is not
    // negative. For a 10x10 box at the origin and centre (13, 14) that is (10, 10), so a radius of
    // 5 just touches: 9 + 16 = 25.
    const float nearestX = std::clamp(center.x, getMinX(), getMaxX());
    const float nearestY = std::clamp(center.y, getMinY(), getMaxY());
    return center.distanceSquared({nearestX, nearestY}) <= radius * radius;
}

Rect Rect::unionWithRect(const Rect& other) const {
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // A transform that flattens the plane has no inverse, so callers get the identity.
    if (determinant == 0.0f) {
        return identity();
    }
    const float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // Rotation can make any corner the outermost one, so all four are transformed.
    const Vec2 corners[4] = {
        apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
