#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"
#include "levels/SpaceJellySizeClass.h"

namespace eng {
class Animation;
class Event;
class Node;
class SpriteFrame;
class TmxLayerInfo;
class TmxMapInfo;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// A candy floating on the space grid; its tag is its colour.
class SpaceCandy : public eng::Sprite {
public:
    static SpaceCandy* createWithSpriteFrame(eng::SpriteFrame* frame);
};

// A frog floats in space among candies. Three candies show at a time, each of its own colour;
// touching one bursts it, and a hidden one (while any are left) appears with the colour just
// taken. A grid is done when all its candies are burst; the level is won after the last grid.
class LevelSpaceJelly : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "SpaceJellyGrids.tmx";
    static constexpr int kColours = kSpaceJellyColours;
    // Candies shown at once; the others wait hidden in their cells.
    static constexpr int kShownCandies = 3;
    static constexpr int kFrogZ = 3;
    static constexpr int kGridZ = 5;
    static constexpr int kEffectBackZ = 100;
    static constexpr int kEffectFrontZ = 101;
    // Cells are this much larger than a candy picture.
    static constexpr float kCellSpacing = 1.5f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kBurstMissionType = 14;

    // The tint of the burst and appear effects of a colour; white for an unknown one.
    static eng::Color3B jellyColour(int colour);

    // Null when `init` fails.
    static LevelSpaceJelly* create();

    bool init() override;
    void load(int levelNumber) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
    void update(float dt) override;

    // Shows the slot's next grid: its candies pop in, three of them in their colours.
    void nextGrid();

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return grids.started(); }
    int getGridsCount() const { return grids.count(); }
    // The candies of the grid not burst yet, shown or hidden, in grid order.
    const std::vector<eng::RefPtr<SpaceCandy>>& getCandies() const { return candies; }

    LevelSpaceJelly() = default;
    ~LevelSpaceJelly() override;

private:
    void buildFramesAndAnimations();
    void addFrog();
    void placeCandies(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map);
    // Shuffles the grid's candies, keeps the first `count` and hides all but the last three.
    void keepAndHide(int count);
    // The first shown candy whose box holds the point.
    SpaceCandy* candyAt(const eng::Vec2& worldPoint) const;
    void burst(SpaceCandy* candy);
    // A hidden candy, picked at random, appears with the taken one's colour.
    void revealHiddenCandy(SpaceCandy* taken);
    void removeFromGrid(eng::Node* candy);
    void playEffect(const eng::Node* candy, bool appearing);
    void gridDone();

    std::vector<eng::RefPtr<SpaceCandy>> candies;
    LL::GridNode* grid = nullptr;
    eng::RefPtr<eng::Animation> jellyOutBackAnimation;
    eng::RefPtr<eng::Animation> jellyOutFrontAnimation;
    eng::RefPtr<eng::Animation> jellyInBackAnimation;
    eng::RefPtr<eng::Animation> jellyInFrontAnimation;
    std::map<int, eng::Color3B> jellyColors;
    // The slot's groups and the grids started.
    SlotGrids grids;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> candyFrames;
};

}  // namespace Bolo
