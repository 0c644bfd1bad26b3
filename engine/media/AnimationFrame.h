#pragma once

#include "engine/base/Ref.h"

namespace eng {

class SpriteFrame;

// One picture of a frame animation, shown for `delayUnits` of the animation's delay per unit.
class AnimationFrame : public Ref {
public:
    AnimationFrame();
    ~AnimationFrame() override;

    // Null without a sprite frame. Negative or NaN units count as none.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    bool init(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return spriteFrame_.get(); }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float delayUnits);

private:
    RefPtr<SpriteFrame> spriteFrame_;
    float delayUnits_ = 1.0f;
};

}  // namespace eng
