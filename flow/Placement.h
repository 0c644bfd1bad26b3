#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"

// Placing the nodes of a screen by shares of their parents' sizes.
namespace Bolo::placement {

// The point at (x, y) of the node's size.
inline eng::Vec2 at(const eng::Node* node, float x, float y) {
    const eng::Size& size = node->getContentSize();
    return eng::Vec2(size.width * x, size.height * y);
}

// A sprite of the frame, or an empty one where the frame is missing (the frame cache has
// named it), so that the layout around it holds.
inline eng::Sprite* spriteOrEmpty(const std::string& frame) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

// The node's anchor point in the space of `space`.
inline eng::Vec2 positionIn(const eng::Node* space, const eng::Node* node) {
    return space->convertToNodeSpace(node->convertToWorldSpaceAR(eng::Vec2()));
}

}  // namespace Bolo::placement
