#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ProgressTimer;

// Moves a progress timer's percentage from `from` to `to`, landing on `to` exactly. On other
// nodes it only takes its time.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to);
    bool init(float duration, float from, float to);

    ProgressFromTo* clone() const override;
    // From `to` back to `from`.
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getFrom() const { return from_; }
    float getTo() const { return to_; }

private:
    float from_ = 0.0f;
    float to_ = 0.0f;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace eng
