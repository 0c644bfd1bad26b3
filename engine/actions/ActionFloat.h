#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

// Hands a value going from `from` to `to` over the duration to a callback once a step; the
// last call gets `to` exactly. The base of actions that animate a single number.
class ActionFloat : public ActionInterval {
public:
    using Callback = std::function<void(float)>;

    static ActionFloat* create(float duration, float from, float to, Callback callback);
    bool init(float duration, float from, float to, Callback callback);

    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;
    void update(float t) override;

    float getFrom() const { return from_; }
    float getTo() const { return to_; }
    // The value at fraction `t`; exactly `to` at 1. Subclasses that set a property themselves
    // override `update` with it.
    float valueAt(float t) const { return t == 1.0f ? to_ : from_ + (to_ - from_) * t; }

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
    Callback callback_;
};

}  // namespace eng
