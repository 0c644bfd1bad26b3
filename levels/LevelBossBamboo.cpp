/*
 * Runs a swipe game on a row of four stalks: the swipe that matches the candy's stalk gets it
 * eaten, and the next candy grows on a different stalk. Touches go through a second listener into
 * a gesture recognizer, which calls back with a swipe; its move code waits briefly in pendingMove
 * and is then judged right or wrong. Timed actions and their callbacks carry the rest, while
 * dashing and locked mark the stretches in which new swipes are dropped. init builds the input
 * side and load the picture side, and swipes need both.
 */
#include "levels/LevelBossBamboo.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "levels/SimpleGestureRecognizer.h"
#include "shell/LabelNode.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The tag is the move code that gets a candy on this stalk eaten. It also becomes the sprite's
// tag, so a swipe finds its stalk by tag alone. The column counts from 0 in the grid's single row,
// and the strings are sprite frame names.
struct Stalk {
    int tag;
    int column;
    const char* picture;
    const char* arrow;
    const char* right;
    const char* wrong;
};

// In the order the level keeps them; the columns put them down, left, right, up.
constexpr Stalk kStalks[] = {
    {LevelBossBamboo::kMoveLeft, 1, "bamboo_level_bamboo_1.png", "bamboo_level_left.png",
     "bamboo_level_left_true.png", "bamboo_level_left_false.png"},
    {LevelBossBamboo::kMoveDown, 0, "bamboo_level_bamboo_2.png", "bamboo_level_down.png",
     "bamboo_level_down_true.png", "bamboo_level_down_false.png"},
    {LevelBossBamboo::kMoveUp, 3, "bamboo_level_bamboo_3.png", "bamboo_level_up.png",
     "bamboo_level_up_true.png", "bamboo_level_up_false.png"},
    {LevelBossBamboo::kMoveRight, 2, "bamboo_level_bamboo_4.png", "bamboo_level_right.png",
     "bamboo_level_right_true.png", "bamboo_level_right_false.png"},
};

// Covers the columns 0 to 3 used in kStalks; a stalk with a higher column needs this raised with
// it.
constexpr int kColumns = 4;
// 5.5 stalk widths: with stalks 100 wide the grid spans 550, which leaves room between the four.
constexpr float kGridWidthInStalks = 5.0f * 1.1f;
constexpr float kSwallowFrameSeconds = 1.0f / 30.0f;
// Equals three streak steps of 0.03 s, so the swallow frames begin as the streak turns back.
// Change the two together.
constexpr float kSwallowStart = 0.09f;
constexpr float kStreakStepSeconds = 0.03f;
constexpr float kStreakTurn = 65.0f;
// A flash lasts 0.1 + 0.2 + 0.1 = 0.4 s, twice as long as the shake of a wrong swipe with its four
// steps of 0.05 s.
constexpr float kFlashInSeconds = 0.1f;
constexpr float kFlashHoldSeconds = 0.2f;
constexpr float kFlashOutSeconds = 0.1f;
constexpr float kShakeShare = 0.1f;
// Fractions of the stalk's own size. A stalk of 100 by 400 gets its overlays and arrow at (49,
// 360) and its candy at (45, 380).
const eng::Vec2 kOverlayPlace(0.49f, 0.9f);
const eng::Vec2 kCandyPlace(0.45f, 0.95f);
// Anchor points in fractions of the streak's picture. Values outside 0 to 1 put the pivot beside
// the picture, so a change of anchor slides the streak while its position stays put, and rotation
// swings it about that outside point.
const eng::Vec2 kStreakOut(-0.55f, 0.95f);
const eng::Vec2 kStreakRun(0.0f, 0.55f);
const eng::Vec2 kStreakBack(1.22f, 0.5f);
const eng::Vec2 kMiddleTop(0.5f, 1.0f);
const eng::Vec2 kMiddleBottom(0.5f, 0.0f);

