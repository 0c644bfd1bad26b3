/*
 * Sets the target visible on update, whatever the fraction, and does nothing without a target; its
 * reverse is a new Hide.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/nodes/Node.h"

namespace eng {

Show* Show::create() {
    return createObject<Show>();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

}  // namespace eng
