#pragma once

#include <unordered_map>

#include "engine/base/Ref.h"
#include "levels/Gesture.h"
#include "levels/LevelScreen.h"

namespace eng {
class Animation;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class SpriteFrame;
class Touch;
}  // namespace eng

class TSimpleGestureRecognizer;

namespace Bolo {

// The bamboo boss: four stalks in a row, each with an arrow. A candy sits on one of them; a
// swipe in the direction of that stalk's arrow sends the sensei dashing to swallow it and the
// candy moves to another stalk. A swipe the other way flashes a cross on the stalk of that
// direction and shakes the candy. The slot's actions count says how many candies win.
class LevelBossBamboo : public LevelScreen, public TGestureHandler {
public:
    // Move codes, also the stalks' tags.
    static constexpr int kMoveLeft = 1;
    static constexpr int kMoveDown = 2;
    static constexpr int kMoveUp = 3;
    static constexpr int kMoveRight = 4;
    static constexpr int kRightOverlayTag = 1;
    static constexpr int kWrongOverlayTag = 0;
    static constexpr int kSwallowActionTag = 1;
    static constexpr int kGridZ = 2;
    static constexpr int kStoneZ = 3;
    static constexpr int kCandyZ = 3;
    static constexpr int kSenseiZ = 5;
    static constexpr int kSpeedLineZ = 6;
    static constexpr int kOverlayZ = 10;
    static constexpr const char* kSwipeKey = "remoteTouchEvent";
    static constexpr float kSwipeDelay = 0.01f;
    // From the swipe's handling to the candy being swallowed.
    static constexpr float kSwallowDelay = 0.13f;
    static constexpr float kCandyGrowSeconds = 0.2f;
    static constexpr float kShakeStepSeconds = 0.05f;
    static constexpr float kFinishDelay = 0.5f;

    // Null when `init` fails.
    static LevelBossBamboo* create();

    bool init() override;
    void load(int levelNumber) override;
    // The level's own listener feeds these to the recognizer while the level takes touches.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void onGestureSwipe(TGestureSwipe* swipe) override;
    // Handles a swipe of move code `move` shortly, unless a wrong swipe is being shown or the
    // sensei is on his way to the candy.
    void ProceedGesture(int move);
    void finish();

    // Where a candy sits on `bamboo`, in the level's space.
    eng::Vec2 posOnBamboo(eng::Sprite* bamboo) const;
    void placeCandyOnBamboo();

    const eng::RefVector<eng::Sprite>& getBamboos() const { return bamboos; }
    eng::Sprite* getBambooWithTag(int move) const;
    eng::Sprite* getCandy() const { return candy; }
    eng::Sprite* getCandyBamboo() const { return candyBamboo; }
    eng::Sprite* getLastBamboo() const { return lastBamboo; }
    eng::Sprite* getSensei() const { return sensei; }
    eng::Sprite* getStone() const { return stone; }
    eng::Sprite* getSpeedLine() const { return speedLine; }
    int getCandiesLeft() const { return candiesLeft; }
    bool getLocked() const { return locked; }
    TSimpleGestureRecognizer* getGestureRecognizer() const { return gestureRecognizer.get(); }

    LevelBossBamboo();
    ~LevelBossBamboo() override;

private:
    void initGestureRecognizer();
    void handleSwipe();
    void rightSwipe(eng::Sprite* bamboo);
    void wrongSwipe(eng::Sprite* bamboo);
    void candySwallowed();
    void showCandiesLeft();
    bool takesTouches() const;

    eng::RefVector<eng::Sprite> bamboos;
    eng::Sprite* sensei = nullptr;
    eng::Sprite* stone = nullptr;
    eng::Sprite* speedLine = nullptr;
    eng::Sprite* candy = nullptr;
    eng::Sprite* lastBamboo = nullptr;
    eng::Sprite* candyBamboo = nullptr;
    std::unordered_map<int, eng::RefPtr<eng::SpriteFrame>> arrowFrames;
    int candiesLeft = 0;
    bool locked = false;
    // The sensei is dashing to the candy: it is his until the next one is placed.
    bool dashing = false;
    eng::RefPtr<eng::Animation> swallowAnimation;
    int pendingMove = 0;
    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    eng::RefPtr<TSimpleGestureRecognizer> gestureRecognizer;
};

}  // namespace Bolo
