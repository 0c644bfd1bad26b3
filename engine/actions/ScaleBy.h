#pragma once

#include "engine/actions/ScaleTo.h"

namespace eng {

// Multiplies the node's scale by (factorX, factorY) over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1.0f;
    float factorY_ = 1.0f;
};

}  // namespace eng
