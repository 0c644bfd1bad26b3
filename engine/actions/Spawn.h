#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace eng {

// Runs actions together; it lasts as long as the longest. Each part gets its last update
// exactly once, when its own time is up.
class Spawn : public ActionInterval {
public:
    // Answers null when a part is null.
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Null when a part has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Spawn() { setFollowsTime(); }

protected:
    // Parts follow the seconds, so that each ends on the frame it is due.
    void advanceInTime(double time) override;

private:
    RefVector<FiniteTimeAction> actions_;
    std::vector<char> finished_;
};

}  // namespace eng
