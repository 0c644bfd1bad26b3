/*
 * Runs a swipe level: candies float in bubbles on a grid, burst when a move step crosses them, and
 * give way to the slot's next grid once none is left. `load` prepares pictures, frog, trail and
 * grid list; the end of the enter transition then calls `nextGrid`. A touch move collects the
 * candies it hits and hands them to `testBubble` one by one through `currentCandy`, and the last
 * candy leads back to `nextGrid`. The frog swims independently, each leg ending in a call for the
 * next. `splashAnimation` must be set before a grid is built, since its first frame gives the cell
 * size.
 */
#include "levels/LevelUnderWater.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/Sprite.h"
#include "foundation/Utilities.h"
#include "levels/CandySprite.h"
#include "levels/RerunSequence.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kFrogFrameSeconds = 0.03f;
constexpr float kSplashFrameSeconds = 1.0f / 30.0f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kFallSeconds = 0.2f;
constexpr float kTurnSeconds = 0.1f;
constexpr float kTrailFadeSeconds = 0.1f;
constexpr float kTrailMinSegment = 1.0f;
// Share of the level width: a level 1000 wide gets a trail 10 wide.
constexpr float kTrailWidthShare = 0.01f;
constexpr float kSwimAreaShare = 0.7f;
// A step this short is tested as one segment; a longer one as the Part's sub-steps.
constexpr float kShortStep = 2.0f;

// A real in [0, 1].
double randomFraction() {
    // `lrand48` yields 0 to 2147483647, so dividing by that maximum can give exactly 1.
    return static_cast<double>(lrand48()) / 2147483647.0;
}

// Both the type and the tag must match, so other children of the grid are neither hit nor counted.
// `placeCandy` sets the tag to the kind; a candy given a tag outside 1 to 6 would stop reacting to
// swipes and no longer hold the grid open.
bool isCandy(const eng::Node& node) {
    return dynamic_cast<const CandySprite*>(&node) != nullptr && node.getTag() >= 1 &&
           node.getTag() <= LevelUnderWater::kCandyKinds;
}

}  // namespace

LevelUnderWater* LevelUnderWater::create() {
    return eng::createObject<LevelUnderWater>();
}

LevelUnderWater::~LevelUnderWater() = default;

bool LevelUnderWater::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("under_water_level_bg.plist");
    return initWithBackgroundFileName("under_water_level_bg.png");
}

void LevelUnderWater::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("under_water.plist");
    const eng::Size& size = getContentSize();

    swimArea = eng::Node::create();
    if (swimArea != nullptr) {
        // The size has to be set before `placeFrog`, which scales the frog's start and first
        // target by it.
        swimArea->setContentSize(size * kSwimAreaShare);
        swimArea->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        swimArea->setPosition(size.width * 0.2f, size.height * 0.2f);
        addChild(swimArea, kSwimZ);
        placeFrog();
    }

    trail = eng::MotionStreak::create(kTrailFadeSeconds, kTrailMinSegment,
                                      size.width * kTrailWidthShare, eng::Color3B::WHITE,
                                      "swipe_effect.png");
    if (trail) {
        trail->setFastMode(false);
        addChild(trail.get(), kTrailZ);
    }

    LL::ResourceManager* resources = LL::ResourceManager::shared();
    splashAnimation =
        resources->animationWithPattern("under_water_splah_%.4i.png", kSplashFrameSeconds, 1, -1);
    // Frames are looked up by name, so the sheet must already be in the cache. The number in the
    // picture name is also the map key, the tile value in the grid file and the candy's tag.
    candyFrames.clear();
    for (int kind = 1; kind <= kCandyKinds; ++kind) {
        char name[32];
        std::snprintf(name, sizeof name, "under_water_candy_%i.png", kind);
        candyFrames[kind] = frames->getSpriteFrameByName(name);
    }
    // Loading goes on after a failure here; `nextGrid` tests its layer and map for null before
    // using them.
    try {
        initGrids(kGridsFile);
    } catch (const std::out_of_range& error) {
        // A layer without its group: no grid of this file can be trusted.
        eng::logWarning("LevelUnderWater: \"%s\" cannot be used: %s", kGridsFile, error.what());
    }
    gridIndex = 0;
    grids = GameContext::sequenceItemGrids(
        GameContext::shared()->levelSequenceItemAtNumber(levelNumber));
    createGridsCounterBar(static_cast<int>(grids.size()));
    // The first grid waits until the level has finished entering. By then `grids` and `gridIndex`,
    // which `nextGrid` reads, are set.
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

