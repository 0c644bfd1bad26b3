/*
 * Draws the part of a sprite's picture that a percentage uncovers, either as a rectangle growing
 * from a point or as a sector swept around one. Setters store values without touching the mesh;
 * the geometry is worked out on demand in the unit square, scaled to the content size, clipped to
 * the picture and given texture points. `draw` gathers the inputs of that work and rebuilds the
 * stored mesh when they differ from the last build. `getVisibleTriangles` runs the same geometry
 * without the clipping and leaves the mesh alone.
 */
#include "engine/nodes/ProgressTimer.h"

#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

constexpr float kFullTurn = 2.0f * kPi;

Vec2 clampUnit(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

// Angle clockwise from straight up, in [0, 2π).
float clockwiseAngle(Vec2 direction) {
    // x goes first, so the angle is measured from the y axis: up (0, 1) gives 0, right (1, 0)
    // gives π/2, and left (-1, 0) gives -π/2, which the added turn makes 3π/2.
    float angle = std::atan2(direction.x, direction.y);
    if (angle < 0.0f) {
        angle += kFullTurn;
    }
    return angle;
}

// Where a ray from `from` (inside the unit square) in `direction` leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 direction) {
    // Steps of `direction` to the nearest edge the ray heads for. A zero component never reaches
    // its two edges and is skipped, which also avoids dividing by zero. `direction` must not be
    // zero, or t stays infinite. From (0.5, 0.5) towards (1, 0), t is 0.5 and the exit is (1,
    // 0.5).
    float t = std::numeric_limits<float>::infinity();
    if (direction.x > 0.0f) {
        t = std::min(t, (1.0f - from.x) / direction.x);
    } else if (direction.x < 0.0f) {
        t = std::min(t, -from.x / direction.x);
    }
    if (direction.y > 0.0f) {
        t = std::min(t, (1.0f - from.y) / direction.y);
    } else if (direction.y < 0.0f) {
        t = std::min(t, -from.y / direction.y);
    }
    return clampUnit(from + direction * t);
}

// A triangle clipped by four edges: each edge adds at most one corner.
struct SmallPolygon {
    // Three corners plus one for each of the four edges make seven, so eight slots are enough;
    // `push` does not check.
    std::array<Vec2, 8> points;
    std::size_t count = 0;
    void push(const Vec2& point) { points[count++] = point; }
};

// Clips a convex polygon to an axis-aligned rectangle, one edge at a time.
SmallPolygon clipToRect(SmallPolygon polygon, const Rect& rect) {
    struct Edge {
        int axis;
        float bound;
        bool keepAbove;
    };
    const std::array<Edge, 4> edges{{{0, rect.getMinX(), true},
                                     {0, rect.getMaxX(), false},
                                     {1, rect.getMinY(), true},
                                     {1, rect.getMaxY(), false}}};
    for (const Edge& edge : edges) {
        if (polygon.count == 0) {
            break;
        }
        const auto coordinate = [&edge](const Vec2& p) { return edge.axis == 0 ? p.x : p.y; };
        // A point on the bound counts as inside, so a corner lying exactly on an edge is kept as
        // it is.
        const auto inside = [&](const Vec2& p) {
            return edge.keepAbove ? coordinate(p) >= edge.bound : coordinate(p) <= edge.bound;
        };
        SmallPolygon kept;
        for (std::size_t i = 0; i < polygon.count; ++i) {
            const Vec2& current = polygon.points[i];
            const Vec2& next = polygon.points[(i + 1) % polygon.count];
            if (inside(current)) {
                kept.push(current);
            }
            if (inside(current) != inside(next)) {
                // The two ends lie on different sides of the bound, so the divisor cannot be zero.
                // With bound 2, current 0 and next 8, t is 0.25.
                const float t =
                    (edge.bound - coordinate(current)) / (coordinate(next) - coordinate(current));
                kept.push(current + (next - current) * t);
            }
        }
        polygon = kept;
    }
    return polygon;
}

}  // namespace

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createObjectWith(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is tested first because `std::clamp` would let it through.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied once here; `draw` and `visibleTriangles` go on using it even if the
    // sprite's own size changes later.
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = clampUnit(rate);
}

// Each value that shapes the vertices has to be compared here, or `draw` would go on showing a
// stale mesh after it changes.
bool ProgressTimer::MeshInputs::operator==(const MeshInputs& other) const {
    return type == other.type && percentage == other.percentage && midpoint == other.midpoint &&
           barChangeRate == other.barChangeRate && reverseDirection == other.reverseDirection &&
           contentSize == other.contentSize && quad.quad == other.quad.quad &&
           quad.textureRect == other.quad.textureRect && quad.rotated == other.quad.rotated &&
           quad.flippedX == other.quad.flippedX && quad.flippedY == other.quad.flippedY;
}

