#pragma once

#include <map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "levels/ColourFrogs.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"

namespace eng {
class Animation;
class Event;
class Node;
class Sprite;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// A grid of coloured frogs: two fingers on two frogs of one colour at the same time burst
// both. An empty grid ticks its grid box and brings the slot's next grid; the level is won
// half a second after the last grid is empty.
class LevelDoubleVindlet : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "DoubleVindletGrids.tmx";
    // Frogs are tagged with their colour; their idle loop carries this tag.
    static constexpr int kIdleActionTag = kFrogIdleActionTag;
    static constexpr int kGridZ = 2;
    static constexpr int kBurstZ = 3;
    // Cells are this much larger than a frog picture; a frog's own box twice as large.
    static constexpr float kCellSpacing = 1.1f;
    static constexpr float kFrogBoxScale = 2.0f;
    static constexpr float kFinishDelay = 0.5f;
    // Mission progress for every burst pair.
    static constexpr int kPairMissionType = 10;
    static constexpr int kPairMissionAmount = 2;

    // Null when `init` fails.
    static LevelDoubleVindlet* create();

    bool init() override;
    void load(int levelNumber) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    // A finger the platform took away is no longer down either.
    void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Shows the slot's next grid, its frogs popping in.
    void nextGrid();
    // The frog's endless idle loop: a wait, a croak, the colour animation once.
    void applyAnimationToFrog(eng::Animation* animation, eng::Sprite* sprite);

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return grids.started(); }
    int getFrogsLeft() const { return frogsLeft; }
    int getGridsCount() const { return grids.count(); }

    LevelDoubleVindlet() = default;
    ~LevelDoubleVindlet() override;

private:
    void buildAnimations();
    void placeKangaroo();
    eng::Node* createFrog(int colour, eng::Animation* animation);
    // The frog on the grid whose box holds the world point and whose centre is nearest it.
    eng::Node* frogAt(const eng::Vec2& worldPoint) const;
    bool isOnGrid(const eng::Node* frog) const;
    void popSelectedFrogs();
    void gridDone();

    bool firstFrogAnimated = false;
    eng::RefPtr<eng::Animation> burstAnimation;
    std::vector<eng::Vec2> touchPoints;
    std::vector<eng::RefPtr<eng::Node>> selectedFrogs;
    std::map<int, eng::RefPtr<eng::Animation>> frogAnimations;
    SlotGrids grids;
    LL::GridNode* grid = nullptr;
    int frogsLeft = 0;
};

}  // namespace Bolo
