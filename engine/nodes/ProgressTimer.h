#pragma once

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"
#include "engine/render/SpriteQuad.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Sprite;

// Shows part of a sprite, as a bar or a clock hand sweeps it: `percentage` (0–100) of it.
//
// The timer takes the sprite's content size and draws the sprite in its own place; the sprite
// is not a child, and only its picture, flips, colour and opacity count. Changing the sprite's
// frame shows the new picture (the timer keeps the content size it took in `setSprite`).
//
// Bar: the visible part grows from `midpoint` (in [0, 1]² of the content) along the axes
// whose `barChangeRate` is 1; an axis with rate 0 is always whole. With midpoint (0, 0) and
// rate (1, 0) the bar fills from the left. Reverse direction grows it from the mirrored
// midpoint, so the same bar fills from the right.
// Radial: the visible part is swept clockwise (counter-clockwise when reversed) around
// `midpoint`, starting straight up.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    // Radial, midpoint (0.5, 0.5), change rate (1, 1), 0 per cent.
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    float getPercentage() const { return percentage_; }
    // Clamped to 0–100; NaN counts as 0.
    void setPercentage(float percentage);
    Sprite* getSprite() const { return sprite_.get(); }
    // Null shows nothing.
    void setSprite(Sprite* sprite);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Each coordinate clamped to [0, 1].
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Each coordinate clamped to [0, 1].
    void setBarChangeRate(const Vec2& rate);
    bool isReverseDirection() const { return reverseDirection_; }
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }

    // The shown part in node space, as triangles (three points each); empty at 0 per cent.
    std::vector<Vec2> getVisibleTriangles() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

    ProgressTimer();
    ~ProgressTimer() override;

private:
    // At most five triangles: a radial sweep past every corner.
    struct Triangles {
        std::array<Vec2, 15> points;
        std::size_t count = 0;
        void push(const Vec2& point) { points[count++] = point; }
    };
    // What the mesh was built from; a frame that changes none of it draws the same vertices.
    struct MeshInputs {
        Type type = Type::Radial;
        float percentage = -1.0f;
        Vec2 midpoint;
        Vec2 barChangeRate;
        bool reverseDirection = false;
        Size contentSize;
        SpriteQuad quad;
        bool operator==(const MeshInputs& other) const;
    };

    // In the unit square.
    Triangles barTriangles() const;
    Triangles radialTriangles() const;
    // In node space.
    Triangles visibleTriangles() const;
    void rebuildMesh(const SpriteQuad& quad);

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    bool reverseDirection_ = false;
    MeshInputs meshInputs_;
    // Reused from frame to frame: a bar counting down rebuilds it without allocating.
    TexturedTriangles mesh_;
};

}  // namespace eng
