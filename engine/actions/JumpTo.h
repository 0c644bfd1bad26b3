#pragma once

#include "engine/actions/JumpBy.h"

namespace eng {

// Jumps the node to `position`, landing on it exactly.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // An absolute move has no reverse.
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 endPosition() const override { return end_; }

private:
    Vec2 end_;
};

}  // namespace eng