// Degrees clockwise from up of the unit vector from `from` to `to`.
float headingDegrees(const eng::Vec2& from, const eng::Vec2& to) {
    // Passing x before y to atan2 measures from the upward axis: straight right, (1, 0), gives
    // atan2(1, 0) = 90 degrees, and straight left, (-1, 0), gives -90.
    const eng::Vec2 unit = (to - from).getNormalized();
    return eng::radiansToDegrees(std::atan2(unit.x, unit.y));
}

// The overlay of `tag` on a stalk fades in, stays a moment and fades out.
void flashOverlay(eng::Sprite* bamboo, int tag) {
    eng::Node* overlay = bamboo != nullptr ? bamboo->getChildByTag(tag) : nullptr;
    if (overlay == nullptr) {
        return;
    }
    // The shake of a wrong swipe ends after 0.2 s, so a second one can reach this overlay while it
    // is still flashing. Without the stop, two sequences would fight over its opacity; the new
    // fade starts from whatever opacity is left.
    overlay->stopAllActions();
    overlay->runAction(eng::Sequence::create(eng::FadeTo::create(kFlashInSeconds, 255),
                                             eng::DelayTime::create(kFlashHoldSeconds),
                                             eng::FadeTo::create(kFlashOutSeconds, 0)));
}

// The picture of that frame; an empty sprite when the frame is missing, so that the level
// still plays (and the content check names the missing picture).
eng::Sprite* spriteOf(const std::string& frame) {
    // load and addMarker use the result without a null check and rely on this fallback.
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite != nullptr ? sprite : eng::Sprite::create();
}

// A sprite of `frame` anchored middle-top at the overlay place of `bamboo`, as its child.
eng::Sprite* addMarker(eng::Sprite* bamboo, eng::Sprite* marker, int z, int tag) {
    const eng::Size& size = bamboo->getContentSize();
    marker->setAnchorPoint(kMiddleTop);
    marker->setPosition(size.width * kOverlayPlace.x, size.height * kOverlayPlace.y);
    bamboo->addChild(marker, z, tag);
    return marker;
}

}  // namespace

LevelBossBamboo* LevelBossBamboo::create() {
    return eng::createObject<LevelBossBamboo>();
}

LevelBossBamboo::LevelBossBamboo() = default;

// The listener's callbacks capture this, and the recognizer has this as its handler. Either could
// outlive the level and call into it, so both ties are cut here. The checks cover a level whose
// init failed before the two were made.
LevelBossBamboo::~LevelBossBamboo() {
    if (touchListener != nullptr) {
        getEventDispatcher()->removeEventListener(touchListener);
    }
    if (gestureRecognizer) {
        gestureRecognizer->setGestureHandler(nullptr);
    }
}

bool LevelBossBamboo::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bamboo_level_bg.plist");
    if (!initWithBackgroundFileName("bamboo_level_bg.png")) {
        return false;
    }
    setMultiTouch(true);
    initGestureRecognizer();
    return true;
}

void LevelBossBamboo::initGestureRecognizer() {
    gestureRecognizer = TSimpleGestureRecognizer::create();
    gestureRecognizer->init();
    gestureRecognizer->setGestureHandler(this);
    // Swipes are the one gesture left on: onGestureSwipe is the level's only gesture callback, and
    // a tap or a pan has no meaning here.
    gestureRecognizer->setTapEnabled(false);
    gestureRecognizer->setDoubleTapEnabled(false);
    gestureRecognizer->setLongPressEnabled(false);
    gestureRecognizer->setPanEnabled(false);
    gestureRecognizer->setPinchEnabled(false);
    gestureRecognizer->setRotationEnabled(false);
    gestureRecognizer->setSwipeEnabled(true);
    gestureRecognizer->setTapRequiresDoubleTapRecognitionToFail(false);

    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
        onTouchEnded(touch, event);
    };
    touchListener->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

bool LevelBossBamboo::takesTouches() const {
    // The level's own listener is off while a countdown or popup holds the level.
    const eng::EventListener* levelTouches = getTouchListener();
    return levelTouches != nullptr && levelTouches->isEnabled() && !getIsFinished();
}

