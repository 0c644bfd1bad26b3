/*
 * Wires a screen layer to touches, the back key and the language event, and places it in a scene
 * beside its UI layer. The constructor registers the listeners, init() sizes and scales both
 * layers from the shared ResourceManager, and scene() attaches them. A released key passes
 * isBackKey() and isPopupOpened() before it reaches backKeyHandler(). The listeners forward to
 * virtual methods, so a derived screen overrides those and need not register its own.
 */
#include "shell/ll/ScreenLayer.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scene.h"
#include "shell/ll/ResourceManager.h"

namespace LL {

ScreenLayer::ScreenLayer() {
    // A screen takes no touches until its own init enables this listener or switches to
    // multi-touch.
    multiTouch_ = true;
    // The flag was set to true just above so that this call sees a change; with equal values it
    // would return early and leave touchListener_ null for the next line.
    ScreenLayer::setMultiTouch(false);
    touchListener_->setEnabled(false);

    eng::EventListenerKeyboard* keyboard = eng::EventListenerKeyboard::create();
    keyboard->onKeyReleased = [this](eng::EventKeyboard::KeyCode keyCode, eng::Event* event) {
        onKeyReleased(keyCode, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, this);

    addCustomEventListener(kChangeLanguageEvent,
                           [this](eng::EventCustom*) { languageIsChanged(); });

    // The member reference keeps the UI layer alive until scene() adds it as a child.
    uiLayer_ = eng::Layer::create();
}

ScreenLayer::~ScreenLayer() {
    // The touch and key callbacks capture a raw pointer to this layer, so their listeners must not
    // outlive it.
    eng::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->removeEventListenersForTarget(this);
}

bool ScreenLayer::init() {
    if (!eng::Layer::init() || !uiLayer_) {
        return false;
    }
    // Size and scale are read once here, so the resource set has to be chosen before a screen is
    // initialised.
    ResourceManager* resources = ResourceManager::shared();
    const auto scale = static_cast<float>(resources->getRecommendedScale());
    // The two layers become siblings in the scene, so the UI layer inherits nothing from this one
    // and needs the same size and scale itself.
    for (eng::Node* layer :
         {static_cast<eng::Node*>(this), static_cast<eng::Node*>(uiLayer_.get())}) {
        // The position then refers to the anchor point, which suits the centre coordinates that
        // scene() assigns.
        layer->setIgnoreAnchorPointForPosition(false);
        layer->setContentSize(resources->getScreenSize());
        layer->setScale(scale);
    }
    return true;
}

eng::Layer* ScreenLayer::getUILayer() const {
    return uiLayer_.get();
}

// The pointer goes stale as the current listener once setMultiTouch() switches modes, so fetch it
// again afterwards.
eng::EventListener* ScreenLayer::getTouchListener() const {
    return touchListener_.get();
}

bool ScreenLayer::getMultiTouch() const {
    return multiTouch_;
}

void ScreenLayer::setMultiTouch(bool multiTouch) {
    // Asking for the current mode changes nothing, not even the enabled flag: on a new screen
    // setMultiTouch(false) leaves the listener disabled, and enabling it takes getTouchListener().
    if (multiTouch == multiTouch_) {
        return;
    }
    multiTouch_ = multiTouch;
    eng::EventDispatcher* dispatcher = getEventDispatcher();
    // Null only during the constructor's call; later the old listener has to go first, or both
    // kinds would report the same touches.
    if (touchListener_) {
        dispatcher->removeEventListener(touchListener_.get());
    }
    if (multiTouch) {
        eng::EventListenerTouchAllAtOnce* listener = eng::EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches,
                                          eng::Event* event) { onTouchesBegan(touches, event); };
        listener->onTouchesMoved = [this](const std::vector<eng::Touch*>& touches,
                                          eng::Event* event) { onTouchesMoved(touches, event); };
        listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& touches,
                                          eng::Event* event) { onTouchesEnded(touches, event); };
        listener->onTouchesCancelled = [this](const std::vector<eng::Touch*>& touches,
                                              eng::Event* event) {
            onTouchesCancelled(touches, event);
        };
        touchListener_ = listener;
    } else {
        eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
            // The result goes back to the dispatcher, so an override decides touch by touch
            // whether this layer claims it.
            return onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
            onTouchMoved(touch, event);
        };
        listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
            onTouchEnded(touch, event);
        };
        listener->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) {
            onTouchCancelled(touch, event);
        };
        touchListener_ = listener;
    }
    // Registering with this layer as the target is what lets the destructor remove the listener by
    // target.
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void ScreenLayer::languageIsChanged() {}

eng::Scene* ScreenLayer::createScene() {
    return eng::Scene::create();
}

void ScreenLayer::backKeyHandler() {}

eng::Scene* ScreenLayer::scene() {
    // Once attached, the layer finds its scene through its parent, so repeated calls return the
    // same scene without storing it.
    if (auto* existing = dynamic_cast<eng::Scene*>(getParent())) {
        return existing;
    }
    eng::Scene* scene = createScene();
    // An override of createScene() may return null; both layers then stay unattached and a later
    // call tries again.
    if (scene == nullptr) {
        return nullptr;
    }
    const eng::Size& size = scene->getContentSize();
    // A scene of 320 by 480 gives (160, 240) for both layers.
    const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    setPosition(centre);
    scene->addChild(this, 1);
    uiLayer_->setPosition(centre);
    scene->addChild(uiLayer_.get(), 2);
    return scene;
}

bool ScreenLayer::isBackKey(eng::EventKeyboard::KeyCode keyCode) {
    return keyCode == eng::EventKeyboard::KeyCode::BACK;
}

bool ScreenLayer::isPopupOpened() {
    // This makes the scene and attaches the layer if that has not happened yet, so the question
    // can have a side effect.
    eng::Scene* holder = scene();
    if (holder == nullptr) {
        return false;
    }
    for (const auto& child : holder->getChildren()) {
        // Only direct children of the scene are examined, and this layer is left out so that its
        // own tag cannot block its back key.
        if (child.get() != this &&
            (child->getTag() == kPopupTag || child->getTag() == kCardEnhancerTag)) {
            return true;
        }
    }
    return false;
}

void ScreenLayer::onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* /*event*/) {
    // The key is tested first, so other keys never reach the search through the scene.
    if (!isBackKey(keyCode) || isPopupOpened()) {
        return;
    }
    backKeyHandler();
}

bool ScreenLayer::onTouchBegan(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    return true;
}

void ScreenLayer::onTouchMoved(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void ScreenLayer::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void ScreenLayer::onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void ScreenLayer::onTouchesBegan(const std::vector<eng::Touch*>& /*touches*/,
                                 eng::Event* /*event*/) {}

void ScreenLayer::onTouchesMoved(const std::vector<eng::Touch*>& /*touches*/,
                                 eng::Event* /*event*/) {}

void ScreenLayer::onTouchesEnded(const std::vector<eng::Touch*>& /*touches*/,
                                 eng::Event* /*event*/) {}

void ScreenLayer::onTouchesCancelled(const std::vector<eng::Touch*>& /*touches*/,
                                     eng::Event* /*event*/) {}

std::string ScreenLayer::describe() const {
    std::string out = eng::Layer::describe();
    // A disabled listener adds nothing, so a newly constructed screen shows no touch suffix.
    if (touchListener_ && touchListener_->isEnabled()) {
        out += multiTouch_ ? " multitouch" : " touch";
    }
    return out;
}

}  // namespace LL
