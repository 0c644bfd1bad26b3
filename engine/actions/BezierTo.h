#pragma once

#include "engine/actions/BezierBy.h"

namespace eng {

// Moves the node along a Bezier path given in its parent's space, landing exactly on the end.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    // An absolute move has no reverse.
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec2 endPosition() const override { return absolute_.endPosition; }

private:
    BezierConfig absolute_;
};

}  // namespace eng
