#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the node to full transparency.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace eng
