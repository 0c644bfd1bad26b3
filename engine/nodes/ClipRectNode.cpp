/*
 * Maps one rectangle from node space to world space along two paths: drawing uses the transform
 * handed down through `visit`, point tests use the node's own world transform. With clipping off,
 * both let everything through.
 */
#include "engine/nodes/ClipRectNode.h"

#include "engine/render/Renderer.h"

#include <cstdio>

namespace eng {

ClipRectNode* ClipRectNode::create() {
    return createObject<ClipRectNode>();
}

ClipRectNode* ClipRectNode::create(const Rect& clippingRegion) {
    return createObjectWith(&ClipRectNode::initWithRegion, clippingRegion);
}

bool ClipRectNode::init() {
    return initWithRegion(Rect());
}

bool ClipRectNode::initWithRegion(const Rect& clippingRegion) {
    if (!Node::init()) {
        return false;
    }
    clippingRegion_ = clippingRegion;
    return true;
}

Rect ClipRectNode::getWorldClipRect() const {
    return getNodeToWorldTransform().applyToRect(clippingRegion_);
}

bool ClipRectNode::isPointInsideClip(const Vec2& worldPoint) const {
    return !clippingEnabled_ || getWorldClipRect().containsPoint(worldPoint);
}

bool ClipRectNode::isPointVisibleThroughClips(const Node* node, const Vec2& worldPoint) {
    // A null node hides nothing. The node's own clip is asked first, its ancestors' only when that
    // lets the point through.
    return node == nullptr || (!node->isPointClippedOut(worldPoint) &&
                               node->isPointVisibleThroughAncestorClips(worldPoint));
}

void ClipRectNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    if (!clippingEnabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    // Serves the clip alone: `Node::visit` takes the parent's transform, as this method does.
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    renderer.pushClipRect(nodeToWorld.applyToRect(clippingRegion_));
    Node::visit(renderer, parentToWorld);
    // Pairs with the push above; both early returns leave before it.
    renderer.popClipRect();
}

std::string ClipRectNode::describe() const {
    // Four floats of up to 12 characters ("-1.23457e+38") and the fixed text make at most 63, so
    // nothing is cut.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, " clip=(%g,%g,%g,%g)%s",
                  static_cast<double>(clippingRegion_.origin.x),
                  static_cast<double>(clippingRegion_.origin.y),
                  static_cast<double>(clippingRegion_.size.width),
                  static_cast<double>(clippingRegion_.size.height), clippingEnabled_ ? "" : " off");
    return Node::describe() + buffer;
}

}  // namespace eng
