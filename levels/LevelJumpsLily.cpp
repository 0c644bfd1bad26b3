/*
 * Lays out a row of leaves in depth and moves that row towards a frog that hops between two fixed
 * spots on the screen. `load()` takes the step length from the frog, builds the leaves and
 * decorations and sets the frog on leaf 0. A tap then advances `lilyIndex`, starts the hop and
 * calls `nextStep()`, which brings the path nodes one `stepZ` closer. `landed()` ends the hop,
 * whether the tap was right or wrong. `ready` is false between tap and landing, so hops do not
 * overlap, and `lilyIndex` names the leaf the frog is on or heading for.
 */
#include "levels/LevelJumpsLily.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "levels/FrogLily.h"
#include "levels/Lily.h"
#include "levels/PerspectiveNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// Scale of a leaf inside its path node, whose own perspective scale multiplies it: at the first
// leaf's depth that gives 0.11 / 0.17, about 0.65.
constexpr float kLilyScale = 0.11f;
constexpr float kStartZ = 0.17f;
constexpr float kPathY = -0.15f;
constexpr float kPathX = 0.05f;
// Nodes this close to the viewer have passed under the frog.
constexpr float kGoneZ = 50.0f;
constexpr float kPopInSeconds = 0.2f;
constexpr int kLongestRun = 3;
constexpr float kJumpHeight = 0.4f;
constexpr float kWrongBallDelay = 0.5f;
constexpr float kSinkShare = 0.1f;
constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.1f;
constexpr float kSwingDelay = 0.05f;
// Decorations: three steps a leaf, one group every other step, two on each side of the path
// (across, in path units at the node's scale 1, as shares of the level width).
constexpr int kDecorationStepsPerLeaf = 3;
constexpr float kDecorationInner = 0.055f;
constexpr float kDecorationSpacing = 0.018f;

double randomFraction() {
    return static_cast<double>(lrand48()) / 2147483647.0;
}

int randomSide() {
    return lrand48() % 2 == 1 ? -1 : 1;
}

bool isPopInTag(int tag) {
    return tag == LevelJumpsLily::kLeafTag || tag == LevelJumpsLily::kLeftDecorationTag ||
           tag == LevelJumpsLily::kRightDecorationTag;
}

}  // namespace

LevelJumpsLily* LevelJumpsLily::create() {
    return eng::createObject<LevelJumpsLily>();
}

LevelJumpsLily::~LevelJumpsLily() = default;

bool LevelJumpsLily::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("water_lily_jump_bg.plist");
    return initWithBackgroundFileName("water_lily_jump_bg.png");
}

// The order matters: the frog's height gives `stepZ` and the background's height gives `visibleZ`,
// and both are read while the path is built. `placeFrog()` in turn needs the first leaf. Without a
// frog `stepZ` keeps its default of 1.
void LevelJumpsLily::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("water_lily_jump.plist");
    char name[48];
    lilyFrames.clear();
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(name, sizeof name, "water_lily_jump_waterlily_%i.png", i);
        lilyFrames.emplace_back(frames->getSpriteFrameByName(name));
    }
    entourageFrames.clear();
    for (int i = 1; i <= 8; ++i) {
        std::snprintf(name, sizeof name, "water_lily_jump_entourage_%i.png", i);
        entourageFrames.emplace_back(frames->getSpriteFrameByName(name));
    }
    wavesAnimation =
        LL::ResourceManager::shared()->animationWithPattern("waves%.4i.png", 1.0f / 30.0f, 1, -1);

    frog = FrogLily::create();
    if (frog) {
        frog->setAnchorPoint(eng::Vec2(0.5f, 0.2f));
        addChild(frog.get(), kFrogZ);
        frog->runIdle();
        stepZ = frog->getContentSize().height / 4.25f;
    }
    const eng::Size background =
        getBgSprite() != nullptr ? getBgSprite()->getContentSize() : getContentSize();
    visibleZ = 0.75f * background.height;

    const eng::Size& size = getContentSize();
    path = eng::Node::create();
    path->setPosition(size.width * 0.5f, size.height * 0.97f);
    addChild(path, kPathZ);

    const eng::ValueVector grids = GameContext::sequenceItemGrids(
        GameContext::shared()->levelSequenceItemAtNumber(levelNumber));
    const int first = grids.empty() ? 0 : grids.front().asInt();
    // The first grid value sets the length of all segments: 3 gives 7 leaves, 2 gives 5, and other
    // values give 4. With three grids and a first value of 2 there are 15 leaves, with balls at
    // indexes 4, 9 and 14.
    const int leaves = first == 3 ? 7 : (first == 2 ? 5 : 4);
    const int segments = static_cast<int>(grids.size());
    createGridsCounterBar(segments);
    buildPath(segments, leaves);
    buildDecorations(segments, leaves);
    lilyIndex = 0;
    placeFrog();
}

