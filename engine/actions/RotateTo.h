#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Turns the node to `degrees` the short way round, landing on exactly `degrees`.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    // An absolute turn has no reverse.
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0.0f;
    float start_ = 0.0f;
    float turn_ = 0.0f;
};

}  // namespace eng
