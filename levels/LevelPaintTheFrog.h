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
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// A grid of frogs in two colours: a touched frog is splashed with the other colour. Several
// fingers paint several frogs at once. A grid of one colour ticks its box and brings the next
// a moment later; the level is won half a second after the last.
class LevelPaintTheFrog : public LevelScreen {
public:
    static constexpr const char* kGridsFile = "PaintTheFrogGrids.tmx";
    static constexpr int kGridZ = 2;
    static constexpr int kSplashZ = 3;
    // Cells are this much larger than a frog picture.
    static constexpr float kCellSpacing = 1.2f;
    static constexpr float kNextGridDelay = 0.1f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr const char* kNextGridKey = "nextGrid";
    static constexpr int kPaintMissionType = 9;

    // Null when `init` fails.
    static LevelPaintTheFrog* create();

    bool init() override;
    void load(int levelNumber) override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;

    // Shows the slot's next grid, its frogs popping in.
    void nextGrid();
    // The frog's endless idle loop: a wait, a croak, the colour animation once.
    void applyAnimationToFrog(eng::Animation* animation, eng::Sprite* sprite);

    LL::GridNode* getGrid() const { return grid; }
    int getGridIndex() const { return grids.started(); }
    int getGridsCount() const { return grids.count(); }
    // The splash colour of a frog colour (white for an unknown one).
    eng::Color3B splashColorOf(int colour) const;

    LevelPaintTheFrog() = default;
    ~LevelPaintTheFrog() override;

private:
    // The first two distinct colours of the grid's frogs, in child order.
    std::vector<int> coloursInPlay() const;
    eng::Sprite* frogAt(const eng::Vec2& worldPoint) const;
    void paint(eng::Sprite& frog, int colour);
    // The splash of the new colour over the frog, on the level.
    void splashOn(const eng::Sprite& frog, int colour);
    bool isOneColour() const;
    void gridDone();

    bool firstFrogAnimated = false;
    std::map<int, eng::RefPtr<eng::Animation>> frogAnimations;
    std::map<int, eng::Color3B> splashColors;
    eng::RefPtr<eng::SpriteFrame> splashFrame;
    SlotGrids grids;
    LL::GridNode* grid = nullptr;
    // The grid on screen is done; it takes no more paint until the next one shows.
    bool gridFinished = false;
};

}  // namespace Bolo