// Scale is the level height divided by the depth, so a node twice as far away is half as big and
// half as far from the path's origin. The depth must not be 0. x is halved as well: at the first
// leaf, 0.05 of the width becomes 0.05 * 5.88 / 2, about 0.15.
void LevelJumpsLily::calculatePerspective(const PerspectiveNode& node, eng::Vec2& position,
                                          float& scale) const {
    scale = getContentSize().height / node.getZ();
    position = eng::Vec2(node.getX() * scale / 2.0f, node.getY() * scale);
}

// Nodes beyond `visibleZ` start hidden, under a tag that `nextStep()` looks for when it reveals
// them. The path holds the node; the pointer is returned so that the caller can add children.
PerspectiveNode* LevelJumpsLily::addPathNode(float x, float z, int zOrder) {
    PerspectiveNode* node = PerspectiveNode::create();
    node->setX(x);
    node->setY(kPathY * getContentSize().height);
    node->setZ(z);
    eng::Vec2 position;
    float scale = 1.0f;
    calculatePerspective(*node, position, scale);
    node->setPosition(position);
    node->setScale(scale);
    if (z > visibleZ) {
        node->setVisible(false);
        node->setTag(kHiddenTag);
    }
    path->addChild(node, zOrder);
    return node;
}

// `run` counts repeats and goes back to 0 when it reaches the limit, not when the side changes.
// After left, left, right, right it stands at 2, so another draw of right makes it 3 and is turned
// into a left.
int LevelJumpsLily::nextSide(int side, int& run) const {
    const int drawn = randomSide();
    if (drawn == side) {
        run += 1;
    }
    if (run == kLongestRun) {
        run = 0;
        return -drawn;
    }
    return drawn;
}

void LevelJumpsLily::buildPath(int segments, int leavesPerSegment) {
    lilies.clear();
    eng::SpriteFrame* ball =
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("water_lily_jump_ball.png");
    const eng::Size& size = getContentSize();
    int side = randomSide();
    int run = 0;
    float z = kStartZ * size.height;
    for (int segment = 0; segment < segments; ++segment) {
        for (int i = 0; i < leavesPerSegment; ++i) {
            // The order counts down within a segment, from `leavesPerSegment` + 1 to 2, so a
            // nearer leaf covers the one behind it and all leaves lie above the decorations at 0.
            PerspectiveNode* node = addPathNode(kPathX * size.width * static_cast<float>(side), z,
                                                leavesPerSegment - i + 1);
            const bool isBall = i == leavesPerSegment - 1;
            eng::SpriteFrame* frame =
                isBall ? ball : lilyFrames[static_cast<std::size_t>(lrand48() % 3)].get();
            Lily* lily = Lily::createWithFrame(frame, isBall);
            if (lily != nullptr) {
                lily->setScale(kLilyScale);
                lily->setTag(kLeafTag);
                lily->setIsLeft(side == -1);
                lily->setWavesAnimation(wavesAnimation.get());
                node->addChild(lily);
                // Keeps the leaf alive after `nextStep()` has removed its path node, so indexes
                // into this list stay valid for the whole level.
                lilies.emplace_back(lily);
            }
            z += stepZ;
            side = nextSide(side, run);
        }
    }
}

