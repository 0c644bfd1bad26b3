#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "levels/LevelScreen.h"

namespace eng {
class Animation;
class Event;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

namespace Bolo {

// The hockey boss: pucks are shot from the left edge by a swipe to the right at a goal on the
// right, in front of which the goalkeeper glides up and down and deflects every puck that
// reaches its body. Each goal counts one down on the boss counter; the slot's actions count
// says how many goals win.
class LevelBossHockey : public LevelScreen {
public:
    static constexpr int kGateZ = 2;
    static constexpr int kBossZ = 2;
    static constexpr int kPuckZ = 3;
    // The goalkeeper's idle loop carries this tag.
    static constexpr int kIdleActionTag = 2;
    static constexpr float kBossScale = 0.8f;
    // A touch is taken this many puck sizes from the waiting puck's centre, each way.
    static constexpr float kTouchReach = 3.0f;
    static constexpr float kShotSeconds = 0.3f;
    static constexpr float kDeflectSeconds = 0.15f;
    static constexpr float kFinishDelay = 0.5f;

    // Null when `init` fails.
    static LevelBossHockey* create();

    bool init() override;
    void load(int levelNumber) override;
    // A fresh puck at the start point; it pops in.
    void addPuck();
    void removePuck(eng::Sprite* puck);
    // The goalkeeper saves: the puck flies off and can no longer score.
    void hitPuck(eng::Sprite* puck);
    void finish();
    void update(float dt) override;
    // Takes a touch only near the waiting puck.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // Shoots the waiting puck when the touch went to the right.
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    eng::Sprite* getBossSprite() const { return bossSprite; }
    eng::Sprite* getGate() const { return gate; }
    eng::Sprite* getCurrentPuck() const { return currentPuck; }
    const eng::Vec2& getTopPoint() const { return topPoint; }
    const eng::Vec2& getBottomPoint() const { return bottomPoint; }
    float getMoveTime() const { return moveTime; }
    // Pucks that can still score: the waiting one and those in flight.
    std::size_t scoringPucks() const { return pucks.size(); }
    bool getBlowing() const { return blowing; }
    int getGoalsLeft() const { return goalsLeft; }

    LevelBossHockey() = default;
    ~LevelBossHockey() override;

private:
    void startGlide();
    void startIdle();
    void blow();
    bool meetsBlowCircle(const eng::Sprite& puck) const;
    void goal(eng::Sprite* puck);
    // The puck can no longer score; it stays on screen.
    void forgetPuck(const eng::Sprite* puck);
    void showGoalsLeft();

    eng::RefPtr<eng::SpriteFrame> puckFrame;
    eng::Sprite* bossSprite = nullptr;
    eng::Sprite* gate = nullptr;
    float moveTime = 1.5f;
    eng::Vec2 topPoint;
    eng::Vec2 bottomPoint;
    std::vector<eng::RefPtr<eng::Sprite>> pucks;
    // The pucks `update` walks, kept between frames so that a frame allocates nothing.
    std::vector<eng::RefPtr<eng::Sprite>> pucksToCheck;
    eng::Sprite* currentPuck = nullptr;
    eng::Vec2 touchStart;
    eng::RefPtr<eng::Animation> blowAnimation;
    eng::RefPtr<eng::Animation> kickAnimation;
    eng::RefPtr<eng::Animation> idleAnimation;
    bool blowing = false;
    int goalsLeft = 0;
};

}  // namespace Bolo