void LevelUnderWater::placeFrog() {
    eng::Animation* swim = LL::ResourceManager::shared()->animationWithPattern(
        "under_water_frog_%.4i.png", kFrogFrameSeconds, 1, -1);
    frog = eng::Sprite::create();
    if (frog == nullptr) {
        return;
    }
    if (swim != nullptr) {
        frog->runAction(eng::RepeatForever::create(eng::Animate::create(swim)));
    }
    const eng::Size& area = swimArea->getContentSize();
    // Each draw of 0 to 9 becomes a factor from 0.5 to 1.4, so a draw of 3 puts the frog at 0.8 of
    // the area's width. Factors above 1 lie beyond the area's size, which serves as a unit of
    // measure and not as a border.
    const float a = static_cast<float>(lrand48() % 10);
    const float b = static_cast<float>(lrand48() % 10);
    frog->setPosition(area.width * (a / 10.0f + 0.5f), area.height * (b / 10.0f + 0.5f));
    swimArea->addChild(frog);
    moveFrog();
}

// Picks a target, then refits an idle leg with the new turn and swim and runs it. The leg's last
// step calls this method again, which keeps the frog moving without a timer.
void LevelUnderWater::moveFrog() {
    if (frog == nullptr) {
        return;
    }
    // Flipped before use: the flag starts false, so the first leg goes to the near side.
    frogGoesNear = !frogGoesNear;
    const eng::Size& area = swimArea->getContentSize();
    // Near draws 0 or 1, far draws 8 or 9, giving x at 0.5 or 0.6 against 1.3 or 1.4 of the area's
    // width. The gap between them makes each swim from one side to the other a long one. The
    // height is drawn freely from the full range.
    const long k = frogGoesNear ? lrand48() % 2 : lrand48() % 2 + 8;
    const float x = area.width * (static_cast<float>(k) / 10.0f + 0.5f);
    const float y = area.height * (static_cast<float>(lrand48() % 10) / 10.0f + 0.5f);
    const eng::Vec2 target(x, y);
    const eng::Vec2 from = frog->getPosition();
    const float length = from.distance(target);
    // A target equal to the present position would divide by zero, so the direction is then zero
    // and the angle below comes out as 0.
    const eng::Vec2 direction = length > 0.0f ? (target - from) / length : eng::Vec2(0.0f, 0.0f);
    frog->setFlippedX(target.x <= from.x);
    // With x passed first, the angle is measured from straight up and grows towards the right: up
    // gives 0, right 90, left -90.
    const float degrees = std::atan2(direction.x, direction.y) * 180.0f / 3.14159265358979f;
    FrogLeg* leg = idleFrogLeg();
    if (leg == nullptr) {
        return;
    }
    leg->turn->init(kTurnSeconds, degrees);
    // Dividing by the speed keeps the pace even over any length: 250 points at 100 per second take
    // 2.5 seconds.
    leg->swim->init(length / kFrogSpeed, target);
    leg->sequence->runOn(frog);
}

