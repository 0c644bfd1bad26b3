#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventKeyboard.h"
#include "engine/nodes/Layer.h"

namespace eng {
class ActionInterval;
class Event;
class FiniteTimeAction;
class Scene;
class Touch;
}  // namespace eng

namespace LL {

// A dialog over a screen: a dimming layer that swallows every touch no widget on it took, and
// a popup node with the visible content that pops in. Popups stack: the newest one's content
// shows, the ones below keep only their dimming until it closes. The back key goes to the
// top popup only.
class Popup : public eng::ColorLayer {
public:
    using Callback = std::function<void(Popup*)>;

    static constexpr int kTag = 777;
    static constexpr std::uint8_t kDimmingOpacity = 100;
    // The content of a covered popup comes back from this pose.
    static constexpr float kPopInScale = 0.7f;
    static constexpr float kPopInRotation = -10.0f;

    Popup();
    ~Popup() override;

    bool init() override;

    virtual bool getAutoZOrder() const;
    virtual void setAutoZOrder(bool autoZOrder);
    virtual float getShowAnimationDuration() const;
    virtual void setShowAnimationDuration(float seconds);
    virtual float getHideAnimationDuration() const;
    virtual void setHideAnimationDuration(float seconds);
    virtual eng::Node* getPopupNode() const;
    virtual void setPopupNode(eng::Node* node);
    virtual bool getCanBeHidden() const;
    virtual void setCanBeHidden(bool canBeHidden);
    // Adds the popup to `scene` above everything there; null does nothing.
    virtual void show(eng::Scene* scene, bool animated);
    // Closes and removes the popup; one without a parent, or already closing, does nothing.
    virtual void hide(bool animated);
    virtual void willShowed();
    virtual void didShowed();
    virtual void willHidden();
    virtual void didHidden();
    virtual eng::FiniteTimeAction* actionForPopUpShow();
    virtual eng::FiniteTimeAction* actionForPopUpHide();
    virtual eng::FiniteTimeAction* actionForFadeLayerShow();
    virtual eng::FiniteTimeAction* actionForFadeLayerHide();
    // The back key, released while this popup is on top.
    virtual void backKeyHandler();
    // This is the running scene's top popup, or the scene has none.
    virtual bool isCurrentPopupOnTop();

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event);

    bool isHiding() const { return hiding_; }
    std::string describe() const override;

    Callback willShowCallback;
    Callback didShowCallback;
    Callback willHideCallback;
    Callback didHideCallback;

private:
    // Other popups of `parent` whose content gives way to a newer one.
    std::vector<Popup*> coverablePopups(eng::Node* parent) const;
    void finishHiding();

    bool autoZOrder_ = true;
    float showAnimationDuration_ = 0.3f;
    float hideAnimationDuration_ = 0.0f;
    eng::RefPtr<eng::Node> popupNode_;
    bool canBeHidden_ = true;
    bool hiding_ = false;
};

}  // namespace LL
