/*
 * Builds a leaf node from one sprite frame and plays its dip. createWithFrame returns an
 * autoreleased node, or null when allocation or setup fails. initWithFame stacks a waves sprite,
 * which starts without a picture, under the leaf sprite; swing later moves the one and animates
 * the other, so it needs a successful init first.
 */
#include "levels/Lily.h"

#include <new>

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"

namespace Bolo {

namespace {
constexpr int kWavesZ = 1;
constexpr int kLeafZ = 2;
constexpr float kDipShare = 0.15f;
constexpr float kDipSeconds = 0.02f;
constexpr float kRiseSeconds = 0.1f;
}  // namespace

Lily* Lily::createWithFrame(eng::SpriteFrame* frame, bool isBall) {
    auto* lily = new (std::nothrow) Lily();
    if (lily == nullptr) {
        return nullptr;
    }
    if (!lily->initWithFame(frame, isBall)) {
        delete lily;
        return nullptr;
    }
    lily->autorelease();
    return lily;
}

Lily::~Lily() = default;

bool Lily::initWithFame(eng::SpriteFrame* frame, bool ball) {
    if (frame == nullptr || !init()) {
        return false;
    }
    isBall = ball;
    const eng::Size size = frame->getOriginalSize();
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setContentSize(size);
    wavesSprite = eng::Sprite::create();
    lilySprite = eng::Sprite::createWithSpriteFrame(frame);
    if (wavesSprite == nullptr || lilySprite == nullptr) {
        return false;
    }
    wavesSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    lilySprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(wavesSprite, kWavesZ);
    addChild(lilySprite, kLeafZ);
    return true;
}

void Lily::swing(float delay) {
    // MoveBy is relative, so equal moves down and up bring the leaf back to its place: a height of
    // 100 dips by 15. The delay holds back only the dip; the waves start at once, if an animation
    // is set.
    const float dip = getContentSize().height * kDipShare;
    lilySprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::MoveBy::create(kDipSeconds, eng::Vec2(0.0f, -dip)),
        eng::MoveBy::create(kRiseSeconds, eng::Vec2(0.0f, dip))));
    if (wavesAnimation) {
        wavesSprite->runAction(eng::Animate::create(wavesAnimation.get()));
    }
}

}  // namespace Bolo
