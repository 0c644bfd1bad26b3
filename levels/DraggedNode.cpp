/*
 * Builds a sorter piece from a shadow and a picture chosen by id, and animates its way back to the
 * tray. The place has to be stored with setinitialPos before moveToInitialPos is called, because
 * the flight takes its target from there.
 */
#include "levels/DraggedNode.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Sprite.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kRestingScale = 0.85f;
constexpr float kReturnSeconds = 0.1f;

}  // namespace

DraggedNode* DraggedNode::createWithID(int id) {
    return eng::createObjectWith(&DraggedNode::initWithID, id);
}

bool DraggedNode::initWithID(int id) {
    if (!eng::Node::init()) {
        return false;
    }
    char name[48];
    // Id 7 gives mechanic_level_sorter_7.png. The buffer holds any int: 26 fixed characters, at
    // most 11 for the number, and the end mark.
    std::snprintf(name, sizeof name, "mechanic_level_sorter_%i.png", id);
    shadowSprite = eng::Sprite::createWithSpriteFrameName("mechanic_level_sorter_dropshadow.png");
    mainSprite = eng::Sprite::createWithSpriteFrameName(name);
    if (shadowSprite == nullptr || mainSprite == nullptr) {
        return false;
    }
    addChild(shadowSprite, -1);
    addChild(mainSprite, 0);
    // The node takes the picture's size, so centring both sprites at half of it keeps the shadow
    // aligned with the piece.
    const eng::Size size = mainSprite->getContentSize();
    setContentSize(size);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    shadowSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    mainSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    setTag(id);
    return true;
}

void DraggedNode::moveToInitialPos() {
    // Calling this again in mid-flight drops the earlier sequence together with its closing
    // callback, so the sound plays once, after the last flight.
    stopAllActions();
    runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(kReturnSeconds, kRestingScale),
                           eng::MoveTo::create(kReturnSeconds, initialPos)),
        eng::CallFunc::create([this] {
            if (shadowSprite != nullptr) {
                shadowSprite->setVisible(true);
            }
            GameContext::shared()->playSound("wrong", false);
        })));
}

}  // namespace Bolo