std::vector<Vec2> ProgressTimer::getVisibleTriangles() const {
    const Triangles triangles = visibleTriangles();
    // Copies just the filled slots, not the whole fixed array.
    return {triangles.points.begin(),
            triangles.points.begin() + static_cast<std::ptrdiff_t>(triangles.count)};
}

ProgressTimer::Triangles ProgressTimer::visibleTriangles() const {
    if (percentage_ <= 0.0f) {
        return {};
    }
    Triangles unit = type_ == Type::Bar ? barTriangles() : radialTriangles();
    const Size& size = getContentSize();
    for (std::size_t i = 0; i < unit.count; ++i) {
        unit.points[i] = Vec2(unit.points[i].x * size.width, unit.points[i].y * size.height);
    }
    return unit;
}

ProgressTimer::Triangles ProgressTimer::barTriangles() const {
    const float alpha = percentage_ / 100.0f;
    Vec2 mid = midpoint_;
    if (reverseDirection_) {
        // Mirrors the midpoint along the axes that change; an axis with rate 0 is whole wherever
        // its centre lies.
        mid = Vec2(barChangeRate_.x > 0.0f ? 1.0f - mid.x : mid.x,
                   barChangeRate_.y > 0.0f ? 1.0f - mid.y : mid.y);
    }
    // Along each axis the shown share goes from 1 - rate (at 0 %) to 1 (at 100 %), centred on
    // the midpoint and pushed back inside the square.
    const auto span = [alpha](float centre, float rate, float& low, float& high) {
        // With rate 1, centre 0 and 25 %, half is 0.125: the span -0.125 to 0.125 is pushed right
        // to 0 to 0.25, so the bar fills from the left. With rate 0, half is 0.5 and the push
        // always ends at 0 to 1.
        const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
        low = centre - half;
        high = centre + half;
        if (low < 0.0f) {
            high -= low;
            low = 0.0f;
        }
        if (high > 1.0f) {
            low -= high - 1.0f;
            high = 1.0f;
        }
        // The span is at most 1 wide, so this just removes a rounding error left by the push from
        // the right.
        low = std::max(low, 0.0f);
    };
    float minX = 0.0f, maxX = 1.0f, minY = 0.0f, maxY = 1.0f;
    span(mid.x, barChangeRate_.x, minX, maxX);
    span(mid.y, barChangeRate_.y, minY, maxY);
    Triangles triangles;
    if (maxX <= minX || maxY <= minY) {
        return triangles;
    }
    // Two triangles sharing the diagonal from (minX, minY) to (maxX, maxY).
    for (const Vec2& point : {Vec2(minX, minY), Vec2(maxX, minY), Vec2(maxX, maxY),
                              Vec2(minX, minY), Vec2(maxX, maxY), Vec2(minX, maxY)}) {
        triangles.push(point);
    }
    return triangles;
}

ProgressTimer::Triangles ProgressTimer::radialTriangles() const {
    const Vec2 centre = midpoint_;
    const float sweep = kFullTurn * percentage_ / 100.0f;
    // Mirroring x turns the counter-clockwise sweep into a clockwise one for the angle tests; the
    // corner points themselves stay unmirrored.
    const float sign = reverseDirection_ ? -1.0f : 1.0f;
    // Corners in sweep order, by their angle from straight up.
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::array<Corner, 4> corners;
    std::size_t cornerCount = 0;
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const Vec2 direction = corner - centre;
        // A midpoint set on a corner has no direction to it, and the sector needs no outline point
        // there.
        if (direction.lengthSquared() == 0.0f) {
            continue;
        }
        corners[cornerCount++] = {clockwiseAngle(Vec2(direction.x * sign, direction.y)), corner};
    }
    // Four at most: sorted in place by insertion.
    for (std::size_t i = 1; i < cornerCount; ++i) {
        // Reversing or moving the midpoint changes the order of the angles: with a centred
        // midpoint, the corners listed above come out in descending order when reversed.
        for (std::size_t k = i; k > 0 && corners[k].angle < corners[k - 1].angle; --k) {
            std::swap(corners[k], corners[k - 1]);
        }
    }

    std::array<Vec2, 6> outline;
    std::size_t outlineCount = 0;
    outline[outlineCount++] = exitPoint(centre, Vec2(0, 1));
    for (std::size_t i = 0; i < cornerCount; ++i) {
        // A corner at angle 0 or exactly at the sweep is already the start or end point of the
        // outline, so it is left out. For 25 % around (0.5, 0.5) the outline is (0.5, 1), (1, 1),
        // (1, 0.5), giving two triangles.
        if (corners[i].angle > 0.0f && corners[i].angle < sweep) {
            outline[outlineCount++] = corners[i].point;
        }
    }
    outline[outlineCount++] = exitPoint(centre, Vec2(std::sin(sweep) * sign, std::cos(sweep)));

    Triangles triangles;
    for (std::size_t i = 0; i + 1 < outlineCount; ++i) {
        triangles.push(centre);
        triangles.push(outline[i]);
        triangles.push(outline[i + 1]);
    }
    return triangles;
}

