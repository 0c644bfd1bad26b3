/*
 * Builds a candy sprite with a second, pictureless sprite as its child for the bubble; init fails
 * if either of the two cannot be made.
 */
#include "levels/CandySprite.h"

#include "engine/media/SpriteFrame.h"

namespace Bolo {

CandySprite* CandySprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    if (frame == nullptr) {
        return nullptr;
    }
    return eng::createObjectWith(&CandySprite::initWithSpriteFrame, frame);
}

CandySprite::~CandySprite() = default;

bool CandySprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    if (!eng::Sprite::initWithSpriteFrame(frame)) {
        return false;
    }
    eng::Sprite* bubble = eng::Sprite::create();
    if (bubble == nullptr) {
        return false;
    }
    // The child is placed in the candy's own coordinates: a 100 by 80 picture puts it at 50, 40.
    const eng::Size& size = getContentSize();
    bubble->setPosition(size.width * 0.5f, size.height * 0.5f);
    setBubbleSprite(bubble);
    addChild(bubble);
    return true;
}

void CandySprite::setBubbleSprite(eng::Sprite* sprite) {
    bubbleSprite = sprite;
}

}  // namespace Bolo
