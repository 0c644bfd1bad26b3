#pragma once

#include "engine/base/Math.h"
#include "engine/nodes/Node.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

// A shape-sorter piece the player drags: its picture over a drop shadow, tagged with its id,
// and the place in the tray it flies back to.
class DraggedNode : public eng::Node {
public:
    // Null when the piece's pictures are missing.
    static DraggedNode* createWithID(int id);
    bool initWithID(int id);

    const eng::Vec2& getinitialPos() const { return initialPos; }
    void setinitialPos(const eng::Vec2& position) { initialPos = position; }
    eng::Sprite* getshadowSprite() const { return shadowSprite; }
    void setshadowSprite(eng::Sprite* sprite) { shadowSprite = sprite; }
    eng::Sprite* getmainSprite() const { return mainSprite; }
    void setmainSprite(eng::Sprite* sprite) { mainSprite = sprite; }

    // Flies back to its place in the tray at its resting size, shows its shadow again and
    // plays "wrong".
    void moveToInitialPos();

    DraggedNode() = default;

private:
    eng::Vec2 initialPos;
    eng::Sprite* shadowSprite = nullptr;
    eng::Sprite* mainSprite = nullptr;
};

}  // namespace Bolo
