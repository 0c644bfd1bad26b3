#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ProgressTimer;

// Moves a progress timer's percentage from wherever it is at the start to `percentage`,
// landing on it exactly. On other nodes it only takes its time.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);

    ProgressTo* clone() const override;
    // Absolute: no reverse.
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getTargetPercentage() const { return to_; }

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace eng
