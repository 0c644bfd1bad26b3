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
    float angle = std::atan2(direction.x, direction.y);
    if (angle < 0.0f) {
        angle += kFullTurn;
    }
    return angle;
}

// Where a ray from `from` (inside the unit square) in `direction` leaves the square.
Vec2 exitPoint(Vec2 from, Vec2 direction) {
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

// Clips a convex polygon to an axis-aligned rectangle, one edge at a time.
std::vector<Vec2> clipToRect(std::vector<Vec2> polygon, const Rect& rect) {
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
        if (polygon.empty()) {
            break;
        }
        const auto coordinate = [&edge](const Vec2& p) { return edge.axis == 0 ? p.x : p.y; };
        const auto inside = [&](const Vec2& p) {
            return edge.keepAbove ? coordinate(p) >= edge.bound : coordinate(p) <= edge.bound;
        };
        std::vector<Vec2> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2& current = polygon[i];
            const Vec2& next = polygon[(i + 1) % polygon.size()];
            if (inside(current)) {
                kept.push_back(current);
            }
            if (inside(current) != inside(next)) {
                const float t =
                    (edge.bound - coordinate(current)) / (coordinate(next) - coordinate(current));
                kept.push_back(current + (next - current) * t);
            }
        }
        polygon = std::move(kept);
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
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = clampUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = clampUnit(rate);
}

std::vector<Vec2> ProgressTimer::getVisibleTriangles() const {
    if (percentage_ <= 0.0f) {
        return {};
    }
    std::vector<Vec2> unit = type_ == Type::Bar ? barTriangles() : radialTriangles();
    const Size& size = getContentSize();
    for (Vec2& point : unit) {
        point = Vec2(point.x * size.width, point.y * size.height);
    }
    return unit;
}

std::vector<Vec2> ProgressTimer::barTriangles() const {
    const float alpha = percentage_ / 100.0f;
    Vec2 mid = midpoint_;
    if (reverseDirection_) {
        mid = Vec2(barChangeRate_.x > 0.0f ? 1.0f - mid.x : mid.x,
                   barChangeRate_.y > 0.0f ? 1.0f - mid.y : mid.y);
    }
    // Along each axis the shown share goes from 1 - rate (at 0 %) to 1 (at 100 %), centred on
    // the midpoint and pushed back inside the square.
    const auto span = [alpha](float centre, float rate, float& low, float& high) {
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
        low = std::max(low, 0.0f);
    };
    float minX = 0.0f, maxX = 1.0f, minY = 0.0f, maxY = 1.0f;
    span(mid.x, barChangeRate_.x, minX, maxX);
    span(mid.y, barChangeRate_.y, minY, maxY);
    if (maxX <= minX || maxY <= minY) {
        return {};
    }
    return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, minY}, {maxX, maxY}, {minX, maxY}};
}

std::vector<Vec2> ProgressTimer::radialTriangles() const {
    const Vec2 centre = midpoint_;
    const float sweep = kFullTurn * percentage_ / 100.0f;
    const float sign = reverseDirection_ ? -1.0f : 1.0f;
    // Corners in sweep order, by their angle from straight up.
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const Vec2 direction = corner - centre;
        if (direction.lengthSquared() == 0.0f) {
            continue;
        }
        corners.push_back({clockwiseAngle(Vec2(direction.x * sign, direction.y)), corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    std::vector<Vec2> outline{exitPoint(centre, Vec2(0, 1))};
    for (const Corner& corner : corners) {
        if (corner.angle > 0.0f && corner.angle < sweep) {
            outline.push_back(corner.point);
        }
    }
    outline.push_back(exitPoint(centre, Vec2(std::sin(sweep) * sign, std::cos(sweep))));

    std::vector<Vec2> triangles;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.insert(triangles.end(), {centre, outline[i], outline[i + 1]});
    }
    return triangles;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!sprite_ || sprite_->getTexture() == nullptr) {
        return;
    }
    const std::vector<Vec2> triangles = getVisibleTriangles();
    if (triangles.empty()) {
        return;
    }
    // The sprite's own quad tells which texture pixel lies under each point.
    SpriteQuad quad;
    quad.quad = sprite_->getPictureRect();
    const Size& content = getContentSize();
    if (sprite_->isFlippedX()) {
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

    TexturedTriangles mesh;
    mesh.texture = sprite_->getTexture();
    mesh.nodeToWorld = nodeToWorld;
    const Color3B& tint = getDisplayedColor();
    const Color3B& own = sprite_->getColor();
    mesh.color =
        Color4B(static_cast<std::uint8_t>(tint.r * own.r / 255),
                static_cast<std::uint8_t>(tint.g * own.g / 255),
                static_cast<std::uint8_t>(tint.b * own.b / 255),
                static_cast<std::uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255));
    mesh.blend = sprite_->getBlendFunc();
    // Trimmed margins of the frame are transparent: only the part over the picture is drawn.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::vector<Vec2> piece =
            clipToRect({triangles[i], triangles[i + 1], triangles[i + 2]}, quad.quad);
        for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
            for (const Vec2& point : {piece[0], piece[k], piece[k + 1]}) {
                const float u = (point.x - quad.quad.getMinX()) / quad.quad.size.width;
                const float v = (point.y - quad.quad.getMinY()) / quad.quad.size.height;
                mesh.vertices.push_back({point, quad.texturePointAt(u, v)});
            }
        }
    }
    if (!mesh.vertices.empty()) {
        renderer.drawTriangles(mesh);
    }
}

std::string ProgressTimer::describe() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %s %g%%", type_ == Type::Bar ? "bar" : "radial",
                  static_cast<double>(percentage_));
    return Node::describe() + buffer;
}

}  // namespace eng
