/*
 * Defines the small value types for geometry, colour and blending that are passed around by copy.
 * Points and sizes build up rectangles, and an affine transform maps points and, through their
 * corners, rectangles. Most operations are constexpr and return new values; those that need a
 * square root, an arctangent or a longer body are ordinary functions. Comparison with == is exact
 * throughout, so computed floats call for a tolerance such as the one in Vec2::fuzzyEquals().
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;

constexpr float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
constexpr float radiansToDegrees(float radians) {
    return radians * 180.0f / kPi;
}

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked; getNormalized() tests for a zero length before it divides.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when `other` lies counter-clockwise of this vector with y pointing up: (1, 0) cross
    // (0, 1) is 1. angleTo() takes its sign from this.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    constexpr float lengthSquared() const { return dot(*this); }
    float length() const { return std::sqrt(lengthSquared()); }
    // Comparing this with a squared radius gives the same answer as comparing distances, without
    // the square root.
    constexpr float distanceSquared(Vec2 other) const { return (*this - other).lengthSquared(); }
    float distance(Vec2 other) const { return (*this - other).length(); }
    // The zero vector stays zero.
    Vec2 getNormalized() const;
    constexpr Vec2 midpoint(Vec2 other) const {
        return {(x + other.x) * 0.5f, (y + other.y) * 0.5f};
    }
    // Signed angle in radians from this vector to `other`, counter-clockwise positive.
    float angleTo(Vec2 other) const { return std::atan2(cross(other), dot(other)); }
    // Direction in degrees measured clockwise from straight up (0, 1); the engine's rotation
    // convention, so a node rotated by this value points along the vector.
    float clockwiseDegreesFromUp() const { return radiansToDegrees(std::atan2(x, y)); }
    // The tolerance applies to each axis separately and includes its limit: with epsilon 1, (0, 0)
    // and (1, 1) match although they are about 1.41 apart.
    bool fuzzyEquals(Vec2 other, float epsilon) const {
        return std::fabs(x - other.x) <= epsilon && std::fabs(y - other.y) <= epsilon;
    }
};

// Lets the factor stand on the left as well, as in 2.0f * v.
constexpr Vec2 operator*(float factor, Vec2 v) {
    return v * factor;
}

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 toVec2() const { return {width, height}; }
};

// An origin at the minimum corner plus a size. The getters do not reorder edges, so a negative
// size puts the maximum below the minimum and containsPoint() then finds nothing inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return {getMidX(), getMidY()}; }

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two boxes are apart only if one ends before the other begins on some axis. The strict
    // comparisons make touching edges count: x ranges 0 to 10 and 10 to 20 meet.
    constexpr bool intersectsRect(const Rect& other) const {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
                 getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
    }
    // True when the circle touches or overlaps the rectangle.
    bool intersectsCircle(Vec2 center, float radius) const;
    // The smallest box around both. An empty rectangle still counts as a point or line at its
    // origin, so it can stretch the result.
    Rect unionWithRect(const Rect& other) const;
};

// 2-D affine transform, column-vector convention: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // These defaults are the identity, and identity() relies on them by returning an empty
    // initialiser.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) {
        return {1.0f, 0.0f, 0.0f, 1.0f, x, y};
    }
    static constexpr AffineTransform scaling(float sx, float sy) {
        return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform after `first`: (this * first)(p) == this(first(p)).
    constexpr AffineTransform operator*(const AffineTransform& first) const {
        // The right-hand transform acts first, so order matters: translation(10, 0) * scaling(2,
        // 2) takes (1, 1) to (12, 2), while the reverse order takes it to (22, 2).
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    AffineTransform inverse() const;
    // The axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& rect) const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
};
// The named colours are declared in the struct but defined here, because a constexpr object needs
// its type to be complete. Color3B has no constructors, so the braces fill r, g and b in order.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Attaches an alpha without multiplying the channels by it, so the result is not
    // premultiplied.
    constexpr Color4B(Color3B rgb, std::uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;
};

// Blend factors carry the OpenGL constants so that values read from data or named by the
// game keep their meaning; the renderer maps them.
namespace blend {
inline constexpr std::uint32_t ZERO = 0;
inline constexpr std::uint32_t ONE = 1;
inline constexpr std::uint32_t SRC_COLOR = 0x0300;
inline constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr std::uint32_t SRC_ALPHA = 0x0302;
inline constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr std::uint32_t DST_ALPHA = 0x0304;
inline constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr std::uint32_t DST_COLOR = 0x0306;
inline constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

// Factors for source and destination, which OpenGL's default equation adds up: source * src +
// destination * dst. A default-made value equals ALPHA_PREMULTIPLIED.
struct BlendFunc {
    std::uint32_t src = blend::ONE;
    std::uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};
// Expects colour already multiplied by alpha: a stored 0.5 at alpha 0.5 over 0.4 gives 0.5 + 0.4 *
// 0.5 = 0.7.
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
// Multiplies by alpha while blending, so a stored 1.0 at alpha 0.5 over 0.4 also gives 0.7. Using
// it on premultiplied colour would apply alpha twice and darken the edges.
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA,
                                                              blend::ONE_MINUS_SRC_ALPHA};
// Keeps the destination whole and adds the alpha-weighted source: 1.0 at alpha 0.5 over 0.4 gives
// 0.9.
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
// The source replaces the destination, whatever its alpha.
inline constexpr BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

}  // namespace eng
