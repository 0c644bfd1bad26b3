#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "levels/LevelScreen.h"

namespace eng {
class Animation;
class Event;
class MotionStreak;
class MoveTo;
class Node;
class RotateTo;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class CandySprite;
class RerunSequence;

// Candies in air bubbles float on a grid under water while a frog swims to and fro behind
// them. A swipe bursts every bubble its path crosses; a glowing trail follows the finger and
// small air bubbles rise from it. An empty grid ticks its grid box and brings the slot's next
// grid; the level is won half a second after the last grid is empty.
class LevelUnderWater : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "UnderWaterGrids.tmx";
    static constexpr int kCandyKinds = 6;
    static constexpr int kAirBubbleZ = 1;
    static constexpr int kSwimZ = 2;
    static constexpr int kGridZ = 3;
    static constexpr int kBurstZ = 4;
    static constexpr int kTrailZ = 5;
    static constexpr float kCellSpacing = 1.1f;
    static constexpr float kFrogSpeed = 100.0f;
    static constexpr float kFinishDelay = 0.5f;
    // Mission progress for every burst bubble.
    static constexpr int kBubbleMissionType = 15;
    // The swipe sound waits for a move step longer than this, in points.
    static constexpr float kSwipeSoundStep = 10.0f;

    // Null when `init` fails.
    static LevelUnderWater* create();

    bool init() override;
    void load(int levelNumber) override;
    // Starts a fresh trail at the finger; always claims the touch.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // Bursts the bubbles the step from the previous to the current location crosses.
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;

    // Shows the slot's next grid, its candies popping in.
    void nextGrid();
    // One leg of the frog's endless swim, alternately to the near and the far side.
    void moveFrog();
    // A small air bubble rising from a level point.
    void createBubble(const eng::Vec2& position);
    // Bursts `currentCandy`.
    void testBubble(eng::Touch* touch);

    LL::GridNode* getGrid() const { return grid; }
    eng::Sprite* getFrog() const { return frog; }
    eng::Node* getSwimArea() const { return swimArea; }
    eng::MotionStreak* getTrail() const { return trail.get(); }
    bool getFrogGoesNear() const { return frogGoesNear; }
    int getGridIndex() const { return gridIndex; }
    int getGridsCount() const { return static_cast<int>(grids.size()); }
    // The candies still on the grid.
    int getCandiesLeft() const;

    LevelUnderWater() = default;
    ~LevelUnderWater() override;

private:
    // One leg of the swim: a turn, the swim and the call for the next leg.
    struct FrogLeg {
        eng::RefPtr<eng::RotateTo> turn;
        eng::RefPtr<eng::MoveTo> swim;
        std::unique_ptr<RerunSequence> sequence;
    };

    // A leg not running now, made when there is none.
    FrogLeg* idleFrogLeg();
    void placeFrog();
    void placeCandy(int kind, int row, int column, const eng::Size& cell);
    // Whether the move step from `from` to `to` (world space) meets the candy's box.
    bool stepHits(const CandySprite& candy, const eng::Vec2& from, const eng::Vec2& to) const;

    eng::Sprite* frog = nullptr;
    eng::Node* swimArea = nullptr;
    eng::RefPtr<eng::Animation> splashAnimation;
    eng::RefPtr<eng::MotionStreak> trail;
    LL::GridNode* grid = nullptr;
    eng::ValueVector grids;
    int gridIndex = 0;
    CandySprite* currentCandy = nullptr;
    bool swipeSoundPlayed = false;
    bool frogGoesNear = false;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> candyFrames;
    std::vector<FrogLeg> frogLegs;
};

}  // namespace Bolo
