/*
 * Builds a button from an optional normal look, an optional disabled look and a title, and turns
 * presses into clicks. A press takes the game-wide flag in GameContext and sets buttonTouched_. A
 * release or cancel reaches the base widget only if releaseHold() finds that this button had taken
 * the press, so one refused while another button is held ends without a click. The title hangs on
 * a look and shrinks with it, while the ripple circles are children of the button itself and do
 * not.
 */
#include "shell/PushButton.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/LabelNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// One circle of the ripple: what it starts as and how it grows and goes.
struct RippleCircle {
    const char* frameName;
    float startScale;
    float delay;
    // Three scale steps (to 1.0, 0.9, 0); a zero-length third step means the circle fades
    // out while growing to 1.0 instead.
    float growSeconds;
    float settleSeconds;
    float shrinkSeconds;
};

// The delays fall from row to row, so circle_4 starts first and circle_1 last. Adding up a row
// gives its end: circle_2 is gone after about 0.1 + 0.067 + 0.067 + 0.167 = 0.4 seconds, circle_1
// after 0.167 + 0.367 = 0.533.
constexpr RippleCircle kRipple[] = {
    {"circle_1.png", 0.8f, 0.1666667f, 0.3666667f, 0.0f, 0.0f},
    {"circle_2.png", 0.0f, 0.1f, 0.0666667f, 0.0666667f, 0.1666667f},
    {"circle_3.png", 0.0f, 0.0666667f, 0.0666667f, 0.0666667f, 0.1333333f},
    {"circle_4.png", 0.0f, 0.0333333f, 0.0666667f, 0.0666667f, 0.1f},
};

// Adds the circle's colour multiplied by what is already drawn, so a circle brightens the picture
// beneath it and black areas stay black.
constexpr eng::BlendFunc kRippleBlend{eng::blend::DST_COLOR, eng::blend::ONE};

eng::FiniteTimeAction* rippleMotion(const RippleCircle& circle) {
    // Of the table's rows circle_1 takes this branch: it grows from 0.8 to 1.0 and fades within
    // the same 0.367 seconds.
    if (circle.shrinkSeconds <= 0.0f) {
        return eng::Spawn::create(eng::ScaleTo::create(circle.growSeconds, 1.0f),
                                  eng::FadeOut::create(circle.growSeconds));
    }
    return eng::Sequence::create(eng::ScaleTo::create(circle.growSeconds, 1.0f),
                                 eng::ScaleTo::create(circle.settleSeconds, 0.9f),
                                 eng::ScaleTo::create(circle.shrinkSeconds, 0.0f));
}

// Where a child goes so that its content centre sits on `centre`, whatever its anchor.
eng::Vec2 centredPosition(const eng::Node& child, const eng::Vec2& centre) {
    const eng::Size& size = child.getContentSize();
    const eng::Vec2& anchor = child.getAnchorPoint();
    // For a child 100 wide at scale 1 and a centre x of 50, anchor 0 gives 50 - 50 = 0, anchor 0.5
    // gives 50 and anchor 1 gives 100.
    return eng::Vec2(centre.x + (anchor.x - 0.5f) * size.width * child.getScaleX(),
                     centre.y + (anchor.y - 0.5f) * size.height * child.getScaleY());
}

eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    return eng::Vec2(size.width * 0.5f, size.height * 0.5f);
}

}  // namespace

PushButton::PushButton() = default;
PushButton::~PushButton() = default;

PushButton* PushButton::create(const std::string& frameName) {
    // A missing frame gives a button without a look; the sprite-frame cache names it.
    return createWithClickedNode(eng::Sprite::createWithSpriteFrameName(frameName), nullptr);
}

PushButton* PushButton::createWithFileName(const std::string& fileName) {
    return createWithClickedNode(eng::Sprite::create(fileName), nullptr);
}

PushButton* PushButton::createWithClickedNode(eng::Node* clickedNode, eng::Node* disabledNode) {
    return eng::createObjectWith(&PushButton::initWithClickedNode, clickedNode, disabledNode);
}

bool PushButton::init() {
    return initWithClickedNode(nullptr, nullptr);
}

eng::Node* PushButton::getClickedNode() const {
    return clickedNode_.get();
}

eng::Node* PushButton::getDisabledNode() const {
    return disabledNode_.get();
}

LabelNode* PushButton::getTitleLabel() const {
    return titleLabel_.get();
}

bool PushButton::getIsButtonTouched() const {
    return buttonTouched_;
}

// Changes this button's flag alone and leaves the one in the context as it is; releaseHold() reads
// the value set here.
void PushButton::setIsButtonTouched(bool touched) {
    buttonTouched_ = touched;
}

