#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace eng {

// Calls a function. The function may remove the node or stop any action, this one included.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    CallFunc* clone() const override;
    // A call has no opposite; the reverse makes the same call.
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> function_;
};

}  // namespace eng
