#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"

namespace Bolo {

// A piece of the slide level's grid: a frog (or an invisible piece that stands in the way like
// one) or a fruit. Its bounding-box node, a plain child, is the area a touch must hit.
class SlideGridSprite : public eng::Sprite {
public:
    // A null frame gives an empty piece of no size.
    static SlideGridSprite* createWithSpriteFrame(eng::SpriteFrame* frame);

    bool getIsFrog() const { return isFrog; }
    void setIsFrog(bool frog) { isFrog = frog; }
    bool getBusy() const { return busy; }
    void setBusy(bool isBusy) { busy = isBusy; }
    eng::Node* getboundingBoxNode() const { return boundingBoxNode.get(); }
    // Replaces the touch area, adding it as a child.
    void setboundingBoxNode(eng::Node* node);

    SlideGridSprite() = default;
    ~SlideGridSprite() override;

private:
    bool isFrog = false;
    bool busy = false;
    eng::RefPtr<eng::Node> boundingBoxNode;
};

}  // namespace Bolo