bool LevelBossBamboo::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Asked only when a touch begins. A touch already taken goes on feeding the recognizer if the
    // level ends meanwhile, and the getIsFinished test in ProceedGesture drops the swipe it may
    // still yield.
    if (!takesTouches()) {
        return false;
    }
    gestureRecognizer->onTouchBegan(touch, event);
    return true;
}

void LevelBossBamboo::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    gestureRecognizer->onTouchMoved(touch, event);
}

void LevelBossBamboo::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    gestureRecognizer->onTouchEnded(touch, event);
}

void LevelBossBamboo::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    gestureRecognizer->onTouchCancelled(touch, event);
}

void LevelBossBamboo::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("bamboo_level.plist");
    const eng::Size& levelSize = getContentSize();

    // One stalk picture sets the scale for the whole row. If its frame is missing the grid gets no
    // width, but load carries on.
    eng::SpriteFrame* firstStalk = frames->getSpriteFrameByName(kStalks[0].picture);
    const float stalkWidth = firstStalk != nullptr ? firstStalk->getOriginalSize().width : 0.0f;
    LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(1, kColumns);
    grid->setContentSize(eng::Size(kGridWidthInStalks * stalkWidth, 0.0f));
    grid->setPosition(levelSize.width * 0.5f, levelSize.height * 0.05f);
    addChild(grid, kGridZ);

    bamboos.clear();
    for (const Stalk& stalk : kStalks) {
        arrowFrames[stalk.tag] = frames->getSpriteFrameByName(stalk.arrow);
        eng::Sprite* bamboo = spriteOf(stalk.picture);
        // Both overlays start transparent, the state flashOverlay returns them to at the end of
        // each flash.
        addMarker(bamboo, spriteOf(stalk.right), kOverlayZ, kRightOverlayTag)->setOpacity(0);
        addMarker(bamboo, spriteOf(stalk.wrong), kOverlayZ, kWrongOverlayTag)->setOpacity(0);
        bamboo->setTag(stalk.tag);
        bamboo->setAnchorPoint(kMiddleBottom);
        grid->addNode(bamboo, 0, stalk.column, eng::Vec2(0.5f, 0.5f));
        bamboos.pushBack(bamboo);
    }
    for (std::size_t i = 0; i < bamboos.size(); ++i) {
        eng::Sprite* bamboo = bamboos[i];
        if (eng::SpriteFrame* arrow = arrowFrames[bamboo->getTag()].get()) {
            // Lies at z 0, below the overlays at kOverlayZ, and carries no tag, so the lookup in
            // flashOverlay finds the overlays and not the arrow.
            addMarker(bamboo, eng::Sprite::createWithSpriteFrame(arrow), 0, eng::Node::kInvalidTag);
        }
    }

    stone = spriteOf("bamboo_level_stone.png");
    stone->setPosition(levelSize.width * 0.75f, levelSize.height * 0.05f);
    addChild(stone, kStoneZ);
    sensei = spriteOf("bamboo_level_sensei.png");
    // The sensei shares the stone's position. rightSwipe aims the streak's way back at the stone,
    // so it ends where he reappears.
    sensei->setPosition(stone->getPosition());
    sensei->setAnchorPoint(eng::Vec2(0.5f, 0.1f));
    addChild(sensei, kSenseiZ);
    candy = spriteOf("bamboo_level_candy.png");
    candy->setAnchorPoint(kMiddleBottom);
    candy->setScale(0.0f);
    addChild(candy, kCandyZ);
    speedLine = spriteOf("bamboo_level_sensei_speedline.png");
    speedLine->setAnchorPoint(kStreakOut);
    speedLine->setVisible(false);
    addChild(speedLine, kSpeedLineZ);

    swallowAnimation = LL::ResourceManager::shared()->animationWithPattern(
        "bamboo_level_sensei_swallows_%.4i.png", kSwallowFrameSeconds, 1, -1);

    // Names the stalk that the first candy must avoid, as placeCandyOnBamboo compares its draw
    // with lastBamboo. The 4 here and in that method is the number of entries in kStalks and must
    // change with it.
    lastBamboo = bamboos[static_cast<std::size_t>(lrand48() % 4)];
    placeCandyOnBamboo();

    GameContext* context = GameContext::shared();
    // The slot's count is kept twice: candiesLeft runs down, while the actions count stays as the
    // total from which candySwallowed works out its place in the counter bar.
    candiesLeft =
        GameContext::sequenceItemActionsCount(context->levelSequenceItemAtNumber(levelNumber));
    setActionsCount(candiesLeft);
    createGridsCounterBar(candiesLeft);
    if (getCounterSprite() != nullptr) {
        getCounterSprite()->setVisible(true);
    }
    showCandiesLeft();
}