LevelUnderWater::FrogLeg* LevelUnderWater::idleFrogLeg() {
    // Each leg starts the next as it ends, so two take turns.
    if (FrogLeg* idle = firstIdleTurn(frogLegs)) {
        return idle;
    }
    FrogLeg leg;
    leg.turn = eng::RotateTo::create(0.0f, 0.0f);
    leg.swim = eng::MoveTo::create(0.0f, eng::Vec2());
    leg.sequence = std::make_unique<RerunSequence>(std::vector<eng::FiniteTimeAction*>{
        leg.turn.get(), leg.swim.get(), eng::CallFunc::create([this] { moveFrog(); })});
    if (!leg.sequence->isValid()) {
        return nullptr;
    }
    frogLegs.push_back(std::move(leg));
    // The pointer is good only until the next `push_back`, which may move the vector's elements;
    // `moveFrog` uses it at once and does not keep it. The sequence itself sits behind a
    // `unique_ptr` and stays at its address.
    return &frogLegs.back();
}

void LevelUnderWater::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    if (gridIndex < 0 || gridIndex >= static_cast<int>(grids.size())) {
        eng::logWarning("LevelUnderWater: the slot has no grid %i (it lists %zu)", gridIndex,
                        grids.size());
        return;
    }
    const int groupId = grids[static_cast<std::size_t>(gridIndex)].asInt();
    eng::TmxLayerInfo* layer = layerInfoAtGroupId(groupId);
    // From here on `gridIndex` names the grid after the one being shown, which is why `testBubble`
    // subtracts 1 when it reports a finished grid.
    gridIndex += 1;
    eng::TmxMapInfo* map = getGridsTMXInfo();
    eng::SpriteFrame* bubble = splashAnimation ? splashAnimation->getFirstSpriteFrame() : nullptr;
    // These checks come before the old grid is removed, so a failure leaves the screen as it was.
    if (layer == nullptr || map == nullptr || bubble == nullptr) {
        eng::logWarning("LevelUnderWater: no grid of group %i (\"%s\") or no bubble picture",
                        groupId, kGridsFile);
        return;
    }
    const eng::Size cell = bubble->getRect().size;
    const int rows = map->getMapHeight();
    const int columns = map->getMapWidth();

    if (grid != nullptr) {
        grid->removeFromParent();
        grid = nullptr;
    }
    grid = LL::GridNode::createWithRowsAndColumns(rows, columns);
    if (grid == nullptr) {
        return;
    }
    // Cells are a tenth larger than the bubble picture, which leaves a gap between neighbours:
    // bubbles 100 high in 5 rows make a grid 550 high.
    grid->setContentSize(eng::Size(cell.width * kCellSpacing * static_cast<float>(columns),
                                   cell.height * kCellSpacing * static_cast<float>(rows)));
    const eng::Size& size = getContentSize();
    grid->setPosition(size.width * 0.5f, size.height * 0.45f);
    addChild(grid, kGridZ);

    const std::vector<std::uint32_t>& tiles = layer->getTiles();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Layer row 0 is the top row on screen.
            const std::size_t index = static_cast<std::size_t>(j + columns * (rows - 1 - i));
            // A layer with too few tiles reads as 0 past its end, and a value outside 1 to 6
            // leaves the cell empty.
            const int kind = index < tiles.size() ? static_cast<int>(tiles[index]) : 0;
            if (kind >= 1 && kind <= kCandyKinds) {
                placeCandy(kind, i, j, cell);
            }
        }
    }
}

void LevelUnderWater::placeCandy(int kind, int row, int column, const eng::Size& cell) {
    CandySprite* candy = CandySprite::createWithSpriteFrame(candyFrames[kind].get());
    if (candy == nullptr) {
        return;
    }
    if (eng::Sprite* bubble = candy->getBubbleSprite()) {
        bubble->setSpriteFrame(splashAnimation->getFirstSpriteFrame());
    }
    candy->setTag(kind);
    grid->addNode(candy, row, column, eng::Vec2(0.5f, 0.5f));
    // The candy starts at scale 0 and grows while the bobbing below already runs; one action
    // changes the scale and the other the position, so they do not disturb each other.
    candy->setScale(0.0f);
    candy->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
    // Between 1 and 3 seconds each way, drawn per candy so that they bob out of step. A draw of 1
    // with a fraction of 0.5 gives 2.5 seconds up and 2.5 down.
    const float interval =
        static_cast<float>(static_cast<double>(lrand48() % 2) + 1.0 + randomFraction());
    const eng::Vec2 rise(0.0f, cell.height * 0.1f);
    candy->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(interval, rise), eng::MoveBy::create(interval, rise * -1.0f))));
}

