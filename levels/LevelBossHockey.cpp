/*
 * Runs a shooting game against a goalkeeper who glides up and down in front of a gate on the
 * right. A swipe that begins near the waiting puck sends it off in a straight line, and a fresh
 * puck takes its place at once, so several can be in flight. Each frame, update tests the pucks in
 * the pucks list against the keeper and the gate; a save or a goal takes the puck off that list,
 * so it is judged once. Actions do the flying and remove the sprites at the end. The level is won
 * when goalsLeft reaches zero.
 */
#include "levels/LevelBossHockey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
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

constexpr float kBlowFrameSeconds = 0.02f;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr float kPuckWaitSeconds = 0.1f;
constexpr float kPuckGrowSeconds = 0.15f;
// The blow circle lies this many goalkeeper widths in front of it and is this large.
constexpr float kBlowDistance = 1.5f;
constexpr float kBlowRadius = 0.35f;

// A real in [0, 1).
double randomFraction() {
    // lrand48 gives 0 to 2147483647, and the divisor is one more, so the result stays below 1. A
    // float could not hold the largest values exactly and would round them up to 1.
    return static_cast<double>(lrand48()) / 2147483648.0;
}

// A node's position is in its parent's space; without a parent it is taken as a world position as
// it stands.
eng::Vec2 worldPosition(const eng::Node& node) {
    return node.getParent() != nullptr ? node.getParent()->convertToWorldSpace(node.getPosition())
                                       : node.getPosition();
}

}  // namespace

LevelBossHockey* LevelBossHockey::create() {
    return eng::createObject<LevelBossHockey>();
}

LevelBossHockey::~LevelBossHockey() = default;

bool LevelBossHockey::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("hockey_level_bg.plist");
    blowing = false;
    return initWithBackgroundFileName("hockey_level_bg.png");
}

void LevelBossHockey::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("hockey_level.plist");
    // The frame and the animations must be fetched before startIdle and addPuck below, which use
    // them.
    puckFrame = frames->getSpriteFrameByName("hockey_level_puck.png");
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    blowAnimation =
        resources->animationWithPattern("hockey_level_blow_%.4i.png", kBlowFrameSeconds, 1, -1);
    kickAnimation =
        resources->animationWithPattern("hockey_kick_effect%.4i.png", kFrameSeconds, 1, -1);
    idleAnimation =
        resources->animationWithPattern("hockey_level_idle_%.4i.png", kFrameSeconds, 1, -1);

    const eng::Size& size = getContentSize();
    gate = eng::Sprite::createWithSpriteFrameName("hockey_level_gate.png");
    if (gate != nullptr) {
        gate->setPosition(size.width * 0.9f, size.height * 0.5f);
        addChild(gate, kGateZ);
    }
    bossSprite = eng::Sprite::createWithSpriteFrameName("hockey_level_boss.png");
    if (bossSprite != nullptr) {
        bossSprite->setScale(kBossScale);
        bossSprite->setPosition(size.width * 0.8f, size.height * 0.5f);
        addChild(bossSprite, kBossZ);
        startIdle();
        // The turning points share the keeper's x, so he moves straight up and down. startGlide
        // reads both, so they are set first.
        topPoint = eng::Vec2(bossSprite->getPositionX(), size.height * 0.8f);
        bottomPoint = eng::Vec2(bossSprite->getPositionX(), size.height * 0.15f);
        startGlide();
    }

    addPuck();
    scheduleUpdate();

    GameContext* context = GameContext::shared();
    goalsLeft =
        GameContext::sequenceItemActionsCount(context->levelSequenceItemAtNumber(levelNumber));
    setActionsCount(goalsLeft);
    createGridsCounterBar(goalsLeft);
    if (getCounterSprite() != nullptr) {
        getCounterSprite()->setVisible(true);
    }
    showGoalsLeft();
}

// Uses bossSprite unchecked: load calls this once the sprite exists, and blow once its animation
// is over. The tag lets blow stop this loop without stopping the glide.
void LevelBossHockey::startIdle() {
    if (idleAnimation == nullptr || idleAnimation->getFrameCount() == 0) {
        return;
    }
    eng::Action* idle = eng::RepeatForever::create(eng::Animate::create(idleAnimation.get()));
    idle->setTag(kIdleActionTag);
    bossSprite->runAction(idle);
}

void LevelBossHockey::startGlide() {
    // At one speed all the way: the first leg is as long as the way left to its turning point.
    const float span = topPoint.y - bottomPoint.y;
    // With turning points at 800 and 150 and the keeper at 500, the span is 650. Going down first
    // covers 350 of it and takes 350 / 650 = 0.54 of moveTime; going up first covers 300 and takes
    // 0.46.
    const float y = bossSprite->getPositionY();
    const bool downFirst = lrand48() % 2 == 1;
    const eng::Vec2 first = downFirst ? bottomPoint : topPoint;
    const eng::Vec2 second = downFirst ? topPoint : bottomPoint;
    const float share =
        span > 0.0f ? (downFirst ? y - bottomPoint.y : topPoint.y - y) / span : 0.0f;
    eng::Sprite* boss = bossSprite;
    const float seconds = moveTime;
    bossSprite->runAction(eng::Sequence::create(
        eng::MoveTo::create(share * moveTime, first),
        eng::CallFunc::create([boss, first, second, seconds] {
            boss->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveTo::create(seconds, second), eng::MoveTo::create(seconds, first))));
        })));
}

