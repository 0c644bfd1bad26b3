#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger on the screen. The id stays the same from the finger's first contact to its end;
// the platform may reuse it for a later finger. Locations are in design space, origin at the
// bottom left.
class Touch : public Ref {
public:
    Touch() = default;

    static Touch* create(int id, const Vec2& location);
    // Starts the touch: location, previous and start location are all `location`.
    bool init(int id, const Vec2& location);

    // The previous location becomes the current one before the move.
    void moveTo(const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    // Movement since the previous event.
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace eng
