#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace eng {

// Runs actions one after the other. Its duration is the sum of theirs, and each part ends on
// the frame its share of the time is up; within one step it may pass any number of instant
// parts (and parts that the step's time covers).
class Sequence : public ActionInterval {
public:
    // Answers null when a part is null.
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // Null when a part has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t getActionCount() const { return parts_.size(); }

    Sequence() { setFollowsTime(); }

protected:
    // Parts follow the seconds, so that each ends on the frame it is due.
    void advanceInTime(double time) override;

private:
    // Starts and ends parts as the time requires; kept apart so that the common step stays
    // short.
    [[gnu::noinline]] void advanceAcrossParts(double time);

    struct Part {
        RefPtr<FiniteTimeAction> action;
        // When the part ends, from the start of the sequence; summed in double so that
        // boundaries do not drift.
        double end = 0.0;
    };
    // What a step within the running part reads comes first, so that it needs neither the
    // parts nor a second cache line: the part, where it starts, and the time from which it is
    // finished (its own end or the sequence's, whichever comes first).
    FiniteTimeAction* currentAction_ = nullptr;
    double currentStart_ = 0.0;
    double currentDue_ = 0.0;
    bool currentStarted_ = false;
    std::size_t current_ = 0;
    // One block for the parts and their ends.
    std::vector<Part> parts_;
};

}  // namespace eng