// Null for a code without a stalk, such as the 0 that pendingMove starts with; handleSwipe then
// drops the swipe.
eng::Sprite* LevelBossBamboo::getBambooWithTag(int move) const {
    for (std::size_t i = 0; i < bamboos.size(); ++i) {
        if (bamboos[i]->getTag() == move) {
            return bamboos[i];
        }
    }
    return nullptr;
}

// The candy is a child of the level and not of the stalk, so the point goes from the stalk's space
// through world space into the level's. The stalk must already hang in its grid, or the grid's
// offset would be missing from the result.
eng::Vec2 LevelBossBamboo::posOnBamboo(eng::Sprite* bamboo) const {
    const eng::Size& size = bamboo->getContentSize();
    return convertToNodeSpace(bamboo->convertToWorldSpace(
        eng::Vec2(size.width * kCandyPlace.x, size.height * kCandyPlace.y)));
}

void LevelBossBamboo::placeCandyOnBamboo() {
    // Swipes count again from here on, even while the new candy is still growing.
    dashing = false;
    eng::Sprite* next = lastBamboo;
    // Three draws in four succeed, so the loop is short, but it needs at least two different
    // stalks to end.
    while (next == lastBamboo) {
        next = bamboos[static_cast<std::size_t>(lrand48() % 4)];
    }
    candyBamboo = next;
    candy->setPosition(posOnBamboo(candyBamboo));
    candy->setScale(0.0f);
    candy->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kCandyGrowSeconds, 1.0f)));
}

void LevelBossBamboo::onGestureSwipe(TGestureSwipe* swipe) {
    switch (swipe->getDirection()) {
        case TGestureSwipe::kUp:
            ProceedGesture(kMoveUp);
            break;
        case TGestureSwipe::kDown:
            ProceedGesture(kMoveDown);
            break;
        case TGestureSwipe::kRight:
            ProceedGesture(kMoveRight);
            break;
        case TGestureSwipe::kLeft:
            ProceedGesture(kMoveLeft);
            break;
        default:
            break;
    }
}

void LevelBossBamboo::ProceedGesture(int move) {
    if (locked || dashing || candiesLeft <= 0 || getIsFinished()) {
        return;
    }
    // A second swipe within the 0.01 s replaces the move but adds no timer, so the latest one is
    // judged: left and then up in that time counts as up.
    pendingMove = move;
    if (!isScheduled(kSwipeKey)) {
        scheduleOnce([this](float) { handleSwipe(); }, kSwipeDelay, kSwipeKey);
    }
}

void LevelBossBamboo::handleSwipe() {
    // A right swipe handled in the same moment as another leaves the candy to the first.
    if (locked || dashing || candiesLeft <= 0) {
        return;
    }
    eng::Sprite* bamboo = getBambooWithTag(pendingMove);
    if (bamboo == nullptr) {
        return;
    }
    if (bamboo == candyBamboo) {
        rightSwipe(bamboo);
    } else {
        wrongSwipe(bamboo);
    }
}

