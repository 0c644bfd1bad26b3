/*
 * Takes the target out of its parent on update, passing on the cleanup choice made at creation.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/nodes/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createObject<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->removeFromParentAndCleanup(cleanup_);
    }
}

}  // namespace eng
