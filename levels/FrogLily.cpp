/*
 * Plays the lily frog's three animations, loaded once in init. runIdle and a dry jump share one
 * action tag, so starting either replaces the other, while a splash jump runs its jump, its
 * callback timer and a separate twin sprite side by side. The twin is added to the frog's parent
 * and removes itself when its animation ends.
 */
#include "levels/FrogLily.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/media/Animation.h"
#include "shell/ll/ResourceManager.h"

namespace Bolo {

namespace {
// As long as four frames of the jump animation at 0.03 s each.
constexpr float kTwinDelay = 0.12f;
// The callback waits half the splash as if each of its frames lasted this long.
constexpr float kSplashCallbackFrameSeconds = 0.03f;
}  // namespace

FrogLily* FrogLily::create() {
    return eng::createObject<FrogLily>();
}

FrogLily::~FrogLily() = default;

bool FrogLily::init() {
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    idleAnimation =
        resources->animationWithPattern("frog-jump-ribbit%.4i.png", 1.0f / 30.0f, 1, -1);
    // Jump and splash come from one picture series: 1 to 12 for the jump, 20 onwards for the
    // splash.
    jumpAnimation = resources->animationWithPattern("frog-jump%.4i.png", 0.03f, 1, 12);
    splashAnimation = resources->animationWithPattern("frog-jump%.4i.png", 0.02f, 20, -1);
    eng::SpriteFrame* first = idleAnimation ? idleAnimation->getFirstSpriteFrame() : nullptr;
    // Without an idle picture the frog still initialises, as an empty sprite.
    return first != nullptr ? initWithSpriteFrame(first) : eng::Sprite::init();
}

void FrogLily::runIdle() {
    stopActionByTag(kLoopActionTag);
    if (!idleAnimation) {
        return;
    }
    eng::Action* idle = eng::RepeatForever::create(eng::Animate::create(idleAnimation.get()));
    idle->setTag(kLoopActionTag);
    runAction(idle);
}

void FrogLily::jump(bool flipped, bool splash, std::function<void()> callback) {
    setFlippedX(flipped);
    // Also stops a dry jump still in progress, and its callback then does not run.
    stopActionByTag(kLoopActionTag);
    if (!splash) {
        eng::Action* jumping = eng::Sequence::create(eng::Animate::create(jumpAnimation.get()),
                                                     eng::CallFunc::create(std::move(callback)));
        jumping->setTag(kLoopActionTag);
        runAction(jumping);
        return;
    }
    eng::Sprite* twin = eng::Sprite::createWithSpriteFrame(getSpriteFrame());
    if (twin != nullptr && getParent() != nullptr) {
        twin->setFlippedX(flipped);
        twin->setAnchorPoint(getAnchorPoint());
        twin->setPosition(getPosition());
        // Hidden until the delay is over, so that frog and twin are not seen together.
        twin->setVisible(false);
        getParent()->addChild(twin, getLocalZOrder());
        FrogLily* frog = this;
        twin->runAction(eng::Sequence::create(
            eng::DelayTime::create(kTwinDelay), eng::CallFunc::create([frog, twin] {
                // The frog stays invisible after this; showing it again is up to the caller. The
                // position is read afresh because the frog may have moved since the jump began.
                frog->setVisible(false);
                twin->setPosition(frog->getPosition());
                twin->setVisible(true);
            }),
            eng::Animate::create(splashAnimation.get()), eng::RemoveSelf::create()));
    }
    eng::Action* jumping = eng::Animate::create(jumpAnimation.get());
    jumping->setTag(kJumpActionTag);
    runAction(jumping);
    // A splash of 20 frames gives 20 * 0.03 * 0.5 = 0.3 s, counted from the start of the jump.
    const float wait =
        static_cast<float>(splashAnimation->getFrameCount()) * kSplashCallbackFrameSeconds * 0.5f;
    eng::Action* after = eng::Sequence::create(eng::DelayTime::create(wait),
                                               eng::CallFunc::create(std::move(callback)));
    after->setTag(kSplashCallbackTag);
    runAction(after);
}

}  // namespace Bolo
