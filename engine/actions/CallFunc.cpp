/*
 * Holds a callable and invokes it on each update while there is a target.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float /*t*/) {
    // Calling an empty std::function would throw, so an empty one is skipped.
    if (getTarget() != nullptr && function_) {
        function_();
    }
}

}  // namespace eng