void LevelBossHockey::addPuck() {
    eng::Sprite* puck = eng::Sprite::createWithSpriteFrame(puckFrame.get());
    if (puck == nullptr) {
        // Without a puck onTouchBegan refuses touches, so nothing can be shot.
        currentPuck = nullptr;
        return;
    }
    const eng::Size& size = getContentSize();
    puck->setPosition(size.width * 0.1f, size.height * 0.5f);
    addChild(puck, kPuckZ);
    currentPuck = puck;
    // The waiting puck is on the list from the start, so update tests it even before it is shot.
    pucks.emplace_back(puck);
    puck->setScale(0.0f);
    puck->runAction(eng::Sequence::create(
        eng::DelayTime::create(kPuckWaitSeconds),
        eng::EaseBackOut::create(eng::ScaleTo::create(kPuckGrowSeconds, 1.0f))));
}

void LevelBossHockey::removePuck(eng::Sprite* puck) {
    // The parent and the list may hold the last references. This one keeps the puck alive until
    // both have let go, so the pointer stays valid for forgetPuck.
    const eng::RefPtr<eng::Sprite> keep(puck);
    puck->removeFromParent();
    forgetPuck(puck);
}

// Does nothing for a puck already off the list, which happens when a scored puck reaches the end
// of its shot and removePuck runs.
void LevelBossHockey::forgetPuck(const eng::Sprite* puck) {
    pucks.erase(
        std::remove_if(pucks.begin(), pucks.end(),
                       [puck](const eng::RefPtr<eng::Sprite>& p) { return p.get() == puck; }),
        pucks.end());
}

bool LevelBossHockey::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (currentPuck == nullptr || currentPuck->getParent() == nullptr) {
        return false;
    }
    // The puck's position is in its parent's space, so the touch is brought there to compare.
    // touchStart stays in world space, as onTouchEnded subtracts it from another world position.
    const eng::Vec2 at = currentPuck->getParent()->convertToNodeSpace(touch->getLocation());
    const eng::Size& puck = currentPuck->getContentSize();
    const eng::Vec2& centre = currentPuck->getPosition();
    if (std::abs(at.x - centre.x) > kTouchReach * puck.width ||
        std::abs(at.y - centre.y) > kTouchReach * puck.height) {
        return false;
    }
    touchStart = touch->getLocation();
    return true;
}

void LevelBossHockey::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    const eng::Vec2 delta = touch->getLocation() - touchStart;
    const float length = delta.length();
    // Only a way to the right shoots; a touch that went nowhere has no way at all.
    if (length <= 0.0f || currentPuck == nullptr || delta.x <= 0.0f) {
        return;
    }
    // The swipe gives the direction and not the speed: (30, 40) has length 50 and becomes (0.6,
    // 0.8), the same as (60, 80) would.
    const eng::Vec2 direction = delta * (1.0f / length);
    startLevel();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // The window's diagonal is as long as any straight way across it, so a shot reaches the edge
    // from wherever it starts. A window of 1024 by 768 gives 1280, covered in kShotSeconds.
    const float reach = eng::Vec2(window.width, window.height).length();
    // A local copy, since addPuck below points currentPuck at the next puck while the callback
    // must still remove this one.
    eng::Sprite* puck = currentPuck;
    const eng::Vec2 target =
        puck->getParent()->convertToNodeSpace(worldPosition(*puck) + direction * reach);
    GameContext::shared()->playSound("boss_hockey_swipe", false);
    puck->runAction(
        eng::Sequence::create(eng::MoveTo::create(kShotSeconds, target),
                              eng::CallFunc::create([this, puck] { removePuck(puck); })));
    addPuck();
}

void LevelBossHockey::update(float /*dt*/) {
    // A copy: saves and goals take pucks out of the list on the way.
    pucksToCheck.assign(pucks.begin(), pucks.end());
    for (const auto& held : pucksToCheck) {
        eng::Sprite* puck = held.get();
        // Already taken out of the scene, so it has no place left to test.
        if (puck->getParent() == nullptr) {
            continue;
        }
        // One blow at a time; the flag falls when the animation ends, and a puck still in the
        // circle then sets off another.
        if (!blowing && meetsBlowCircle(*puck)) {
            blow();
        }
        if (bossSprite != nullptr && bossSprite->getParent() != nullptr) {
            const eng::Vec2 inBossSpace =
                bossSprite->getParent()->convertToNodeSpace(worldPosition(*puck));
            if (bossSprite->getBoundingBox().containsPoint(inBossSpace)) {
                // Ends the shot, which would otherwise pull against the deflection and later call
                // removePuck. The continue below keeps a saved puck from also scoring in this
                // frame.
                puck->stopAllActions();
                hitPuck(puck);
                continue;
            }
        }
        const eng::Vec2 at = worldPosition(*puck);
        const float windowHeight = eng::Director::getInstance()->getWinSize().height;
        // A goal is judged by the gate's x and the window's height, not by the gate's picture. A
        // puck that has left the window at the top or bottom flies on without scoring.
        if (gate != nullptr && at.y >= 0.0f && at.y <= windowHeight &&
            worldPosition(*gate).x <= at.x) {
            goal(puck);
        }
    }
    // Lets go of the pucks as the copy did: those out of play may be freed now.
    pucksToCheck.clear();
}

