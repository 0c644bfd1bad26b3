#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "levels/CandyShopKinds.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"

namespace eng {
class Action;
class Animation;
class Event;
class Node;
class Sprite;
class SpriteFrame;
class TmxLayerInfo;
class TmxMapInfo;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// A frog behind a shelf of candies wants one kind, shown in its thought bubble. Touching a
// candy of that kind pops it and the frog eats; when none of the kind is left the bubble shows
// another kind of the shelf, drawn in proportion to its candies. An empty shelf brings the
// slot's next grid; the level is won half a second after the last one.
class LevelCandyShop : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "CandyShopGrids.tmx";
    static constexpr int kKinds = kCandyShopKinds;
    static constexpr int kFrogZ = 2;
    static constexpr int kGridZ = 3;
    static constexpr int kPopZ = 4;
    static constexpr int kBubbleZ = 7;
    // The wanted candy's shadow in the bubble.
    static constexpr int kBubbleShadowTag = 100;
    // Cells are this much wider than a candy picture.
    static constexpr float kCellWidthSpacing = 1.3f;
    // Each row up is drawn this much smaller and this much further towards the middle.
    static constexpr float kRowShrink = 0.08f;
    static constexpr float kRowShift = 0.15f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kCandyMissionType = 12;

    // Null when `init` fails.
    static LevelCandyShop* create();

    bool init() override;
    void load(int levelNumber) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Shows the slot's next shelf and asks for one of its kinds.
    void nextGrid();
    // Asks for a kind of the shelf, drawn in proportion to its cells.
    void nextCandy();
    // The frog's idle loop, for ever.
    eng::Action* idleAction();
    // The frog opens its mouth and eats, then idles again.
    eng::Action* openMouthAction();

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return grids.started(); }
    int getGridsCount() const { return grids.count(); }
    eng::Sprite* getBubble() const { return bubble; }
    eng::Sprite* getWantedCandy() const { return wantedCandy.get(); }
    eng::Sprite* getFrog() const { return frog; }
    bool getMouthBusy() const { return mouthBusy; }
    // One entry per candy placed on the shelf, minus the kinds already cleared.
    const std::vector<int>& getCandyIds() const { return candyIds; }

    LevelCandyShop() = default;
    ~LevelCandyShop() override;

private:
    void buildFramesAndAnimations();
    void addFrogAndBubble();
    void placeCandies(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map);
    eng::Node* wantedCandyAt(const eng::Vec2& worldPoint) const;
    void take(eng::Node* candy);
    void playPop(const eng::Node* candy);
    bool shelfHolds(int kind) const;
    void shelfDone();

    eng::RefPtr<eng::Animation> popAnimation;
    eng::RefPtr<eng::Animation> openMouthAnimation;
    eng::RefPtr<eng::Animation> idleAnimation;
    eng::Sprite* bubble = nullptr;
    eng::RefPtr<eng::Sprite> wantedCandy;
    eng::Sprite* frog = nullptr;
    bool mouthBusy = false;
    std::vector<int> candyIds;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> candyFrames;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> shadowFrames;
    LL::GridNode* grid = nullptr;
    // The slot's groups and the grids started.
    SlotGrids grids;
};

}  // namespace Bolo
