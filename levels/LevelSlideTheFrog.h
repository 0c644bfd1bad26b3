#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"

namespace eng {
class Animation;
class Event;
class Node;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class SlideGridSprite;

// A grid of frogs and fruits, each frog colour with its own fruit. Swiping a frog along its
// row or column slides it onto its fruit, which it eats, when that fruit is the first piece in
// the way; otherwise the frog wobbles. A grid without fruit ticks its box and brings the next;
// the level is won half a second after the last.
class LevelSlideTheFrog : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "SlideTheFrogGrids.tmx";
    static constexpr int kFirstFruit = 9;
    static constexpr int kLastFruit = 16;
    static constexpr int kGridZ = 2;
    static constexpr int kFrogZ = 2;
    static constexpr int kFruitZ = 1;
    // A piece's touch area is this much larger than its picture.
    static constexpr float kTouchAreaScale = 1.2f;
    // Points a finger moves before the move counts as a swipe.
    static constexpr float kSwipeThreshold = 2.5f;
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kEatMissionType = 11;

    // Null when `init` fails.
    static LevelSlideTheFrog* create();

    bool init() override;
    void load(int levelNumber) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    // Shows the slot's next grid, its pieces popping in.
    void nextGrid();
    // The touched frog slides in the swipe's main direction, or wobbles.
    void swipeEvent(const eng::Vec2& delta);

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return grids.started(); }
    int getGridsCount() const { return grids.count(); }

    LevelSlideTheFrog() = default;
    ~LevelSlideTheFrog() override;

private:
    void buildPictures();
    SlideGridSprite* createPiece(int tile);
    // The grid position that shows a piece anchored at its bottom centred in the cell.
    eng::Vec2 piecePositionAt(const SlideGridSprite& piece, int row, int column) const;
    // The frog whose touch area holds the world point, or null.
    SlideGridSprite* frogAt(const eng::Vec2& worldPoint, int& row, int& column) const;
    void eat(SlideGridSprite& frog, SlideGridSprite& fruit, int row, int column);
    void wobble(SlideGridSprite& frog);
    void gridDone();

    bool firstFrogAnimated = false;
    std::map<int, eng::RefPtr<eng::Animation>> frogAnimations;
    std::map<int, eng::RefPtr<eng::SpriteFrame>> fruitFrames;
    std::map<int, int> fruitForFrog;
    SlotGrids grids;
    LL::GridNode* grid = nullptr;
    eng::Vec2 touchStart;
    int touchRow = -1;
    int touchColumn = -1;
    bool touchMoved = false;
    bool swipeDone = false;
    bool wrongSoundPlayed = false;
};

}  // namespace Bolo
