/*
 * Creates grid pieces and manages their touch area, which is both a child and a retained
 * reference.
 */
#include "levels/SlideGridSprite.h"

#include <new>

namespace Bolo {

namespace {
constexpr int kBoundingBoxZ = 10;
}  // namespace

SlideGridSprite* SlideGridSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) SlideGridSprite();
    if (sprite == nullptr) {
        return nullptr;
    }
    const bool ready = frame != nullptr ? sprite->initWithSpriteFrame(frame) : sprite->init();
    if (!ready) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SlideGridSprite::~SlideGridSprite() = default;

void SlideGridSprite::setboundingBoxNode(eng::Node* node) {
    if (boundingBoxNode) {
        // The reference outlasts this removal, so setting the same node again is fine. A null node
        // just removes the old area.
        boundingBoxNode->removeFromParent();
    }
    boundingBoxNode = node;
    if (node != nullptr) {
        addChild(node, kBoundingBoxZ);
    }
}

}  // namespace Bolo
