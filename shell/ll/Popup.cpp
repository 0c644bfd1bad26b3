/*
 * Runs a modal dialog from show() to its removal. Showing collapses the content of the coverable
 * popups in the scene, places this one on top, then calls the will-show hook and callback, plays
 * the animations and reports did-show. Hiding brings the covered content back, calls the will-hide
 * pair, animates and ends in finishHiding(), which reports and removes the popup. The hiding_ flag
 * keeps a second hide() from starting while one runs. Since callbacks may drop the popup, the
 * methods that call them hold a reference to it meanwhile.
 */
#include "shell/ll/Popup.h"

#include <algorithm>
#include <climits>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scene.h"
#include "shell/ll/ResourceManager.h"
#include "shell/ll/ScreenLayer.h"

namespace LL {

namespace {

// The covered content's way back: from the pop-in pose to upright and full size.
eng::FiniteTimeAction* popInMotion(float seconds) {
    // Rotation and scale run side by side; the back-out easing overshoots the target a little
    // before settling.
    return eng::Spawn::create(eng::EaseBackOut::create(eng::RotateTo::create(seconds, 0.0f)),
                              eng::EaseBackOut::create(eng::ScaleTo::create(seconds, 1.0f)));
}

}  // namespace

Popup::Popup() = default;
Popup::~Popup() = default;

bool Popup::init() {
    if (!eng::ColorLayer::init()) {
        return false;
    }
    ResourceManager* resources = ResourceManager::shared();
    setColor(eng::Color3B::BLACK);
    setOpacity(kDimmingOpacity);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(resources->getScreenSize());
    // Once ResourceManager has chosen a resolution, its screen size is the design size divided by
    // this scale, so scaling the layer back up covers the whole screen.
    setScale(static_cast<float>(resources->getRecommendedScale()));
    setTag(kTag);

    eng::EventListenerTouchOneByOne* touches = eng::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan() returning true, this stops touches from reaching listeners
    // beneath the popup.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
        onTouchMoved(touch, event);
    };
    touches->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
        onTouchEnded(touch, event);
    };
    touches->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    eng::EventListenerKeyboard* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [this](eng::EventKeyboard::KeyCode keyCode, eng::Event* event) {
        onKeyReleased(keyCode, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, this);
    return true;
}

bool Popup::getAutoZOrder() const {
    return autoZOrder_;
}

void Popup::setAutoZOrder(bool autoZOrder) {
    autoZOrder_ = autoZOrder;
}

float Popup::getShowAnimationDuration() const {
    return showAnimationDuration_;
}

void Popup::setShowAnimationDuration(float seconds) {
    showAnimationDuration_ = seconds;
}

float Popup::getHideAnimationDuration() const {
    return hideAnimationDuration_;
}

void Popup::setHideAnimationDuration(float seconds) {
    hideAnimationDuration_ = seconds;
}

eng::Node* Popup::getPopupNode() const {
    return popupNode_.get();
}

void Popup::setPopupNode(eng::Node* node) {
    if (popupNode_.get() == node) {
        return;
    }
    popupNode_ = node;
}

bool Popup::getCanBeHidden() const {
    return canBeHidden_;
}

void Popup::setCanBeHidden(bool canBeHidden) {
    canBeHidden_ = canBeHidden;
}

std::vector<Popup*> Popup::coverablePopups(eng::Node* parent) const {
    std::vector<Popup*> popups;
    for (const auto& child : parent->getChildren()) {
        auto* popup = dynamic_cast<Popup*>(child.get());
        // The tag is compared as well as the type, so a popup given another tag is left out of the
        // stacking, here and in isCurrentPopupOnTop().
        if (popup != nullptr && popup != this && popup->getTag() == kTag &&
            popup->getCanBeHidden()) {
            popups.push_back(popup);
        }
    }
    return popups;
}

void Popup::show(eng::Scene* scene, bool animated) {
    if (scene == nullptr) {
        return;
    }
    if (getParent() != nullptr) {
        eng::logWarning("Popup: show() of a popup that is already shown; ignored");
        return;
    }
    // Clears a flag left set when the popup was taken off its parent during a hide animation;
    // otherwise hide() would ignore this showing.
    hiding_ = false;
    for (Popup* covered : coverablePopups(scene)) {
        if (eng::Node* content = covered->getPopupNode()) {
            // Scaling to zero hides the content but leaves the covered popup's dimming layer and
            // its place in the scene as they were.
            content->setScale(0.0f);
        }
    }
    if (autoZOrder_) {
        int highest = 0;
        for (const auto& child : scene->getChildren()) {
            highest = std::max(highest, child->getLocalZOrder());
        }
        // The search starts from 0, so the popup gets at least z-order 1 even over children with
        // negative ones. At INT_MAX it stays level, as adding one would overflow.
        setLocalZOrder(highest < INT_MAX ? highest + 1 : highest);
    }
    const eng::Size& sceneSize = scene->getContentSize();
    setPosition(sceneSize.width * 0.5f, sceneSize.height * 0.5f);

    if (!popupNode_) {
        setPopupNode(eng::Node::create());
    }
    const eng::Size& size = getContentSize();
    popupNode_->setPosition(size.width * 0.5f, size.height * 0.5f);
    // A content node that still hangs under another parent is moved here; popupNode_ holds a
    // reference, so it survives the detour.
    if (popupNode_->getParent() != this) {
        popupNode_->removeFromParent();
        addChild(popupNode_.get());
    }
    // The hooks and callbacks below may hide the popup and so remove it from the scene; this
    // reference keeps it valid until the method returns.
    eng::RefPtr<Popup> keepAlive(this);
    scene->addChild(this);

    willShowed();
    if (willShowCallback) {
        // Called through a copy, so that a callback which reassigns or clears willShowCallback
        // does not destroy the function while it runs. The other three callbacks are handled the
        // same way.
        Callback callback = willShowCallback;
        callback(this);
    }
    if (!animated) {
        didShowed();
        if (didShowCallback) {
            Callback callback = didShowCallback;
            callback(this);
        }
        return;
    }
    runAction(actionForFadeLayerShow());
    // The did-show report hangs on the content's sequence, so it comes when the pop-in ends; a
    // subclass that returns a longer action from actionForPopUpShow() delays it.
    popupNode_->runAction(eng::Sequence::create(actionForPopUpShow(), eng::CallFunc::create([this] {
                                                    eng::RefPtr<Popup> alive(this);
                                                    didShowed();
                                                    if (didShowCallback) {
                                                        Callback callback = didShowCallback;
                                                        callback(this);
                                                    }
                                                })));
}

