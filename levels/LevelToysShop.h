#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "levels/LevelScreen.h"

namespace eng {
class Animation;
class Event;
class Node;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// Three open boxes on a shelf, each showing a toy, and a 3 x 3 grid of toys below. A tap on a
// toy a box wants drops it in and closes the box; any other toy shakes. Three closed boxes tick
// the grid box and bring the next grid. The slot's grids are difficulties, not tile-map groups:
// 1, 2 and 3 show 4, 5 and 7 toys.
class LevelToysShop : public LevelScreen {
public:
    static constexpr int kToyCount = 11;
    static constexpr int kRows = 3;
    static constexpr int kColumns = 3;
    // Above the background, which stands at z 1.
    static constexpr int kShelfZ = 2;
    static constexpr int kFrontZ = 100;
    static constexpr int kDoneZ = 10;
    static constexpr float kFinishDelay = 0.5f;
    // Mission progress for every toy in its box.
    static constexpr int kToyMissionType = 17;
    // A tapped toy that has found its box is tagged so; it never matches again.
    static constexpr int kMatchedTag = -1;

    // Null when `init` fails.
    static LevelToysShop* create();

    bool init() override;
    void load(int levelNumber) override;
    // Claims every touch but those that come while a wrong toy shakes.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Lays out the slot's next grid: its toys pop in and the boxes show what they want.
    void nextGrid();
    void closeLeftBox();
    void closeRightBox();
    void closeCenterBox();
    // The closed lid on the box and the box's squash.
    void runAnimForBox(eng::Sprite* box);
    // With all three boxes closed: ticks the grid box and brings the next grid or the win.
    void checkFinishGrid();

    LL::GridNode* getToysGrid() const { return toysGrid; }
    eng::Sprite* getLeftBox() const { return leftBox; }
    eng::Sprite* getCenterBox() const { return centerBox; }
    eng::Sprite* getRightBox() const { return rightBox; }
    bool getBusy() const { return busy; }
    int getGridIndex() const { return gridIndex; }
    int getGridsCount() const { return static_cast<int>(grids.size()); }

    LevelToysShop() = default;
    ~LevelToysShop() override;

private:
    eng::Sprite* createBox(float x, float y);
    // The first toy still on the grid, and not on its way into a box, under the world point.
    eng::Sprite* toyAt(const eng::Vec2& worldPoint) const;
    // The open box that wants this toy, or null.
    eng::Sprite* openBoxFor(int toyId) const;
    void dropIntoBox(eng::Sprite* toy, eng::Sprite* box);
    void shake(eng::Sprite* toy);
    void closeBox(eng::Sprite* box, bool& closed);
    bool anyToyMoving() const;

    std::map<int, eng::RefPtr<eng::SpriteFrame>> toyFrames;
    eng::RefPtr<eng::Animation> effectAnimation;
    LL::GridNode* toysGrid = nullptr;
    eng::Sprite* centerBox = nullptr;
    eng::Sprite* leftBox = nullptr;
    eng::Sprite* rightBox = nullptr;
    bool leftClosed = false;
    bool rightClosed = false;
    bool centerClosed = false;
    bool busy = false;
    eng::ValueVector grids;
    int gridIndex = 0;
};

}  // namespace Bolo
