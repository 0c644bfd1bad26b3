/*
 * Plays a boss that is tapped until the slot's hits are used up, shrinking a little with every
 * hit. Loading puts the picture into a holder node, and the two share the scaling: the holder
 * carries the lasting shrink, the picture the short squash, so neither action overwrites the
 * other's scale. A touch inside the holder's box lowers `hitsLeft`, updates the label and the bar,
 * then starts the squash, the shrink, a flash at the finger and a shake of the whole level. The
 * last hit also finishes the level.
 */
#include "levels/LevelBossSumo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/LabelNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kBlinkFrameSeconds = 1.0f / 30.0f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kFlashSeconds = 0.3f;
constexpr float kFlashEaseRate = 2.0f;
constexpr float kShakeStepSeconds = 0.02f;

// A real in [0.01, 0.02]: one step of the shake, as a share of the flash picture's width.
float shakeShare() {
    // `lrand48` gives 0 to 2147483647, so the quotient runs from 0 to 1 with both ends included.
    // The division is done in double because a float can't hold every 31-bit integer exactly.
    return 0.01f + 0.01f * static_cast<float>(static_cast<double>(lrand48()) / 2147483647.0);
}

}  // namespace

LevelBossSumo* LevelBossSumo::create() {
    return eng::createObject<LevelBossSumo>();
}

LevelBossSumo::~LevelBossSumo() = default;

bool LevelBossSumo::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("boss_1_level_bg.plist");
    return initWithBackgroundFileName("boss_1_level_bg.png");
}

void LevelBossSumo::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("boss_1_level.plist");
    frames->addSpriteFramesWithFile("boss_1_level_boss.plist");

    GameContext* context = GameContext::shared();
    // `totalHits` keeps the starting number for working out the boss's size, while `hitsLeft`
    // counts down.
    totalHits = hitsLeft =
        GameContext::sequenceItemActionsCount(context->levelSequenceItemAtNumber(levelNumber));

    bossSprite = eng::Sprite::createWithSpriteFrameName("boss_1_level_boss.png");
    bossHolder = eng::Node::create();
    if (bossSprite != nullptr && bossHolder != nullptr) {
        const eng::Size& picture = bossSprite->getContentSize();
        // Anchored at the middle of the bottom edge, so the feet stay on the ground while the
        // holder shrinks.
        bossHolder->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        // A plain node has no size of its own; with the picture's size its bounding box covers the
        // sumo, and that box is what `onTouchBegan` tests.
        bossHolder->setContentSize(picture);
        // The sumo stands on the background's ground; without one, on the level's.
        eng::Node* ground = getBgSprite() != nullptr ? static_cast<eng::Node*>(getBgSprite())
                                                     : static_cast<eng::Node*>(this);
        const eng::Size& groundSize = ground->getContentSize();
        bossHolder->setPosition(groundSize.width * 0.5f, groundSize.height * 0.22f);
        ground->addChild(bossHolder, kBossZ);
        bossSprite->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        bossSprite->setPosition(picture.width * 0.5f, 0.0f);
        bossHolder->addChild(bossSprite);
    } else {
        // Both are cleared together, so the holder's null check in `onTouchBegan` covers the
        // picture too, which `squash` uses without a check of its own.
        bossSprite = nullptr;
        bossHolder = nullptr;
    }

    // Kept for the whole level: it is the flash's picture, and its width sets how far the shake
    // goes.
    tapEffectFrame = frames->getSpriteFrameByName("boss_1_tap_effect.png");

    eng::Animation* blink = LL::ResourceManager::shared()->animationWithPattern(
        "boss_1_level_boss_blink_idle%.4i.png", kBlinkFrameSeconds, 1, -1);
    if (bossSprite != nullptr && blink != nullptr && blink->getFirstSpriteFrame() != nullptr) {
        eng::Sprite* eyes = eng::Sprite::createWithSpriteFrame(blink->getFirstSpriteFrame());
        if (eyes != nullptr) {
            const eng::Size& size = bossSprite->getContentSize();
            eyes->setPosition(size.width * 0.5f, size.height * 0.5f);
            // As a child of the picture the blink follows the squash and the shrink. Its loop runs
            // on its own sprite, so the `stopAllActions` in `squash` does not end it.
            bossSprite->addChild(eyes);
            eyes->runAction(eng::RepeatForever::create(eng::Animate::create(blink)));
        }
    }

    setActionsCount(totalHits);
    createGridsCounterBar(totalHits);
    if (getCounterSprite() != nullptr) {
        getCounterSprite()->setVisible(true);
    }
    showHitsLeft();
}

