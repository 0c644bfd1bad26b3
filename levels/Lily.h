#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {
class Animation;
class Sprite;
class SpriteFrame;
}  // namespace eng

namespace Bolo {

// A water-lily leaf of the path: the leaf picture over a ring of waves it makes when the frog
// lands on it. A ball leaf ends a segment of the path.
class Lily : public eng::Node {
public:
    // Null when the frame is missing.
    static Lily* createWithFrame(eng::SpriteFrame* frame, bool isBall);

    bool initWithFame(eng::SpriteFrame* frame, bool isBall);
    // The leaf dips under the frog after `delay` while its waves play once.
    void swing(float delay);

    eng::Animation* getWavesAnimation() const { return wavesAnimation.get(); }
    void setWavesAnimation(eng::Animation* animation) { wavesAnimation = animation; }
    bool getIsLeft() const { return isLeft; }
    void setIsLeft(bool left) { isLeft = left; }
    bool getIsBall() const { return isBall; }
    void setIsBall(bool ball) { isBall = ball; }
    eng::Sprite* getLilySprite() const { return lilySprite; }

    Lily() = default;
    ~Lily() override;

private:
    eng::RefPtr<eng::Animation> wavesAnimation;
    bool isLeft = true;
    bool isBall = false;
    eng::Sprite* lilySprite = nullptr;
    eng::Sprite* wavesSprite = nullptr;
};

}  // namespace Bolo
