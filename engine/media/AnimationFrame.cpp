/*
 * Pairs a sprite frame with its delay units, refusing to initialise without a picture.
 */
#include "engine/media/AnimationFrame.h"

#include "engine/media/SpriteFrame.h"

namespace eng {

AnimationFrame::AnimationFrame() = default;
AnimationFrame::~AnimationFrame() = default;

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    return createObject<AnimationFrame>(spriteFrame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* spriteFrame, float delayUnits) {
    if (spriteFrame == nullptr) {
        return false;
    }
    spriteFrame_ = spriteFrame;
    setDelayUnits(delayUnits);
    return true;
}

void AnimationFrame::setDelayUnits(float delayUnits) {
    // Written as "greater than 0" so that NaN, for which each comparison is false, ends up as 0
    // too.
    delayUnits_ = delayUnits > 0.0f ? delayUnits : 0.0f;
}

}  // namespace eng
