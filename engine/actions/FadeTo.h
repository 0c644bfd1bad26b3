#pragma once

#include "engine/actions/Action.h"

#include <cstdint>

namespace eng {

// Changes the node's opacity to `opacity`, landing on it exactly.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    // An absolute fade has no reverse.
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

    std::uint8_t getTargetOpacity() const { return end_; }

private:
    std::uint8_t end_ = 255;
    std::uint8_t start_ = 255;
};

}  // namespace eng
