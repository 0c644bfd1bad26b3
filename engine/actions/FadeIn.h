#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

// Fades the node to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace eng
