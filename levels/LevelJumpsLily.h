#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "levels/FrogLily.h"
#include "levels/LevelScreen.h"
#include "levels/Lily.h"

namespace eng {
class Event;
class Node;
class Touch;
}  // namespace eng

namespace Bolo {

class PerspectiveNode;

// A frog hops along a path of water-lily leaves that comes towards the player in perspective.
// Each next leaf lies left or right: a tap on that half of the screen lands the frog on it, a
// tap on the other half drops it in the water for a moment before it climbs on. The ball leaf
// that ends each segment ticks a grid box; the level is won on the last leaf.
class LevelJumpsLily : public LevelScreen {
public:
    static constexpr int kPathZ = 1;
    static constexpr int kFrogZ = 3;
    static constexpr int kLeafTag = 100;
    static constexpr int kHiddenTag = -1;
    static constexpr int kRightDecorationTag = 100500;
    static constexpr int kLeftDecorationTag = 100501;
    static constexpr float kStepSeconds = 0.12f;
    static constexpr float kFinishDelay = 0.5f;
    static constexpr int kHopMissionType = 16;
    static constexpr const char* kBallJumpKey = "ball_jump";
    static constexpr const char* kWrongBallKey = "itemGridNumber++";
    static constexpr const char* kSplashKey = "splash";

    // Null when `init` fails.
    static LevelJumpsLily* create();

    bool init() override;
    void load(int levelNumber) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // The node's place (relative to the path) and scale seen from the viewer.
    void calculatePerspective(const PerspectiveNode& node, eng::Vec2& position, float& scale) const;
    // Every node of the path one step closer; leaves coming into view pop in.
    void nextStep();

    FrogLily* getFrog() const { return frog.get(); }
    eng::Node* getPath() const { return path; }
    const std::vector<eng::RefPtr<Lily>>& getLilies() const { return lilies; }
    int getLilyIndex() const { return lilyIndex; }
    bool isReady() const { return ready; }
    bool getSplashed() const { return splashed; }
    int getBallCount() const { return ballCount; }
    float getStepZ() const { return stepZ; }
    float getVisibleZ() const { return visibleZ; }

    LevelJumpsLily() = default;
    ~LevelJumpsLily() override;

private:
    void buildPath(int segments, int leavesPerSegment);
    void buildDecorations(int segments, int leavesPerSegment);
    PerspectiveNode* addPathNode(float x, float z, int zOrder);
    // The next side after `side`: at most three leaves in a row on one side.
    int nextSide(int side, int& run) const;
    void placeFrog();
    void landed();
    void popIn(eng::Node& node);

    eng::RefPtr<FrogLily> frog;
    eng::RefPtr<eng::Animation> wavesAnimation;
    std::vector<eng::RefPtr<eng::SpriteFrame>> lilyFrames;
    std::vector<eng::RefPtr<eng::SpriteFrame>> entourageFrames;
    eng::Node* path = nullptr;
    std::vector<eng::RefPtr<Lily>> lilies;
    float stepZ = 1.0f;
    float visibleZ = 0.0f;
    int lilyIndex = 0;
    bool splashed = false;
    bool ready = true;
    int ballCount = 0;
    eng::Vec2 leftSpot;
    eng::Vec2 rightSpot;
};

}  // namespace Bolo
