#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

// The gestures a `TGestureRecognizer` reports. Each kind numbers its gestures from 0 up.
class TGesture : public eng::Ref {
public:
    bool init() { return true; }

    virtual int getID() const { return ID; }
    virtual void setID(int id) { ID = id; }
    virtual const eng::Vec2& getLocation() const { return location; }
    virtual void setLocation(const eng::Vec2& point) { location = point; }

protected:
    TGesture() = default;

private:
    int ID = 0;
    eng::Vec2 location;
};

// A tap (one click) or a double tap (two), at the place the finger went down.
class TGestureTap : public TGesture {
public:
    static TGestureTap* create() { return eng::createObject<TGestureTap>(); }

    virtual int getNumClicks() const { return numClicks; }
    virtual void setNumClicks(int clicks) { numClicks = clicks; }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGestureTap() = default;

    int numClicks = 1;
};

// A finger held still for `threshold` seconds, at the place it went down.
class TGestureLongPress : public TGesture {
public:
    static TGestureLongPress* create() { return eng::createObject<TGestureLongPress>(); }

    virtual float getThreshold() const { return threshold; }
    virtual void setThreshold(float seconds) { threshold = seconds; }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGestureLongPress() = default;

    float threshold = 0.0f;
};

// One finger moving; the translation is the movement since its previous event.
class TGesturePan : public TGesture {
public:
    static TGesturePan* create() { return eng::createObject<TGesturePan>(); }

    virtual const eng::Vec2& getTranslation() const { return translation; }
    virtual void setTranslation(const eng::Vec2& movement) { translation = movement; }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGesturePan() = default;

    eng::Vec2 translation;
};

// Two fingers spreading or closing; the scale is their spread over their first spread.
class TGesturePinch : public TGesture {
public:
    static TGesturePinch* create() { return eng::createObject<TGesturePinch>(); }

    virtual float getScale() const { return scale; }
    virtual void setScale(float factor) { scale = factor; }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGesturePinch() = default;

    float scale = 1.0f;
};

// Two fingers turning about their first midpoint, in degrees (clockwise turns are positive).
class TGestureRotation : public TGesture {
public:
    static TGestureRotation* create() { return eng::createObject<TGestureRotation>(); }

    virtual float getRotation() const { return rotation; }
    virtual void setRotation(float degrees) { rotation = degrees; }

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGestureRotation() = default;

    float rotation = 0.0f;
};

// A quick flick: from the location to the end location in `duration` seconds.
class TGestureSwipe : public TGesture {
public:
    // Direction codes of `getDirection()`.
    enum Direction {
        kNone = 0,
        kUp = 1,
        kUpLeft = 2,
        kUpRight = 3,
        kDown = 4,
        kDownLeft = 5,
        kDownRight = 6,
        kRight = 7,
        kLeft = 8,
    };

    static TGestureSwipe* create() { return eng::createObject<TGestureSwipe>(); }

    virtual const eng::Vec2& getEndLocation() const { return endLocation; }
    virtual void setEndLocation(const eng::Vec2& point) { endLocation = point; }
    virtual float getDuration() const { return duration; }
    virtual void setDuration(float seconds) { duration = seconds; }
    // The nearest of the eight directions (45 degrees each); a flick that did not move at all
    // points up.
    virtual int getDirection() const;

private:
    template <class T, class... Args>
    friend T* eng::createObject(Args&&... args);
    TGestureSwipe() = default;

    eng::Vec2 endLocation;
    float duration = 0.0f;
};

// What a recognizer tells its owner; every callback does nothing unless overridden.
class TGestureHandler {
public:
    virtual ~TGestureHandler() = default;

    // Taps and double taps.
    virtual void onGestureTap(TGestureTap* /*gesture*/) {}
    virtual void onGestureLongPress(TGestureLongPress* /*gesture*/) {}
    virtual void onGesturePan(TGesturePan* /*gesture*/) {}
    virtual void onGesturePinch(TGesturePinch* /*gesture*/) {}
    virtual void onGestureRotation(TGestureRotation* /*gesture*/) {}
    virtual void onGestureSwipe(TGestureSwipe* /*gesture*/) {}
};
