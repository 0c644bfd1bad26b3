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
    void advanceTo(double time) override;

    std::size_t getActionCount() const { return parts_.size(); }

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        // When the part ends, from the start of the sequence; summed in double so that
        // boundaries do not drift.
        double end = 0.0;
    };
    // One block for the parts and their ends: a step reads one place.
    std::vector<Part> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace eng
