#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "levels/Gesture.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// Turns the touches of one or two fingers into gestures for a handler. It knows nothing of
// the game: its owner forwards its own touch callbacks and switches off the kinds it does not
// want. `init()` sets the defaults below.
class TGestureRecognizer : public eng::Ref {
public:
    static constexpr float kDefaultTapFingerMoveTolerance = 10.0f;
    static constexpr float kDefaultTapThreshold = 1.0f;
    static constexpr float kDefaultDoubleTapInterval = 0.3f;
    static constexpr float kDefaultLongPressThreshold = 1.0f;
    static constexpr float kDefaultRotationFingersDistanceChangeTolerance = 0.5f;
    static constexpr float kDefaultPinchFingersDistanceChangeTolerance = 0.1f;
    static constexpr float kDefaultSwipeThreshold = 0.3f;

    ~TGestureRecognizer() override = default;

    virtual bool getTapEnabled() const { return tapEnabled; }
    virtual void setTapEnabled(bool enabled) { tapEnabled = enabled; }
    virtual bool getDoubleTapEnabled() const { return doubleTapEnabled; }
    virtual void setDoubleTapEnabled(bool enabled) { doubleTapEnabled = enabled; }
    virtual bool getLongPressEnabled() const { return longPressEnabled; }
    virtual void setLongPressEnabled(bool enabled) { longPressEnabled = enabled; }
    virtual bool getPanEnabled() const { return panEnabled; }
    virtual void setPanEnabled(bool enabled) { panEnabled = enabled; }
    virtual bool getPinchEnabled() const { return pinchEnabled; }
    virtual void setPinchEnabled(bool enabled) { pinchEnabled = enabled; }
    virtual bool getRotationEnabled() const { return rotationEnabled; }
    virtual void setRotationEnabled(bool enabled) { rotationEnabled = enabled; }
    virtual bool getSwipeEnabled() const { return swipeEnabled; }
    virtual void setSwipeEnabled(bool enabled) { swipeEnabled = enabled; }
    // The largest movement of one event, on each axis, that keeps a touch a tap.
    virtual const eng::Vec2& getTapFingerMoveTolerance() const { return tapFingerMoveTolerance; }
    virtual void setTapFingerMoveTolerance(const eng::Vec2& tolerance) {
        tapFingerMoveTolerance = tolerance;
    }
    virtual float getTapThreshold() const { return tapThreshold; }
    virtual void setTapThreshold(float seconds) { tapThreshold = seconds; }
    virtual float getDoubleTapInterval() const { return doubleTapInterval; }
    virtual void setDoubleTapInterval(float seconds) { doubleTapInterval = seconds; }
    virtual float getLongPressThreshold() const { return longPressThreshold; }
    virtual void setLongPressThreshold(float seconds) { longPressThreshold = seconds; }
    // A single tap waits until no double tap can follow it.
    virtual bool getTapRequiresDoubleTapRecognitionToFail() const {
        return tapRequiresDoubleTapRecognitionToFail;
    }
    virtual void setTapRequiresDoubleTapRecognitionToFail(bool waits) {
        tapRequiresDoubleTapRecognitionToFail = waits;
    }
    virtual float getRotationFingersDistanceChangeTolerance() const {
        return rotationFingersDistanceChangeTolerance;
    }
    virtual void setRotationFingersDistanceChangeTolerance(float tolerance) {
        rotationFingersDistanceChangeTolerance = tolerance;
    }
    virtual float getPinchFingersDistanceChangeTolerance() const {
        return pinchFingersDistanceChangeTolerance;
    }
    virtual void setPinchFingersDistanceChangeTolerance(float tolerance) {
        pinchFingersDistanceChangeTolerance = tolerance;
    }
    virtual float getSwipeThreshold() const { return swipeThreshold; }
    virtual void setSwipeThreshold(float seconds) { swipeThreshold = seconds; }

    virtual int getLastTapID() const { return lastTapID; }
    virtual int getLastLongPressID() const { return lastLongPressID; }
    virtual int getLastPanID() const { return lastPanID; }
    virtual int getLastPinchID() const { return lastPinchID; }
    virtual int getLastRotationID() const { return lastRotationID; }
    virtual int getLastSwipeID() const { return lastSwipeID; }

    virtual TGestureHandler* getGestureHandler() const { return gestureHandler; }
    // The handler is not owned; it must outlive its use or be unset first.
    virtual void setGestureHandler(TGestureHandler* handler) { gestureHandler = handler; }

    virtual bool init();

    // Answer false: the owner decides whether it claims the touch.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event) = 0;
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) = 0;

    // Each records the gesture's ID as the last of its kind, then tells the handler.
    virtual void fireTapEvent(TGestureTap* gesture);
    virtual void fireLongPressEvent(TGestureLongPress* gesture);
    virtual void firePanEvent(TGesturePan* gesture);
    virtual void firePinchEvent(TGesturePinch* gesture);
    virtual void fireRotationEvent(TGestureRotation* gesture);
    virtual void fireSwipeEvent(TGestureSwipe* gesture);

    // The ID a new gesture of a kind gets, given that kind's last reported ID.
    static int nextID(int lastID);
    // The wall clock in seconds (the engine's clock, which tests move with the frames).
    static double getCurrentTime();

protected:
    TGestureRecognizer() = default;

private:
    bool tapEnabled = true;
    bool doubleTapEnabled = true;
    bool longPressEnabled = true;
    bool panEnabled = true;
    bool pinchEnabled = true;
    bool rotationEnabled = true;
    bool swipeEnabled = true;
    eng::Vec2 tapFingerMoveTolerance{kDefaultTapFingerMoveTolerance,
                                     kDefaultTapFingerMoveTolerance};
    float tapThreshold = kDefaultTapThreshold;
    float doubleTapInterval = kDefaultDoubleTapInterval;
    float longPressThreshold = kDefaultLongPressThreshold;
    bool tapRequiresDoubleTapRecognitionToFail = true;
    float rotationFingersDistanceChangeTolerance = kDefaultRotationFingersDistanceChangeTolerance;
    float pinchFingersDistanceChangeTolerance = kDefaultPinchFingersDistanceChangeTolerance;
    float swipeThreshold = kDefaultSwipeThreshold;

    int lastTapID = -1;
    int lastLongPressID = -1;
    int lastPanID = -1;
    int lastPinchID = -1;
    int lastRotationID = -1;
    int lastSwipeID = -1;
    TGestureHandler* gestureHandler = nullptr;
};
