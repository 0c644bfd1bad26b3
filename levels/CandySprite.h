#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class SpriteFrame;
}  // namespace eng

namespace Bolo {

// A candy wrapped in an air bubble: the bubble is a sprite of its own at the candy's centre,
// empty until a picture is given to it.
class CandySprite : public eng::Sprite {
public:
    // Null without a frame.
    static CandySprite* createWithSpriteFrame(eng::SpriteFrame* frame);

    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;

    eng::Sprite* getBubbleSprite() const { return bubbleSprite.get(); }
    void setBubbleSprite(eng::Sprite* sprite);

    CandySprite() = default;
    ~CandySprite() override;

private:
    eng::RefPtr<eng::Sprite> bubbleSprite;
};

}  // namespace Bolo