// Steps are a third of a leaf apart and the odd ones get a group, so groups lie two thirds of
// `stepZ` apart, the first of them one third beyond the first leaf.
void LevelJumpsLily::buildDecorations(int segments, int leavesPerSegment) {
    if (entourageFrames.empty()) {
        return;
    }
    const eng::Size& size = getContentSize();
    float z = kStartZ * size.height;
    const int steps = segments * leavesPerSegment * kDecorationStepsPerLeaf;
    for (int step = 0; step < steps; ++step, z += stepZ / kDecorationStepsPerLeaf) {
        if (step % 2 == 0) {
            continue;
        }
        PerspectiveNode* node = addPathNode(0.0f, z, 0);
        for (int k = 0; k < 4; ++k) {
            const int side = k < 2 ? -1 : 1;
            const auto frame =
                entourageFrames[static_cast<std::size_t>(lrand48()) % entourageFrames.size()];
            eng::Sprite* decoration = eng::Sprite::createWithSpriteFrame(frame.get());
            if (decoration == nullptr) {
                continue;
            }
            decoration->setScale(0.09f + 0.03f * static_cast<float>(randomFraction()));
            // Gives 0.055 and 0.073 of the width. Leaves are centred at 0.025 before the node's
            // scale, since `calculatePerspective()` halves their 0.05, so decorations are centred
            // farther out.
            const float across = kDecorationInner + kDecorationSpacing * static_cast<float>(k % 2);
            decoration->setPosition(static_cast<float>(side) * across * size.width,
                                    static_cast<float>(k % 2) * 0.004f * size.height);
            decoration->setTag(side < 0 ? kLeftDecorationTag : kRightDecorationTag);
            node->addChild(decoration);
        }
    }
}

// Finds the first leaf in level coordinates and mirrors that point about the middle, where the
// path's origin lies. The two spots serve for the whole level, because each step brings the next
// leaf to the depth of the one before.
void LevelJumpsLily::placeFrog() {
    if (lilies.empty() || !frog) {
        return;
    }
    const Lily& first = *lilies.front();
    const eng::Vec2 spot =
        convertToNodeSpace(first.getParent()->convertToWorldSpace(first.getPosition()));
    const eng::Vec2 mirrored(getContentSize().width - spot.x, spot.y);
    leftSpot = first.getIsLeft() ? spot : mirrored;
    rightSpot = first.getIsLeft() ? mirrored : spot;
    frog->setPosition(spot);
    frog->setFlippedX(first.getIsLeft());
}

// A tap is dropped while a hop runs and once the last leaf is reached. Otherwise the hop goes to
// the tapped half and the path advances, so a wrong tap costs time but still brings the frog to
// the next leaf. A tap exactly on the middle counts as the right half.
bool LevelJumpsLily::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (!ready || !frog || static_cast<std::size_t>(lilyIndex) + 1 >= lilies.size()) {
        return true;
    }
    const Lily& next = *lilies[static_cast<std::size_t>(lilyIndex) + 1];
    const bool left = touch->getLocation().x < eng::Director::getInstance()->getWinSize().width / 2;
    const bool wrong = left != next.getIsLeft();
    // Before the first leaf is reached a wrong tap does not count at all.
    if (wrong && !getIsStrated()) {
        return true;
    }
    startLevel();
    // Advanced before the hop starts, as `landed()` looks up the reached leaf by this index.
    lilyIndex += 1;
    splashed = wrong;
    eng::Action* hop = eng::JumpTo::create(kStepSeconds, left ? leftSpot : rightSpot,
                                           kJumpHeight * frog->getContentSize().height, 1);
    if (wrong) {
        frog->jump(left, true, [this] { landed(); });
        frog->runAction(hop);
    } else {
        FrogLily* jumper = frog.get();
        frog->jump(left, false, [jumper] { jumper->runIdle(); });
        frog->runAction(eng::Sequence::create(static_cast<eng::FiniteTimeAction*>(hop),
                                              eng::CallFunc::create([this] { landed(); })));
    }
    ready = false;
    nextStep();

    GameContext* context = GameContext::shared();
    if (next.getIsBall()) {
        if (!wrong) {
            // On a good hop the box ticks at once, while the sound and the mission progress wait
            // for the landing.
            scheduleOnce(
                [context](float) {
                    context->playSound("jumps_lily_ball_jump", false);
                    context->addProgressToMission(kHopMissionType, 1, true);
                },
                kStepSeconds, kBallJumpKey);
            checkGridsCounterBar(ballCount);
            ballCount += 1;
        } else {
            scheduleOnce(
                [this](float) {
                    checkGridsCounterBar(ballCount);
                    ballCount += 1;
                },
                kWrongBallDelay, kWrongBallKey);
        }
    }
    // Covers every hop but a good one onto a ball. A splash makes a sound but adds nothing to the
    // mission.
    if (!next.getIsBall() || wrong) {
        scheduleOnce(
            [context, wrong](float) {
                if (wrong) {
                    context->playSound("jumps_lily_splash", false);
                    return;
                }
                char sound[32];
                std::snprintf(sound, sizeof sound, "jumps_lily_step_%i",
                              static_cast<int>(lrand48() % 2 + 1));
                context->playSound(sound, false);
                context->addProgressToMission(kHopMissionType, 1, true);
            },
            kStepSeconds, kSplashKey);
    }
    return true;
}