int LevelUnderWater::getCandiesLeft() const {
    if (grid == nullptr) {
        return 0;
    }
    int candies = 0;
    for (const auto& child : grid->getChildren()) {
        candies += isCandy(*child) ? 1 : 0;
    }
    return candies;
}

bool LevelUnderWater::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (trail) {
        // Clearing the old points before moving keeps the trail from stretching from the last
        // swipe's end to the new touch.
        trail->reset();
        trail->setPosition(convertToNodeSpace(touch->getLocation()));
    }
    currentCandy = nullptr;
    swipeSoundPlayed = false;
    return true;
}

bool LevelUnderWater::stepHits(const CandySprite& candy, const eng::Vec2& from,
                               const eng::Vec2& to) const {
    eng::Rect box = candy.getBoundingBox();
    // The box is in the grid's space while the touch points are in world space, so its origin is
    // converted before they are compared.
    box.origin = grid->convertToWorldSpace(box.origin);
    const float distance = from.distance(to);
    if (distance <= kShortStep) {
        return LL::Utilities::lineIntersectionRect(from, to, box);
    }
    // The sub-steps from `from` to from + (i / d)(to - from), i < floor(d), all start at
    // `from`: the longest one covers every other.
    const float share = (std::floor(distance) - 1.0f) / distance;
    return LL::Utilities::lineIntersectionRect(from, from + (to - from) * share, box);
}

void LevelUnderWater::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    const eng::Vec2 previous = touch->getPreviousLocation();
    const eng::Vec2 current = touch->getLocation();
    if (grid != nullptr) {
        // The flag is cleared in `onTouchBegan`, so the sound plays at most once per touch, on the
        // first step longer than 10 points.
        if (!swipeSoundPlayed && previous.distance(current) > kSwipeSoundStep) {
            GameContext::shared()->playSound("under_water_swipe", false);
            swipeSoundPlayed = true;
        }
        // Hits are gathered first because `testBubble` removes candies from the very child list
        // this loop walks. The references keep each candy alive until its turn.
        std::vector<eng::RefPtr<CandySprite>> hit;
        for (const auto& child : grid->getChildren()) {
            if (isCandy(*child)) {
                auto* candy = static_cast<CandySprite*>(child.get());
                if (stepHits(*candy, previous, current)) {
                    hit.emplace_back(candy);
                }
            }
        }
        for (const auto& candy : hit) {
            // A grid that ended with an earlier burst took its other candies with it.
            if (candy->getParent() != grid) {
                continue;
            }
            currentCandy = candy.get();
            testBubble(touch);
        }
    }
    const eng::Vec2 inLevel = convertToNodeSpace(current);
    if (trail) {
        trail->setPosition(inLevel);
    }
    createBubble(inLevel);
}