void LevelBossBamboo::rightSwipe(eng::Sprite* bamboo) {
    startLevel();
    flashOverlay(bamboo, kRightOverlayTag);
    lastBamboo = bamboo;
    dashing = true;
    // With quick swipes the frames of the previous swallow may still be running, and two
    // animations would both set his picture. Stopping by tag leaves his other actions alone.
    sensei->stopActionByTag(kSwallowActionTag);

    const eng::Vec2 target = candy->getPosition();
    speedLine->setPosition(target);
    speedLine->setAnchorPoint(kStreakOut);
    speedLine->setFlippedX(false);
    speedLine->setRotation(headingDegrees(sensei->getPosition(), target) + kStreakTurn);
    speedLine->setVisible(true);
    sensei->setVisible(false);

    auto run = [this] { speedLine->setAnchorPoint(kStreakRun); };
    // target is captured by value because the callback runs after this method has returned.
    auto back = [this, target] {
        speedLine->setFlippedX(true);
        speedLine->setAnchorPoint(kStreakBack);
        speedLine->setPosition(stone->getPosition());
        // Reads the position set just above, so the heading runs from the candy to the stone.
        // Before that line the streak still sits at target, and the way would have no length. The
        // picture is flipped now, so the turn is subtracted instead of added.
        speedLine->setRotation(headingDegrees(target, speedLine->getPosition()) - kStreakTurn);
    };
    speedLine->stopAllActions();
    speedLine->runAction(eng::Sequence::create(
        eng::DelayTime::create(kStreakStepSeconds), eng::CallFunc::create(run),
        eng::DelayTime::create(kStreakStepSeconds), eng::CallFunc::create(run),
        eng::DelayTime::create(kStreakStepSeconds), eng::CallFunc::create(back)));

    // Begins at 0.09 s while the sensei stays hidden until 0.13 s, so a little more than one frame
    // of 1/30 s passes unseen. Without an animation the dash still ends, since candySwallowed
    // hangs on an action of its own.
    if (swallowAnimation) {
        eng::Action* swallow = eng::Sequence::create(eng::DelayTime::create(kSwallowStart),
                                                     eng::Animate::create(swallowAnimation.get()));
        swallow->setTag(kSwallowActionTag);
        sensei->runAction(swallow);
    }
    sensei->runAction(eng::Sequence::create(eng::DelayTime::create(kSwallowDelay),
                                            eng::CallFunc::create([this] { candySwallowed(); })));
}

void LevelBossBamboo::candySwallowed() {
    sensei->setVisible(true);
    speedLine->setVisible(false);
    GameContext::shared()->playSound("boss_bamboo_jump", false);
    candy->setScale(0.0f);
    candiesLeft -= 1;
    showCandiesLeft();
    // The place of the candy just eaten, counted from 0: with 5 in all, the first leaves 4 and
    // gives 5 - 4 - 1 = 0, and the last leaves 0 and gives 4.
    checkGridsCounterBar(getActionsCount() - candiesLeft - 1);
    if (candiesLeft > 0) {
        placeCandyOnBamboo();
    } else {
        // No candy follows, so dashing stays set and further swipes are dropped.
        finish();
    }
}

void LevelBossBamboo::wrongSwipe(eng::Sprite* bamboo) {
    flashOverlay(bamboo, kWrongOverlayTag);
    GameContext::shared()->playSound("wrong", false);
    locked = true;
    // A candy 100 wide moves to +10, 0, -10 and back to 0. The steps add up to zero and locked
    // holds until they end, so the candy does not drift and rightSwipe reads its proper place.
    const float step = kShakeShare * candy->getContentSize().width;
    candy->runAction(
        eng::Sequence::create(eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(step, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-step, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-step, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(step, 0.0f)),
                              eng::CallFunc::create([this] { locked = false; })));
}

void LevelBossBamboo::finish() {
    finishLevel(true, kFinishDelay);
}

void LevelBossBamboo::showCandiesLeft() {
    if (getCounterLabel() == nullptr) {
        return;
    }
    // Room for any 32-bit int: a sign, ten digits and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%i", candiesLeft);
    getCounterLabel()->setString(text);
}

}  // namespace Bolo
