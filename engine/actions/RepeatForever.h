#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs an action over and over until it is removed. Its duration is infinite, so it may also
// end a sequence or run inside a spawn. A zero-length action runs once a step; a short one
// runs as many times as the step's time covers.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    // Null when the action has no reverse.
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Only time drives it; a fraction of forever means nothing.
    void update(float /*t*/) override {}

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

    RepeatForever() { setFollowsTime(); }

protected:
    // Parts follow the seconds, so that each ends on the frame it is due.
    void advanceInTime(double time) override;

private:
    // Starts and ends cycles at `cycleTime_`; kept apart so that the common step stays short.
    [[gnu::noinline]] void advanceAcrossCycles();

    RefPtr<FiniteTimeAction> inner_;
    double lastTime_ = 0.0;
    // Time into the current cycle.
    double cycleTime_ = 0.0;
    bool innerStarted_ = false;
};

}  // namespace eng
