#pragma once

#include "engine/base/Ref.h"
#include "levels/LevelScreen.h"

namespace eng {
class Event;
class Node;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace Bolo {

// The sumo boss: every tap on the sumo squashes it, shrinks it a little, flashes where it was
// hit, shakes the screen and counts one hit down on the boss counter. The slot's actions count
// says how many hits win.
class LevelBossSumo : public LevelScreen {
public:
    static constexpr int kBossZ = 2;
    static constexpr int kFlashZ = 3;
    // The holder's scale with no hits left; it is 1 before the first.
    static constexpr float kSmallestScale = 0.6f;
    static constexpr float kFinishDelay = 0.5f;

    // Null when `init` fails.
    static LevelBossSumo* create();

    bool init() override;
    void load(int levelNumber) override;
    // Claims every touch; only one inside the sumo's holder is a hit.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void finish();

    eng::Sprite* getBossSprite() const { return bossSprite; }
    eng::Node* getBossHolder() const { return bossHolder; }
    int getTotalHits() const { return totalHits; }
    int getHitsLeft() const { return hitsLeft; }

    LevelBossSumo() = default;
    ~LevelBossSumo() override;

private:
    void showHitsLeft();
    void squash();
    void flashAt(const eng::Vec2& levelPoint);
    void shake();

    eng::Sprite* bossSprite = nullptr;
    eng::RefPtr<eng::SpriteFrame> tapEffectFrame;
    eng::Node* bossHolder = nullptr;
    int totalHits = 0;
    int hitsLeft = 0;
};

}  // namespace Bolo
