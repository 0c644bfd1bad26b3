/*
 * Keeps a bag picture and a frog as children of one node and moves the frog whenever the bag, the
 * frog or the side changes. The bag has to be set first, since the frog's place is worked out from
 * the bag's size.
 */
#include "levels/FruitBag.h"

#include "engine/nodes/Sprite.h"

namespace Bolo {

namespace {

// Where the frog stands, as shares of the bag's size.
constexpr float kFrogHeight = 0.85f;
constexpr float kRightFrogX = 1.1f;

}  // namespace

FruitBag* FruitBag::create() {
    return eng::createObject<FruitBag>();
}

bool FruitBag::init() {
    if (!eng::Node::init()) {
        return false;
    }
    // The grid puts a bag's centre on its cell's centre.
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

void FruitBag::setBagNode(eng::Node* node) {
    if (bagNode) {
        bagNode->removeFromParent();
    }
    // Passing null takes the bag away but leaves the frog and the node's size as they were.
    bagNode = node;
    if (node == nullptr) {
        return;
    }
    const eng::Size size = node->getContentSize();
    setContentSize(size);
    node->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    node->setPosition(size.width * 0.5f, 0.0f);
    addChild(node, kBagZ);
    placeFrog();
}

void FruitBag::setFrogNode(eng::Node* node) {
    if (!bagNode) {
        return;
    }
    if (frogNode) {
        frogNode->removeFromParent();
    }
    frogNode = node;
    if (node == nullptr) {
        return;
    }
    addChild(node, kFrogZ);
    placeFrog();
}

void FruitBag::setIsLeft(bool left) {
    isLeft = left;
    placeFrog();
}

void FruitBag::placeFrog() {
    // A frog node that is not a sprite is still added as a child, but is neither placed nor
    // mirrored.
    auto* frog = dynamic_cast<eng::Sprite*>(frogNode.get());
    if (frog == nullptr || !bagNode) {
        return;
    }
    const eng::Size& bag = bagNode->getContentSize();
    frog->setFlippedX(!isLeft);
    // For a 200 by 100 bag the frog stands at 0, 85 on the left or 220, 85 on the right.
    frog->setPosition(isLeft ? 0.0f : bag.width * kRightFrogX, bag.height * kFrogHeight);
}

}  // namespace Bolo