// The new depth is stored at once and the movement on screen follows within `kStepSeconds`, so the
// callback judges by the depth the node was sent to.
void LevelJumpsLily::nextStep() {
    for (eng::Node* child : path->getChildren().snapshot()) {
        auto* node = dynamic_cast<PerspectiveNode*>(child);
        if (node == nullptr) {
            continue;
        }
        node->setZ(node->getZ() - stepZ);
        eng::Vec2 position;
        float scale = 1.0f;
        calculatePerspective(*node, position, scale);
        node->runAction(
            eng::Sequence::create(eng::Spawn::create(eng::MoveTo::create(kStepSeconds, position),
                                                     eng::ScaleTo::create(kStepSeconds, scale)),
                                  eng::CallFunc::create([this, node] {
                                      if (node->getTag() == kHiddenTag && node->getZ() < visibleZ) {
                                          node->setVisible(true);
                                          // Clearing the tag makes this happen once; a second
                                          // `popIn()` during the first would take a half-grown
                                          // scale for the full one.
                                          node->setTag(0);
                                          popIn(*node);
                                      }
                                      if (node->getZ() < kGoneZ) {
                                          // Removal may drop the last reference to the node while
                                          // its own action is still running this lambda, so one is
                                          // held until the removal is done.
                                          const eng::RefPtr<eng::Node> keep(node);
                                          node->removeFromParent();
                                      }
                                  })));
    }
}

void LevelJumpsLily::popIn(eng::Node& node) {
    for (eng::Node* child : node.getChildren().snapshot()) {
        if (!isPopInTag(child->getTag())) {
            continue;
        }
        const float scale = child->getScale();
        child->setScale(0.0f);
        child->runAction(eng::ScaleTo::create(kPopInSeconds, scale));
    }
}

void LevelJumpsLily::landed() {
    Lily& lily = *lilies[static_cast<std::size_t>(lilyIndex)];
    const eng::Vec2 spot = lily.getIsLeft() ? leftSpot : rightSpot;
    if (splashed) {
        frog->stopActionByTag(FrogLily::kJumpActionTag);
        frog->runIdle();
    }
    // After a wrong tap the hop went to the other side, so the frog has to be moved to the leaf
    // itself.
    frog->setPosition(spot);
    frog->setVisible(true);
    const eng::Node* leaf = lily.getLilySprite();
    // A tenth of the leaf's height on screen, so both scales count: a leaf 200 high at 0.11 * 5.88
    // gives about 13. The rise undoes the dip, which leaves the frog on its spot.
    const float sink = kSinkShare * leaf->getContentSize().height * lily.getScale() *
                       (lily.getParent() != nullptr ? lily.getParent()->getScale() : 1.0f);
    frog->runAction(
        eng::Sequence::create(eng::MoveBy::create(kSinkSeconds, eng::Vec2(0.0f, -sink)),
                              eng::MoveBy::create(kRiseSeconds, eng::Vec2(0.0f, sink))));
    lily.swing(kSwingDelay);
    ready = true;
    // Only the index counts here, so a wrong tap towards the last leaf wins the level as well.
    if (static_cast<std::size_t>(lilyIndex) + 1 == lilies.size()) {
        finishLevel(true, kFinishDelay);
    }
}

}  // namespace Bolo