// Needs a picture with positive width and height, which `draw` checks first, because u and v are
// divided by them.
void ProgressTimer::rebuildMesh(const SpriteQuad& quad) {
    mesh_.vertices.clear();
    const Triangles triangles = visibleTriangles();
    // Trimmed margins of the frame are transparent: only the part over the picture is drawn.
    for (std::size_t i = 0; i + 2 < triangles.count; i += 3) {
        SmallPolygon triangle;
        triangle.push(triangles.points[i]);
        triangle.push(triangles.points[i + 1]);
        triangle.push(triangles.points[i + 2]);
        const SmallPolygon piece = clipToRect(triangle, quad.quad);
        // The clipped piece is convex, so a fan from its first corner covers it: five corners give
        // three triangles, and fewer than three corners give none.
        for (std::size_t k = 1; k + 1 < piece.count; ++k) {
            for (const Vec2& point : {piece.points[0], piece.points[k], piece.points[k + 1]}) {
                const float u = (point.x - quad.quad.getMinX()) / quad.quad.size.width;
                const float v = (point.y - quad.quad.getMinY()) / quad.quad.size.height;
                mesh_.vertices.push_back({point, quad.texturePointAt(u, v)});
            }
        }
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || sprite_->getTexture() == nullptr) {
        return;
    }
    if (percentage_ <= 0.0f) {
        return;
    }
    // The sprite's own quad tells which texture pixel lies under each point.
    SpriteQuad quad;
    quad.quad = sprite_->getPictureRect();
    const Size& content = getContentSize();
    if (sprite_->isFlippedX()) {
        // A flip mirrors the picture's place within the content too: in a content 100 wide, a
        // picture from 10 to 40 moves to 60 to 90.
        quad.quad.origin.x = content.width - quad.quad.getMaxX();
    }
    if (sprite_->isFlippedY()) {
        quad.quad.origin.y = content.height - quad.quad.getMaxY();
    }
    quad.textureRect = sprite_->getTextureRect();
    quad.rotated = sprite_->isTextureRectRotated();
    quad.flippedX = sprite_->isFlippedX();
    quad.flippedY = sprite_->isFlippedY();
    if (quad.quad.size.width <= 0.0f || quad.quad.size.height <= 0.0f) {
        return;
    }

    const MeshInputs inputs{type_,   percentage_, midpoint_, barChangeRate_, reverseDirection_,
                            content, quad};
    // The stored inputs start at -1 per cent, which no drawn percentage equals, so the first draw
    // builds the mesh. An empty result is remembered as well.
    if (!(inputs == meshInputs_)) {
        rebuildMesh(quad);
        meshInputs_ = inputs;
    }
    if (mesh_.vertices.empty()) {
        return;
    }
    // Texture, transform, colour and blend are outside the comparison, so they are set on every
    // draw that gets this far.
    mesh_.texture = sprite_->getTexture();
    mesh_.nodeToWorld = nodeToWorld;
    const Color3B& tint = getDisplayedColor();
    const Color3B& own = sprite_->getColor();
    // The sprite is not a child, so its own colour is multiplied in by hand. The division
    // truncates: 200 * 128 / 255 gives 100.
    mesh_.color =
        Color4B(static_cast<std::uint8_t>(tint.r * own.r / 255),
                static_cast<std::uint8_t>(tint.g * own.g / 255),
                static_cast<std::uint8_t>(tint.b * own.b / 255),
                static_cast<std::uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255));
    mesh_.blend = sprite_->getBlendFunc();
    renderer.drawTriangles(mesh_);
}

std::string ProgressTimer::describe() const {
    char buffer[64];
    // `%g` drops trailing zeros, as in " bar 50%" or " radial 12.5%".
    std::snprintf(buffer, sizeof buffer, " %s %g%%", type_ == Type::Bar ? "bar" : "radial",
                  static_cast<double>(percentage_));
    return Node::describe() + buffer;
}

}  // namespace eng
