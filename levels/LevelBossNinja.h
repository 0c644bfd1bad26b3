#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "levels/LevelScreen.h"

namespace eng {
class Animation;
class Event;
class Sprite;
class Touch;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

// The ninja boss: a ninja frog perches on one of nine bamboo poles in a 3 x 3 field. A touch on
// the frog breaks its pole and the frog pops up on another, in an order drawn at loading;
// when the last pole breaks the frog drops to the ground and the level is won. It always takes
// nine hits, whatever the slot says.
class LevelBossNinja : public LevelScreen {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 3;
    static constexpr int kPoles = kRows * kColumns;
    static constexpr int kFieldZ = 2;
    static constexpr int kFrogZ = 2;
    static constexpr int kBurstZ = 3;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr float kLandingSeconds = 0.3f;

    // Null when `init` fails.
    static LevelBossNinja* create();

    bool init() override;
    void load(int levelNumber) override;
    // Claims every touch; only one on the frog is a hit.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // The frog pops up on the next pole of the order.
    void placeFrog();
    void finish();

    LL::GridNode* getField() const { return field; }
    eng::Sprite* getFrog() const { return frog.get(); }
    // The poles the frog has not visited yet; it goes to the last one next.
    const std::vector<eng::RefPtr<eng::Sprite>>& getPoles() const { return poles; }
    bool getFinished() const { return finished; }

    LevelBossNinja() = default;
    ~LevelBossNinja() override;

private:
    void buildField();
    void showPolesLeft();
    void breakPole(eng::Sprite* pole);
    void landFrog(const eng::Vec2& levelPoint);
    void hopToNextPole(const eng::Vec2& levelPoint);

    eng::RefPtr<eng::Animation> burstAnimation;
    eng::RefPtr<eng::Animation> brokenAnimation;
    std::vector<eng::RefPtr<eng::Sprite>> poles;
    eng::RefPtr<eng::Sprite> frog;
    LL::GridNode* field = nullptr;
    bool finished = false;
};

}  // namespace Bolo
