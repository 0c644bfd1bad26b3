/*
 * Turns the target's visibility off on update, if there is a target; its reverse is a Show.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/nodes/Node.h"

namespace eng {

Hide* Hide::create() {
    return createObject<Hide>();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float /*t*/) {
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

}  // namespace eng