bool PushButton::initWithClickedNode(eng::Node* clickedNode, eng::Node* disabledNode) {
    if (!eng::Widget::init()) {
        return false;
    }
    clickedNode_ = clickedNode;
    disabledNode_ = disabledNode;
    if (clickedNode != nullptr) {
        // The size has to be set first, because centreOf(*this) works from it when either look is
        // placed.
        setContentSize(clickedNode->getContentSize());
        clickedNode->setPosition(centredPosition(*clickedNode, centreOf(*this)));
        addChild(clickedNode);
    }
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    titleLabel_ = LabelNode::create("");
    if (clickedNode != nullptr) {
        placeTitleOn(clickedNode);
    }
    if (disabledNode != nullptr) {
        disabledNode->setPosition(centredPosition(*disabledNode, centreOf(*this)));
        addChild(disabledNode);
        disabledNode->setVisible(false);
    }
    return true;
}

void PushButton::placeTitleOn(eng::Node* look) {
    if (!titleLabel_ || look == nullptr) {
        return;
    }
    // The title is a child of the look, so its position is in the look's own space.
    titleLabel_->setPosition(centreOf(*look));
    look->addChild(titleLabel_.get());
}

void PushButton::setEnabled(bool enabled) {
    eng::Widget::setEnabled(enabled);
    // The label must leave its old parent before addChild() gives it a new one; titleLabel_ holds
    // a reference, so it survives in between.
    if (titleLabel_) {
        titleLabel_->removeFromParent();
    }
    if (enabled || !disabledNode_) {
        // A button without a disabled look keeps its title on its normal look.
        placeTitleOn(clickedNode_.get());
        if (disabledNode_) {
            if (clickedNode_) {
                clickedNode_->setVisible(true);
            }
            disabledNode_->setVisible(false);
        }
        return;
    }
    disabledNode_->setVisible(true);
    if (clickedNode_) {
        clickedNode_->setVisible(false);
    }
    placeTitleOn(disabledNode_.get());
}

void PushButton::onPressStateChangedToPressed() {
    GameContext* context = GameContext::shared();
    // A refused press leaves buttonTouched_ unset, and that is how its release is later told from
    // an accepted one.
    if (context->getIsSomeButtonTouched()) {
        return;
    }
    buttonTouched_ = true;
    context->setIsSomeButtonTouched(true);
    // The hold is already taken here, so a button without a look can still click, but it gets no
    // sound, scaling or ripple.
    if (!clickedNode_) {
        return;
    }
    if (tapSoundOnPress_) {
        playTapSound();
    }
    // Ends a scaling still running from the last press or release, which would otherwise pull the
    // scale against the new one.
    clickedNode_->stopAllActions();
    clickedNode_->runAction(eng::ScaleTo::create(kPressSeconds, kPressedScale));
    // The circles are looked up by frame name, so the sheet goes into the cache before the ripple
    // is thrown.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kButtonsSheet);
    if (rippleOnPress_) {
        throwRipple();
    }
}

void PushButton::playTapSound() {
    const int variant = lrand48() % 2 == 0 ? 1 : 2;
    char name[32];
    std::snprintf(name, sizeof name, kTapSoundPattern, variant);
    GameContext::shared()->playSound(name, false);
}

void PushButton::throwRipple() {
    // The circles become children of the button, so the finger's position is turned into the
    // button's space.
    const eng::Vec2 start = convertToNodeSpace(getTouchBeganPosition());
    for (const RippleCircle& circle : kRipple) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(circle.frameName);
        if (sprite == nullptr) {
            continue;
        }
        sprite->setPosition(start);
        sprite->setScale(circle.startScale);
        sprite->setBlendFunc(kRippleBlend);
        // Hidden until Show runs after the delay; circle_1 starts at scale 0.8 and would otherwise
        // be seen too early.
        sprite->setVisible(false);
        addChild(sprite);
        sprite->runAction(eng::Sequence::create(eng::DelayTime::create(circle.delay),
                                                eng::Show::create(), rippleMotion(circle),
                                                eng::RemoveSelf::create()));
    }
}

void PushButton::onPressStateChangedToNormal() {
    if (!clickedNode_) {
        return;
    }
    clickedNode_->stopAllActions();
    clickedNode_->runAction(eng::ScaleTo::create(kPressSeconds, 1.0f));
}

void PushButton::onPressStateChangedToDisabled() {}

bool PushButton::releaseHold() {
    // Answers true once for each hold, so a second release or cancel of the same press goes no
    // further.
    if (!buttonTouched_) {
        return false;
    }
    buttonTouched_ = false;
    // At teardown the context may already be gone, and must not come back for this.
    if (GameContext::hasShared()) {
        GameContext::shared()->setIsSomeButtonTouched(false);
    }
    return true;
}

void PushButton::releaseUpEvent() {
    // Holds a reference until the end of the call, since handling the click may drop the others,
    // for example when the scene is replaced.
    eng::RefPtr<PushButton> keepAlive(this);
    if (releaseHold()) {
        eng::Widget::releaseUpEvent();
    }
}

void PushButton::cancelUpEvent() {
    eng::RefPtr<PushButton> keepAlive(this);
    if (releaseHold()) {
        eng::Widget::cancelUpEvent();
    }
}

std::string PushButton::describe() const {
    std::string out = eng::Widget::describe();
    if (buttonTouched_) {
        out += " held";
    }
    return out;
}

}  // namespace Bolo