// Both shapes are compared in the parent's coordinates, hence the test for a common parent. With a
// keeper 100 wide at (800, 500), the circle has its centre at (650, 500) and radius 35. A puck's
// box from x 600 to 620 around y 500 has its nearest point at (620, 500), 30 away, so it meets the
// circle. A centre inside the box gives distance 0.
bool LevelBossHockey::meetsBlowCircle(const eng::Sprite& puck) const {
    if (bossSprite == nullptr || puck.getParent() != bossSprite->getParent()) {
        return false;
    }
    const float width = bossSprite->getContentSize().width;
    const eng::Vec2 centre(bossSprite->getPositionX() - kBlowDistance * width,
                           bossSprite->getPositionY());
    const float radius = kBlowRadius * width;
    const eng::Rect box = puck.getBoundingBox();
    const float nearestX = std::clamp(centre.x, box.getMinX(), box.getMaxX());
    const float nearestY = std::clamp(centre.y, box.getMinY(), box.getMaxY());
    return eng::Vec2(nearestX, nearestY).distance(centre) <= radius;
}

// update calls this after meetsBlowCircle, which has made sure of bossSprite. Without frames it
// returns before raising blowing, as no callback would come to lower it.
void LevelBossHockey::blow() {
    if (blowAnimation == nullptr || blowAnimation->getFrameCount() == 0) {
        return;
    }
    blowing = true;
    // Both animations set the keeper's picture, so the idle one has to stop; the glide goes on and
    // he blows while moving.
    bossSprite->stopActionByTag(kIdleActionTag);
    bossSprite->runAction(eng::Sequence::create(eng::Animate::create(blowAnimation.get()),
                                                eng::CallFunc::create([this] {
                                                    blowing = false;
                                                    startIdle();
                                                })));
}

void LevelBossHockey::goal(eng::Sprite* puck) {
    GameContext::shared()->playSound("boss_hockey_goal", false);
    // It flies on and goes at the end of its shot.
    forgetPuck(puck);
    // Pucks still flying when the last goal is in count for nothing.
    if (goalsLeft <= 0) {
        return;
    }
    goalsLeft -= 1;
    showGoalsLeft();
    // The place of this goal counted from 0: of 3 goals the first leaves 2 and gives 3 - 2 - 1 =
    // 0. Later goals return above, so finish is called once.
    checkGridsCounterBar(getActionsCount() - goalsLeft - 1);
    if (goalsLeft == 0) {
        finish();
    }
}

void LevelBossHockey::hitPuck(eng::Sprite* puck) {
    GameContext::shared()->playSound("boss_hockey_hit", false);
    const eng::Size& size = getContentSize();
    const auto deflection = [&size](float low, float high) {
        // The draw gives 1 to 4, so x falls at 0.1 to 0.4 of the level's width and the puck goes
        // back to the left.
        const float x = size.width * static_cast<float>(lrand48() % 4 + 1) / 10.0f;
        const float y = size.height * (randomFraction() > 0.5 ? low : high);
        return eng::Vec2(x, y);
    };
    // In a level 600 high this aims below it, at -60 or -300. A puck in the upper half gets a
    // fresh draw at 540 or 300 instead.
    eng::Vec2 target = deflection(-0.1f, -0.5f);
    eng::Node* parent = puck->getParent();
    if (parent != nullptr && puck->getPositionY() > 0.5f * parent->getContentSize().height) {
        target = deflection(0.9f, 0.5f);
    }

    eng::Sprite* kick = eng::Sprite::create();
    if (parent != nullptr && kick != nullptr && kickAnimation != nullptr &&
        kickAnimation->getFrameCount() > 0) {
        kick->setPosition(puck->getPosition());
        // One step above the puck, so the effect covers it; it stays at the point of the save and
        // removes itself when its frames are over.
        parent->addChild(kick, puck->getLocalZOrder() + 1);
        kick->runAction(eng::Sequence::create(eng::Animate::create(kickAnimation.get()),
                                              eng::RemoveSelf::create()));
    }
    puck->runAction(eng::Sequence::create(eng::MoveTo::create(kDeflectSeconds, target),
                                          eng::RemoveSelf::create()));
    // The puck is still inside the keeper's box in the next frames; left on the list, it would be
    // saved again and again. The scene keeps the sprite until its action removes it.
    forgetPuck(puck);
}

void LevelBossHockey::finish() {
    finishLevel(true, kFinishDelay);
}

void LevelBossHockey::showGoalsLeft() {
    if (getCounterLabel() == nullptr) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%i", goalsLeft);
    getCounterLabel()->setString(text);
}

}  // namespace Bolo
