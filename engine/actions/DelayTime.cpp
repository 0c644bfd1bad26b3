/*
 * Creates a wait that lasts for the given duration.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

}  // namespace eng
