/*
 * Moves a frog from pole to pole, breaking the one it leaves, until none is left. Loading builds
 * the field, shuffles `poles` and perches the frog. From then on `poles` serves both as the route,
 * taken from the back, and as the count of hits to come. A touch on the frog detaches it, breaks
 * its pole, updates the counters and then either hops on or lands. The frog's parent tells where
 * it is: a pole while perched, nothing between two poles, and the level itself after the last hit.
 */
#include "levels/LevelBossNinja.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "levels/TimeProgressBar.h"
#include "shell/LabelNode.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kBurstFrameSeconds = 0.04f;
constexpr float kBrokenFrameSeconds = 1.0f / 30.0f;
constexpr float kPopInSeconds = 0.3f;
constexpr float kPopInPeriod = 0.5f;
// Where the frog sits on its pole, and where the copy that hops ahead shows, as shares of the
// pole's size.
constexpr float kPerchHeight = 0.79f;
constexpr float kHopHeight = 0.7f;

}  // namespace

LevelBossNinja* LevelBossNinja::create() {
    return eng::createObject<LevelBossNinja>();
}

LevelBossNinja::~LevelBossNinja() = default;

bool LevelBossNinja::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ninja_level_bg.plist");
    if (!initWithBackgroundFileName("ninja_level_bg.png")) {
        return false;
    }
    // The forest stands on the bottom edge.
    if (eng::Sprite* background = getBgSprite()) {
        background->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        background->setPosition(0.5f * getContentSize().width, 0.0f);
    }
    return true;
}

void LevelBossNinja::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("universal_pop.plist");
    frames->addSpriteFramesWithFile("ninja_level.plist");
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    burstAnimation = resources->animationWithPattern("double_tap_level_bursting_effect%.4i.png",
                                                     kBurstFrameSeconds, 1, -1);
    // Has to be loaded before `buildField`, which takes this animation's first frame as the
    // picture of an intact pole.
    brokenAnimation =
        resources->animationWithPattern("bamboo_broken_%.4i.png", kBrokenFrameSeconds, 1, -1);
    buildField();

    frog = eng::Sprite::createWithSpriteFrameName("ninja_level_ninja_frog.png");
    if (frog) {
        frog->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    }
    if (getCounterSprite() != nullptr) {
        getCounterSprite()->setVisible(true);
    }
    // One hit per pole, whatever the slot asks.
    showPolesLeft();
    setActionsCount(kPoles);
    createGridsCounterBar(kPoles);
    // Comes after the label is set, because it takes a pole out of `poles`: the label must read
    // nine while the frog already sits on the first one.
    placeFrog();
}

void LevelBossNinja::buildField() {
    poles.clear();
    field = LL::GridNode::createWithRowsAndColumns(kRows, kColumns);
    eng::SpriteFrame* intact = brokenAnimation ? brokenAnimation->getFirstSpriteFrame() : nullptr;
    if (field == nullptr || intact == nullptr) {
        // Without a grid or a pole picture there is no field and `poles` stays empty, so
        // `placeFrog` returns at once and the frog gets no parent.
        field = nullptr;
        return;
    }
    const eng::Size& size = getContentSize();
    field->setContentSize(eng::Size(0.8f * size.width, 0.65f * size.height));
    field->setPosition(0.5f * size.width, 0.35f * size.height);
    addChild(field, kFieldZ);
    // The z orders set in this loop run 10, 9, 8 in row 0, then 7, 6, 5, then 4, 3, 2, so no two
    // poles share one and overlaps are settled the same way in every frame.
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            eng::Sprite* pole = eng::Sprite::createWithSpriteFrame(intact);
            if (pole == nullptr) {
                continue;
            }
            // Each pole stands on its cell's bottom edge.
            pole->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
            field->addNode(pole, i, j, eng::Vec2(0.5f, 0.0f));
            // Front rows above back rows, left above right.
            pole->setLocalZOrder(10 - 3 * i - j);
            poles.emplace_back(pole);
        }
    }
    // Draws the whole route once, after the z orders are set from the cells, so shuffling the list
    // changes nothing about how the poles are drawn.
    for (std::size_t p = 1; p < poles.size(); ++p) {
        std::swap(poles[p], poles[static_cast<std::size_t>(lrand48()) % (p + 1)]);
    }
}

void LevelBossNinja::showPolesLeft() {
    if (getCounterLabel() == nullptr) {
        return;
    }
    char text[24];
    // The count leaves out the pole the frog sits on, so it equals the hits left only while the
    // frog is between poles or not yet placed. That is why callers show it before `placeFrog`
    // takes the next pole: after the first hit it reads 8.
    std::snprintf(text, sizeof text, "%li", static_cast<long>(poles.size()));
    getCounterLabel()->setString(text);
}

