#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Waits; used to space the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override { return create(getDuration()); }
    DelayTime* reverse() const override { return create(getDuration()); }
    void update(float /*t*/) override {}
};

}  // namespace eng
