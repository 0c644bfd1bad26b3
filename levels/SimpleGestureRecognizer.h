#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "levels/GestureRecognizer.h"

// Follows the first two fingers down (a third is ignored): taps, double taps and swipes are
// decided when the first finger lifts, long presses and held-back taps by timers on the
// director's scheduler, pans while one finger moves, pinches and rotations while both have.
class TSimpleGestureRecognizer : public TGestureRecognizer {
public:
    static constexpr const char* kLongPressKey = "gestureLongPress";
    static constexpr const char* kPendingTapKey = "gesturePendingTap";
    // Two taps closer than this (in points, squared) can make a double tap.
    static constexpr float kDoubleTapDistanceSquared = 400.0f;

    static TSimpleGestureRecognizer* create();

    ~TSimpleGestureRecognizer() override;

    // The defaults; also forgets every touch, gesture and timer.
    bool init() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    eng::Touch* getPrimaryTouch() const { return primaryTouch.get(); }
    eng::Touch* getSecondaryTouch() const { return secondaryTouch.get(); }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TSimpleGestureRecognizer() = default;

    struct Finger {
        eng::Vec2 start;
        eng::Vec2 previous;
        eng::Vec2 current;
        bool moved = false;

        void begin(const eng::Vec2& at) {
            start = previous = current = at;
            moved = false;
        }
        void moveTo(const eng::Vec2& at) {
            moved = true;
            previous = current;
            current = at;
        }
    };

    bool tapsEnabled() const { return getTapEnabled() || getDoubleTapEnabled(); }
    void twoFingersMoved();
    void primaryEnded(eng::Touch* touch);
    void decideTap(double now);
    void longPressTimer();
    void pendingTapTimer();
    // Fires the held-back tap whose timer came while a finger was down, if it is still held.
    void firePendingTapIfOverdue();
    void releaseGestures();
    void cancelTimers();

    eng::RefPtr<eng::Touch> primaryTouch;
    Finger primary;
    double beginTime = 0.0;
    double lastTime = 0.0;
    eng::RefPtr<eng::Touch> secondaryTouch;
    Finger secondary;
    eng::RefPtr<TGestureTap> pendingTap;
    double pendingTapReleaseTime = 0.0;
    bool tapCandidate = false;
    bool pendingTapScheduled = false;
    // The held-back tap's timer came while a finger that may double it was down.
    bool pendingTapOverdue = false;
    bool longPressScheduled = false;
    eng::RefPtr<TGesturePan> currentPan;
    eng::RefPtr<TGesturePinch> currentPinch;
    eng::RefPtr<TGestureRotation> currentRotation;
};