void LevelBossNinja::placeFrog() {
    if (!frog || poles.empty()) {
        return;
    }
    // Copied before `pop_back` drops the vector's reference, so that the pole stays valid to the
    // end of the method.
    const eng::RefPtr<eng::Sprite> pole = poles.back();
    poles.pop_back();
    const eng::Size& size = pole->getContentSize();
    frog->setScale(0.0f);
    frog->runAction(
        eng::EaseElasticOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f), kPopInPeriod));
    // In the pole's own space, measured from its bottom left corner: on a pole 200 tall the frog's
    // feet are at 158. As a child of the pole, the frog needs no level coordinates.
    frog->setPosition(0.5f * size.width, kPerchHeight * size.height);
    pole->addChild(frog.get());
}

bool LevelBossNinja::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    eng::Node* pole = frog ? frog->getParent() : nullptr;
    // `finished` is tested as well as the parent because after landing the frog's parent is the
    // level, which must not be cast to a sprite and broken as a pole. A frog between two poles has
    // no parent, so a touch then does nothing.
    if (finished || pole == nullptr ||
        !frog->getBoundingBox().containsPoint(pole->convertToNodeSpace(touch->getLocation()))) {
        return true;
    }
    startLevel();
    GameContext::shared()->playSound("universal_pop", false);
    // Read while the frog is still attached, since the conversion goes through the pole. The burst
    // and the landing both start from this point.
    const eng::Vec2 at = convertToNodeSpace(pole->convertToWorldSpace(frog->getPosition()));

    // The frog leaves with its pop-in still running.
    const eng::RefPtr<eng::Sprite> keep(frog);
    // The frog must be off the pole before it breaks, or it would leave the screen together with
    // the pole as its child.
    frog->removeFromParentAndCleanup(false);
    breakPole(static_cast<eng::Sprite*>(pole));

    showPolesLeft();
    // Gives the index of the hit from zero: 9 - 8 - 1 = 0 after the first, 9 - 0 - 1 = 8 after the
    // last.
    checkGridsCounterBar(getActionsCount() - static_cast<int>(poles.size()) - 1);
    if (poles.empty()) {
        landFrog(at);
    } else {
        hopToNextPole(at);
    }
    return true;
}

void LevelBossNinja::breakPole(eng::Sprite* pole) {
    if (!brokenAnimation) {
        pole->removeFromParent();
        return;
    }
    // The pole has already left `poles`, but the field keeps it as a child until the animation has
    // played and `RemoveSelf` runs.
    pole->runAction(eng::Sequence::create(eng::Animate::create(brokenAnimation.get()),
                                          eng::RemoveSelf::create()));
}

void LevelBossNinja::landFrog(const eng::Vec2& levelPoint) {
    // Set before the frog gets a parent again, so that touches on it during the jump no longer
    // count as hits.
    finished = true;
    if (getTimerBar() != nullptr) {
        getTimerBar()->pause();
    }
    frog->setPosition(levelPoint);
    addChild(frog.get(), kFrogZ);
    // Ends a pop-in that may still be running, so the jump is the one action left on the frog.
    frog->stopAllActions();
    // The x is unchanged, so the frog comes straight down, after rising 1.5 times its height.
    // `finish` waits for the end of the jump: the win is asked for 0.3 s after the hit, and
    // `kFinishDelay` is added to that.
    const eng::Vec2 ground(levelPoint.x, 0.01f * getContentSize().height);
    frog->runAction(eng::Sequence::create(
        eng::JumpTo::create(kLandingSeconds, ground, 1.5f * frog->getContentSize().height, 1),
        eng::CallFunc::create([this] { finish(); })));
}

void LevelBossNinja::hopToNextPole(const eng::Vec2& levelPoint) {
    if (burstAnimation && burstAnimation->getFirstSpriteFrame() != nullptr) {
        eng::Sprite* burst =
            eng::Sprite::createWithSpriteFrame(burstAnimation->getFirstSpriteFrame());
        burst->setAnchorPoint(eng::Vec2(0.5f, 0.25f));
        burst->setPosition(levelPoint);
        addChild(burst, kBurstZ);
        burst->runAction(eng::Sequence::create(eng::Animate::create(burstAnimation.get()),
                                               eng::RemoveSelf::create()));
    }
    // For a frame the frog shows where it lands, then it perches there.
    const eng::Sprite* next = poles.back().get();
    const eng::Size& size = next->getContentSize();
    const eng::Vec2 world =
        next->convertToWorldSpace(eng::Vec2(0.5f * size.width, kHopHeight * size.height));
    eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(frog->getSpriteFrame());
    if (copy == nullptr) {
        // With no copy to show, the frog perches at once and the hop still takes place.
        placeFrog();
        return;
    }
    copy->setAnchorPoint(frog->getAnchorPoint());
    copy->setPosition(convertToNodeSpace(world));
    addChild(copy, kFrogZ);
    // The zero delay puts `placeFrog` off until the actions are next stepped. Until then the real
    // frog has no parent and can't be hit. The copy goes right after the frog is back, so there is
    // no gap between them.
    copy->runAction(eng::Sequence::create(eng::DelayTime::create(0.0f),
                                          eng::CallFunc::create([this] { placeFrog(); }),
                                          eng::RemoveSelf::create()));
}

void LevelBossNinja::finish() {
    finishLevel(true, kFinishDelay);
}

}  // namespace Bolo
