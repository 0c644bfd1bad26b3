#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Event;
class EventListener;
class EventListenerCustom;
class EventListenerKeyboard;
class Scene;
class Touch;
}  // namespace eng

namespace LL {

// The base of every screen: a layer sized to the chosen resources' screen and scaled to fill
// the device, put into its scene together with a separate UI layer drawn above it. It hears
// the back key (unless a popup is open), touches once its own init enables them, and
// "ChangeLanguageEvent".
class ScreenLayer : public eng::Layer {
public:
    static constexpr int kPopupTag = 777;
    // The card enhancer's own tag; it counts as an open popup for the back key only.
    static constexpr int kCardEnhancerTag = 782323;
    static constexpr const char* kChangeLanguageEvent = "ChangeLanguageEvent";

    // Registers a disabled single-touch listener, the keyboard listener and the language
    // listener, and makes the UI layer.
    ScreenLayer();
    ~ScreenLayer() override;

    bool init() override;

    virtual eng::Layer* getUILayer() const;
    virtual eng::EventListener* getTouchListener() const;
    virtual bool getMultiTouch() const;
    // Replaces the touch listener by an enabled one of the other kind.
    virtual void setMultiTouch(bool multiTouch);
    virtual void languageIsChanged();
    // The scene `scene()` puts a new screen into.
    virtual eng::Scene* createScene();
    // The back key, released while no popup is open.
    virtual void backKeyHandler();

    // The scene holding this layer, made on the first call: the layer at z 1, the UI layer
    // at z 2, both at the scene's centre.
    eng::Scene* scene();
    static bool isBackKey(eng::EventKeyboard::KeyCode keyCode);
    // Some child of the scene other than this layer is a popup.
    bool isPopupOpened();

    virtual void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event);

    // Single touches, while the single-touch listener is on. Claims every touch.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    // All fingers together, while the multi-touch listener is on.
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);

    std::string describe() const override;

private:
    eng::RefPtr<eng::Layer> uiLayer_;
    eng::RefPtr<eng::EventListener> touchListener_;
    bool multiTouch_ = false;
};

}  // namespace LL
