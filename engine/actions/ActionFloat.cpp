/*
 * Turns each fraction into a number and hands it to a callback, which clones and reversed copies
 * receive as well.
 */
#include "engine/actions/ActionFloat.h"

namespace eng {

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback callback) {
    return createObject<ActionFloat>(duration, from, to, std::move(callback));
}

bool ActionFloat::init(float duration, float from, float to, Callback callback) {
    from_ = from;
    to_ = to;
    callback_ = std::move(callback);
    return initWithDuration(duration);
}

ActionFloat* ActionFloat::clone() const {
    return create(getDuration(), from_, to_, callback_);
}

ActionFloat* ActionFloat::reverse() const {
    return create(getDuration(), to_, from_, callback_);
}

void ActionFloat::update(float t) {
    // A stopped action has no target, so a late update is dropped; calling an empty
    // `std::function` would throw.
    if (getTarget() == nullptr || !callback_) {
        return;
    }
    callback_(valueAt(t));
}

}  // namespace eng