void Popup::hide(bool animated) {
    eng::Node* parent = getParent();
    if (parent == nullptr || hiding_) {
        return;
    }
    eng::RefPtr<Popup> keepAlive(this);
    hiding_ = true;
    for (Popup* covered : coverablePopups(parent)) {
        if (eng::Node* content = covered->getPopupNode()) {
            // The content was scaled to zero when covered, so it is put into the starting pose
            // before the motion to full size begins.
            content->setScale(kPopInScale);
            content->setRotation(kPopInRotation);
            content->runAction(popInMotion(showAnimationDuration_));
        }
    }
    willHidden();
    if (willHideCallback) {
        Callback callback = willHideCallback;
        callback(this);
    }
    if (!animated) {
        finishHiding();
        return;
    }
    // The layer's own fade decides when the popup is removed. The content's action runs beside it
    // and is not waited for, so both should last equally long, as the defaults do.
    runAction(eng::Sequence::create(actionForFadeLayerHide(),
                                    eng::CallFunc::create([this] { finishHiding(); })));
    if (popupNode_) {
        popupNode_->runAction(actionForPopUpHide());
    }
}

// hiding_ stays true until after the removal, so a hide() called from didHidden() or the callback
// returns at once instead of finishing twice. The local reference is needed because hiding_ is
// still written after the parent has let go.
void Popup::finishHiding() {
    eng::RefPtr<Popup> keepAlive(this);
    didHidden();
    if (didHideCallback) {
        Callback callback = didHideCallback;
        callback(this);
    }
    removeFromParent();
    hiding_ = false;
}

void Popup::willShowed() {}

void Popup::didShowed() {}

void Popup::willHidden() {}

void Popup::didHidden() {}

eng::FiniteTimeAction* Popup::actionForPopUpShow() {
    if (popupNode_) {
        // Sets the pose as a side effect, so the returned action has to be run; otherwise the
        // content stays small and tilted.
        popupNode_->setScale(kPopInScale);
        popupNode_->setRotation(kPopInRotation);
    }
    return popInMotion(showAnimationDuration_);
}

eng::FiniteTimeAction* Popup::actionForPopUpHide() {
    if (popupNode_) {
        // Lets the fade-out of the popup node carry over to the widgets inside it.
        popupNode_->setCascadeOpacityEnabled(true);
    }
    return eng::Spawn::create(eng::ScaleTo::create(hideAnimationDuration_, 0.5f),
                              eng::FadeOut::create(hideAnimationDuration_));
}

eng::FiniteTimeAction* Popup::actionForFadeLayerShow() {
    // Read before the layer is made transparent, since this is the fade's target: 100 for a plain
    // popup, 180 for WaitingPopup.
    const std::uint8_t remembered = getOpacity();
    setOpacity(0);
    return eng::FadeTo::create(showAnimationDuration_, remembered);
}

eng::FiniteTimeAction* Popup::actionForFadeLayerHide() {
    return eng::FadeTo::create(hideAnimationDuration_, 0);
}

void Popup::backKeyHandler() {}

bool Popup::isCurrentPopupOnTop() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        // Without a running scene there is nothing to compare with, so the popup counts as top and
        // still takes the back key.
        return true;
    }
    eng::Node* top = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (child->getTag() != kTag) {
            continue;
        }
        // The first of equal z-orders stays on top.
        if (top == nullptr || child->getLocalZOrder() > top->getLocalZOrder()) {
            top = child.get();
        }
    }
    return top == nullptr || top == this;
}

bool Popup::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    return true;
}

void Popup::onTouchMoved(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void Popup::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void Popup::onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void Popup::onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) {
    if (!ScreenLayer::isBackKey(keyCode) || !isCurrentPopupOnTop()) {
        return;
    }
    // One press reaches one handler: a popup that closes at once must not let the popup
    // below, or the screen, take the same press.
    if (event != nullptr) {
        event->stopPropagation();
    }
    backKeyHandler();
}

std::string Popup::describe() const {
    std::string out = eng::ColorLayer::describe();
    if (hiding_) {
        out += " hiding";
    }
    return out;
}

}  // namespace LL
