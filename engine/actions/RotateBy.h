#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns the node by `degrees` (clockwise positive) over the duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_ = 0.0f;
    float start_ = 0.0f;
};

}  // namespace eng
