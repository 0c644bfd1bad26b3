#pragma once

#include "engine/actions/Action.h"

namespace eng {

// Runs an action `times` times in a row, restarting it from the node's state each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    // Null when the action has no reverse.
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

    Repeat() { setFollowsTime(); }

protected:
    // Parts follow the seconds, so that each ends on the frame it is due.
    void advanceInTime(double time) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned cycle_ = 0;
    bool innerStarted_ = false;
};

}  // namespace eng
