#pragma once

#include "engine/actions/MoveBy.h"

namespace eng {

// Moves the node to `position`, landing on it exactly. Other moves running at the same time
// still add to it.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // An absolute move has no reverse.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 endPosition() const override { return end_; }

private:
    Vec2 end_;
};

}  // namespace eng
