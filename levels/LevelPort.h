#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"

namespace eng {
class Animation;
class Event;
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

class FruitBag;

// Fruit bags on a quay, each with a frog of its colour, and a column of fruits receding into
// the distance. A touch on the bag (or frog) of the front fruit's kind drops the fruit into it
// and moves the column up; a wrong bag shakes the fruit and blocks touches while it shakes.
// An empty column ticks its grid box and brings the slot's next grid; the level is won half a
// second after the last one.
class LevelPort : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "PortGrids.tmx";
    static constexpr const char* kFruitsCountProperty = "fruitsCount";
    // A fruit on its way into a bag carries this tag instead of its kind.
    static constexpr int kDeliveredTag = -100;
    static constexpr int kGridZ = 1000;
    // Fruits further back than this wait hidden.
    static constexpr int kShownFruits = 6;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kFruitMissionType = 13;

    // Null when `init` fails.
    static LevelPort* create();

    bool init() override;
    void load(int levelNumber) override;
    // Claims every touch; see the class comment for the ones that count.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Shows the slot's next grid of bags and its column of fruits.
    void nextGrid();
    // Moves the column up by one place; its new front is the fruit to deliver.
    void nextFruit();

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return slotGrids.started(); }
    int getGridsCount() const { return slotGrids.count(); }
    eng::Sprite* getCurrentFruit() const { return currentFruit.get(); }
    // The fruits behind the front one, nearest first.
    const std::vector<eng::RefPtr<eng::Sprite>>& getFruits() const { return fruits; }
    bool getLocked() const { return locked; }

    LevelPort() = default;
    ~LevelPort() override;

private:
    void buildFrames();
    void addBags(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map);
    FruitBag* createBag(int kind, bool left);
    void buildColumn(int count);
    // The kinds of the column, front first, drawn from the grid's bags.
    std::vector<int> drawKinds(int count) const;
    FruitBag* bagAt(const eng::Vec2& worldPoint) const;
    void deliver(FruitBag* bag);
    void shakeCurrentFruit();
    void gridDone();

    bool firstFrogAnimated = false;
    std::map<int, eng::RefPtr<eng::Animation>> frogAnimations;
    std::map<int, eng::RefPtr<eng::SpriteFrame>> bagFrames;
    std::map<int, eng::RefPtr<eng::SpriteFrame>> fruitFrames;
    std::vector<eng::RefPtr<eng::Sprite>> fruits;
    SlotGrids slotGrids;
    LL::GridNode* grid = nullptr;
    eng::RefPtr<eng::Sprite> currentFruit;
    bool locked = false;
};

}  // namespace Bolo