void LevelUnderWater::testBubble(eng::Touch* /*touch*/) {
    if (currentCandy == nullptr || grid == nullptr) {
        return;
    }
    // Holds the candy through its removal from the grid, as it is still needed until then and the
    // member is a plain pointer.
    const eng::RefPtr<CandySprite> candy(currentCandy);
    startLevel();

    // The falling copy and the burst are children of the level, not of the grid, so positions go
    // through world space. This has to happen while the candy is still attached to the grid.
    const eng::Vec2 candyPosition =
        convertToNodeSpace(grid->convertToWorldSpace(candy->getPosition()));
    if (eng::Sprite* falling = eng::Sprite::createWithSpriteFrame(candy->getSpriteFrame())) {
        falling->setPosition(candyPosition);
        addChild(falling, kBurstZ);
        falling->runAction(eng::Sequence::create(
            eng::Spawn::create(
                eng::FadeOut::create(kFallSeconds),
                eng::MoveBy::create(kFallSeconds,
                                    eng::Vec2(0.0f, -falling->getContentSize().height))),
            eng::RemoveSelf::create()));
    }
    eng::Sprite* bubble = candy->getBubbleSprite();
    if (eng::Sprite* burst = eng::Sprite::createWithSpriteFrame(
            splashAnimation ? splashAnimation->getFirstSpriteFrame() : nullptr)) {
        const eng::Vec2 at =
            bubble != nullptr
                ? convertToNodeSpace(candy->convertToWorldSpace(bubble->getPosition()))
                : candyPosition;
        burst->setPosition(at);
        addChild(burst, kBurstZ);
        burst->runAction(eng::Sequence::create(eng::Animate::create(splashAnimation.get()),
                                               eng::RemoveSelf::create()));
    }

    // Clears the cell's link before the candy leaves, so the grid keeps no entry for it. The cell
    // is found from the candy's current, bobbing position; the bob is only a tenth of the bubble's
    // height, and a larger one could reach into a neighbouring row.
    grid->setLinkAt(nullptr, grid->rowAtPosition(candy->getPosition()),
                    grid->columnAtPosition(candy->getPosition()));
    candy->removeFromParent();
    currentCandy = nullptr;
    GameContext* context = GameContext::shared();
    context->playSound("under_water_candy_pop", false);
    context->addProgressToMission(kBubbleMissionType, 1, true);

    // Counted after the removal; otherwise the last candy would still count and the grid would not
    // finish.
    if (getCandiesLeft() > 0) {
        return;
    }
    gridFinished(gridIndex - 1, static_cast<int>(grids.size()), kFinishDelay,
                 [this] { nextGrid(); });
}

void LevelUnderWater::createBubble(const eng::Vec2& position) {
    eng::SpriteFrame* frame = splashAnimation ? splashAnimation->getFirstSpriteFrame() : nullptr;
    eng::Sprite* bubble = eng::Sprite::createWithSpriteFrame(frame);
    if (bubble == nullptr) {
        return;
    }
    eng::Random& random = eng::Random::shared();
    bubble->setPosition(position);
    // The scale lies between 0.05 and 0.2, so the large bubble picture serves as a tiny air
    // bubble.
    bubble->setScale(static_cast<float>(0.05 + random.random01() * 0.15));
    addChild(bubble, kAirBubbleZ);
    const double h = bubble->getContentSize().height;
    eng::BezierConfig path;
    // The points are offsets from the start. The bubble sways sideways by way of the two control
    // points but ends straight above its start, 4.5 picture heights up: 180 points for a picture
    // 40 high.
    path.controlPoint1 = eng::Vec2(static_cast<float>(random.randomInt(-200, 200)),
                                   static_cast<float>(random.randomReal(0.8 * h, h)));
    path.controlPoint2 = eng::Vec2(static_cast<float>(random.randomInt(-200, 200)),
                                   static_cast<float>(random.randomReal(0.8 * h, 1.6 * h)));
    path.endPosition = eng::Vec2(0.0f, static_cast<float>(4.5 * h));
    bubble->runAction(
        eng::Sequence::create(eng::BezierBy::create(3.0f, path), eng::RemoveSelf::create()));
    // Runs alongside the rise. The fade starts after 1.2 to 1.5 seconds and lasts 1, so the bubble
    // is invisible by 2.5 seconds at the latest, before the other sequence removes it at 3.
    bubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(random.randomReal(1.2, 1.5))),
        eng::FadeTo::create(1.0f, 0)));
}

}  // namespace Bolo
