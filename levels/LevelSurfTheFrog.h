#pragma once

#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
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

class SurfGridSprite;

// A frog on a surfboard on a field of 3 rows by 4 columns drawn in perspective: each swipe
// moves it one cell, and landing on a toy collects it. A grid is done when no toy is left;
// the slot's grid list gives the number of toys of each grid, scattered at random.
class LevelSurfTheFrog : public LevelScreen {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 4;
    static constexpr int kFieldZ = 2;
    static constexpr int kToyZ = 1;
    static constexpr int kFrogZ = 3;
    static constexpr int kToyKinds = 5;
    static constexpr int kFewestToys = 1;
    static constexpr int kMostToys = 4;
    // A move shorter than this, in points, is a finger at rest.
    static constexpr float kSwipeThreshold = 2.5f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kToyMissionType = 18;
    // Swipe directions.
    static constexpr int kLeft = 1;
    static constexpr int kDown = 2;
    static constexpr int kUp = 3;
    static constexpr int kRight = 4;

    // Null when `init` fails.
    static LevelSurfTheFrog* create();
    // The drawing scale of a row: 1 at the front (row 0), smaller towards the back.
    static float rowScale(int row);

    bool init() override;
    void load(int levelNumber) override;

    // Scatters the slot's next toys; the first grid also builds the field and the frog.
    void nextGrid();
    // The endless ride on the waves: a little down and up, tilting.
    void runIdleAnim(eng::Sprite* sprite);
    // How far the frog stands sideways from its cell's centre in that cell.
    eng::Vec2 calcalutePositionForFrog(int row, int column) const;
    void onGestureSwipe(const eng::Vec2& delta);
    void ProceedGestureSurf(int direction);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    LL::GridNode* getGrid() const { return grid; }
    SurfGridSprite* getFrog() const { return frog.get(); }
    eng::Sprite* getBlinkSprite() const { return blinkSprite; }
    bool getInputEnabled() const { return inputEnabled; }
    int getGridIndex() const { return gridIndex; }
    int getGridsCount() const { return static_cast<int>(grids.size()); }
    // Toys still on the field.
    int toysLeft() const;

    LevelSurfTheFrog() = default;
    ~LevelSurfTheFrog() override;

private:
    void buildField();
    void buildFrog();
    void scatterToys(int count);
    void popIn(eng::Sprite* sprite, int row);
    void splashAt(int row, int column, float scale);
    void frogArrived(bool collected);
    eng::Vec2 frogPositionAt(int row, int column) const;

    bool touchMoved = false;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> toyFrames;
    bool inputEnabled = true;
    LL::GridNode* grid = nullptr;
    std::vector<int> grids;
    int gridIndex = 0;
    eng::Sprite* blinkSprite = nullptr;
    eng::RefPtr<eng::Animation> waterAnimation;
    eng::Sprite* rearWaterSprite = nullptr;
    eng::RefPtr<SurfGridSprite> frog;
    eng::Vec2 touchStart;
    bool swipeAllowed = false;
};

}  // namespace Bolo
