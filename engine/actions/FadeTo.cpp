/*
 * Blends a node's opacity linearly from the value read at the start to a fixed goal.
 */
#include "engine/actions/FadeTo.h"

#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun fades from the opacity the node has then.
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (t == 1.0f) {
        target->setOpacity(end_);
        return;
    }
    // From 0 to 255, t = 0.5 gives 127.5, which rounds to 128; t = 1.1 gives 280.5, which is held
    // at 255.
    const float value =
        static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
    // Eases may overshoot; opacity cannot.
    target->setOpacity(static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f)));
}

}  // namespace eng