bool LevelBossSumo::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (bossHolder == nullptr || bossHolder->getParent() == nullptr) {
        return true;
    }
    const eng::Vec2 inParent = bossHolder->getParent()->convertToNodeSpace(touch->getLocation());
    // The box scales with the holder, so the target gets smaller as the hits go in. A touch
    // outside it is still claimed but changes nothing.
    if (!bossHolder->getBoundingBox().containsPoint(inParent)) {
        return true;
    }
    char sound[32];
    std::snprintf(sound, sizeof sound, "boss_sumo_%i", static_cast<int>(lrand48() % 2 + 1));
    GameContext::shared()->playSound(sound, false);
    startLevel();

    hitsLeft -= 1;
    showHitsLeft();
    // The index of this hit from zero: with 10 hits in all, the first gives 10 - 9 - 1 = 0 and the
    // last 10 - 0 - 1 = 9.
    checkGridsCounterBar(getActionsCount() - hitsLeft - 1);

    squash();
    // A slot without hits to take would divide by nothing: the sumo is as small as it gets.
    const float share =
        totalHits > 0 ? static_cast<float>(std::max(hitsLeft, 0)) / static_cast<float>(totalHits)
                      : 0.0f;
    // Goes in a straight line from full size to `kSmallestScale`: with 5 of 10 hits left the share
    // is 0.5 and the target lies halfway between the two. The share can't drop below 0, so neither
    // does the size drop below the smallest.
    bossHolder->runAction(
        eng::ScaleTo::create(kShrinkSeconds, kSmallestScale + (1.0f - kSmallestScale) * share));
    // The flash is a child of the level, not of the sumo, so the touch is converted to the level's
    // space and the flash does not shrink with the boss.
    flashAt(convertToNodeSpace(touch->getLocation()));
    shake();

    // Also true when the slot gave no hits: the first touch takes the count to -1 and ends the
    // level.
    if (hitsLeft <= 0) {
        finish();
    }
    return true;
}

void LevelBossSumo::finish() {
    finishLevel(true, kFinishDelay);
}

void LevelBossSumo::showHitsLeft() {
    if (getCounterLabel() == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", hitsLeft);
    getCounterLabel()->setString(text);
}

void LevelBossSumo::squash() {
    // A quick second tap would otherwise start from a half-squashed shape and run beside the old
    // sequence. The reset to 1 makes the steps begin from the same shape: wide and low, narrow and
    // tall, then normal, in 0.275 s.
    bossSprite->stopAllActions();
    bossSprite->setScale(1.0f);
    bossSprite->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f, 0.95f),
                                                eng::ScaleTo::create(0.1f, 0.95f, 1.05f),
                                                eng::ScaleTo::create(0.075f, 1.0f, 1.0f)));
}

void LevelBossSumo::flashAt(const eng::Vec2& levelPoint) {
    eng::Sprite* flash = eng::Sprite::createWithSpriteFrame(tapEffectFrame.get());
    if (flash == nullptr) {
        return;
    }
    // Adds the product of the flash and what lies behind it to what lies behind it, so it
    // brightens the picture: 0.5 under a flash of 0.4 becomes 0.5 + 0.5 * 0.4 = 0.7, while black
    // stays black.
    flash->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
    flash->setPosition(levelPoint);
    addChild(flash, kFlashZ);
    flash->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::ScaleTo::create(kFlashSeconds, 0.0f), kFlashEaseRate),
        eng::RemoveSelf::create()));
}

void LevelBossSumo::shake() {
    // Without the flash picture the width is 0, so the random steps move nothing and just the
    // final move to the centre has an effect.
    const float w = tapEffectFrame ? tapEffectFrame->getOriginalSize().width : 0.0f;
    float r[8];
    for (float& share : r) {
        share = shakeShare();
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Moves stack, so shakes of quick hits overlap and the last one still lands on the centre.
    runAction(eng::Sequence::create(
        eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w * r[0], w * r[1])),
        eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w * r[2], -w * r[3])),
        eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w * r[4], w * r[5])),
        eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w * r[6], -w * r[7])),
        eng::MoveTo::create(kShakeStepSeconds,
                            eng::Vec2(window.width * 0.5f, window.height * 0.5f))));
}

}  // namespace Bolo
