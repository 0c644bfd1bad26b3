#pragma once

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

#include <string>

namespace eng {

// Shows its children only inside a rectangle of its own space. While drawing, the rectangle's
// axis-aligned box in world space is the renderer's clip; touches outside it should not reach
// the children (`isPointInsideClip`, `isPointVisibleThroughClips`).
class ClipRectNode : public Node {
public:
    static ClipRectNode* create();
    static ClipRectNode* create(const Rect& clippingRegion);

    bool init() override;
    bool initWithRegion(const Rect& clippingRegion);

    void setClippingRegion(const Rect& clippingRegion) { clippingRegion_ = clippingRegion; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // The clip as the renderer gets it: the region's box in world space.
    Rect getWorldClipRect() const;
    // True when clipping is off or the world point lies in the clip (edges count as inside).
    bool isPointInsideClip(const Vec2& worldPoint) const;
    // True when every clipping ancestor of `node` (and `node` itself, if it clips) lets the
    // world point through: what touch filtering asks.
    static bool isPointVisibleThroughClips(const Node* node, const Vec2& worldPoint);
    bool isPointClippedOut(const Vec2& worldPoint) const override {
        return !isPointInsideClip(worldPoint);
    }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string describe() const override;

    ClipRectNode() = default;

private:
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

}  // namespace eng
