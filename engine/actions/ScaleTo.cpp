/*
 * Interpolates both scale axes separately, from the scale the node has when the action starts to
 * the stored end scale.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in init, since an earlier action may rescale the node between creation and
    // start.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    // In float, start + (end - start) can miss the end by a rounding, so an exact 1 sets the
    // stored values.
    if (t == 1.0f) {
        target->setScale(endX_, endY_);
        return;
    }
    target->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace eng
