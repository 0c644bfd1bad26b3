/*
 * Runs a swipe game in which a frog steps from cell to cell and picks up the toys it lands on.
 * Loading reads the toy count of each grid; once the screen transition ends, the first grid builds
 * the field and the frog, which later grids reuse with fresh toys. A touch gives at most one step:
 * its direction picks the cell, a toy there is removed before the frog moves, and the arrival
 * callback then starts the next grid or ends the level if none are left. Input is closed while the
 * frog travels.
 */
#include "levels/LevelSurfTheFrog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "levels/SurfGridSprite.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr const char* kFieldSheet = "surf_level.plist";
constexpr const char* kFrogFrame = "surf_level_frog.png";
constexpr const char* kBlinkPattern = "level_surf_frog_idle_blink_%.4i.png";
constexpr const char* kWaterPattern = "level_surf_water_%.4i.png";
constexpr const char* kSplashPattern = "level_surf_splash%.4i.png";
constexpr const char* kBouncePattern = "level_surf_frog_finish_bouns_%.4i.png";
constexpr float kFrameSeconds = 1.0f / 30.0f;
// Each row back loses 13% of the front row's size, so rows 0, 1 and 2 are drawn at 1, 0.87 and
// 0.74.
constexpr float kRowShrink = 0.13f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kMoveSeconds = 0.08f;
constexpr float kIdleStepSeconds = 1.0f / 3.0f;
constexpr float kIdleDrop = 0.02f;
constexpr float kIdleTilt = 1.0f;
constexpr float kBlinkWait = 5.0f;
constexpr float kSplashScale = 1.5f;
constexpr int kSplashZ = 2;

// A real in [0, 1).
float randomFraction() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

// The row's lean towards the middle: none at the front, growing backwards, negative on the
// left half.
float leanOf(int row, int column) {
    // In the rear row, 2, columns 0 and 1 give -2 and columns 2 and 3 give 2. The frog's offset
    // and the toys' anchors both scale this value, so changing its sign turns both around.
    return static_cast<float>(row) * (column <= 1 ? -1.0f : 1.0f);
}

// The edge columns take larger lean factors than the two inner ones, for the frog and the toys
// alike.
bool isOuterColumn(int column) {
    return column == 0 || column == LevelSurfTheFrog::kColumns - 1;
}

// Fisher-Yates: item p swaps with one of the places 0 to p, its own included. A list of one item
// or none stays as it is and draws no random number.
template <class T>
void shuffle(std::vector<T>& items) {
    for (std::size_t p = 1; p < items.size(); ++p) {
        std::swap(items[p], items[static_cast<std::size_t>(lrand48()) % (p + 1)]);
    }
}

// The patterns share one frame time, and the delay of the rear water in buildFrog is worked out
// from it. Callers allow for a null result.
eng::Animation* animation(const char* pattern) {
    return LL::ResourceManager::shared()->animationWithPattern(pattern, kFrameSeconds, 1, -1);
}

// A null animation gives a null sprite, so a caller that finds the sprite set knows the animation
// is there too.
eng::Sprite* firstFrameSprite(eng::Animation* animation) {
    return animation != nullptr
               ? eng::Sprite::createWithSpriteFrame(animation->getFirstSpriteFrame())
               : nullptr;
}

}  // namespace

LevelSurfTheFrog* LevelSurfTheFrog::create() {
    return eng::createObject<LevelSurfTheFrog>();
}

LevelSurfTheFrog::~LevelSurfTheFrog() = default;

float LevelSurfTheFrog::rowScale(int row) {
    return 1.0f - kRowShrink * static_cast<float>(row);
}

bool LevelSurfTheFrog::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("surf_level_bg.plist");
    return initWithBackgroundFileName("surf_level_bg.png");
}

void LevelSurfTheFrog::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kFieldSheet);
    // Keyed by toy id, from 1 to kToyKinds. The map holds references, so scatterToys can use the
    // frames without asking the cache again.
    toyFrames.clear();
    for (int id = 1; id <= kToyKinds; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "surf_level_toy%i.png", id);
        toyFrames[id] = frames->getSpriteFrameByName(name);
    }

    gridIndex = 0;
    grids.clear();
    GameContext* context = GameContext::shared();
    for (const eng::Value& entry :
         GameContext::sequenceItemGrids(context->levelSequenceItemAtNumber(levelNumber))) {
        grids.push_back(entry.asInt());
    }
    createGridsCounterBar(static_cast<int>(grids.size()));
    // The first grid waits for the transition to end. Until then grid and frog are null, which is
    // why the swipe handlers and toysLeft test for them.
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

// Four steps of a third of a second: down, down, up, up, with turns of 1, -1, -1 and 1 degrees.
// Both sums are zero, so a loop ends where it began and the sprite doesn't drift. The drop is 2%
// of the picture's height a step, 4 points for a height of 100 at the lowest.
void LevelSurfTheFrog::runIdleAnim(eng::Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    const float drop = kIdleDrop * sprite->getContentSize().height;
    const auto step = [](float dy, float degrees) {
        return eng::Spawn::create(eng::MoveBy::create(kIdleStepSeconds, eng::Vec2(0.0f, dy)),
                                  eng::RotateBy::create(kIdleStepSeconds, degrees));
    };
    sprite->runAction(eng::RepeatForever::create(
        eng::Sequence::create(step(-drop, kIdleTilt), step(-drop, -kIdleTilt),
                              step(drop, -kIdleTilt), step(drop, kIdleTilt))));
}

// The minus sign turns the lean into a shift towards the middle. For a frog 100 wide in row 2,
// column 0 gives -0.16 * -2 * 100 = 32 to the right, column 1 gives 12, and column 3 gives 32 to
// the left.
eng::Vec2 LevelSurfTheFrog::calcalutePositionForFrog(int row, int column) const {
    const float k = isOuterColumn(column) ? 0.16f : 0.06f;
    const float width = frog ? frog->getContentSize().width : 0.0f;
    return eng::Vec2(-k * leanOf(row, column) * width, 0.0f);
}

eng::Vec2 LevelSurfTheFrog::frogPositionAt(int row, int column) const {
    return grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f)) +
           calcalutePositionForFrog(row, column);
}

int LevelSurfTheFrog::toysLeft() const {
    if (grid == nullptr) {
        return 0;
    }
    int toys = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // An empty cell or a node of another class casts to null and adds nothing.
            const auto* toy = dynamic_cast<const SurfGridSprite*>(grid->nodeAt(row, column));
            toys += toy != nullptr && toy != frog.get() && toy->getIsToy() ? 1 : 0;
        }
    }
    return toys;
}

void LevelSurfTheFrog::nextGrid() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFieldSheet);
    GameContext::shared()->playSound("new_grid", false);
    if (gridIndex < 0 || gridIndex >= static_cast<int>(grids.size())) {
        eng::logWarning("LevelSurfTheFrog: the slot has no grid %i (it lists %zu)", gridIndex,
                        grids.size());
        return;
    }
    const int asked = grids[static_cast<std::size_t>(gridIndex)];
    // From here on gridIndex is one past the grid being played, so the arrival code uses gridIndex
    // - 1 for the current grid and gridIndex itself to see whether another follows.
    gridIndex += 1;
    inputEnabled = true;
    // A grid without toys could never be done, and there are only so many kinds.
    const int count = std::clamp(asked, kFewestToys, kMostToys);
    // The count was clamped to 1 to 4, so 0 becomes 1 and 7 becomes 4. The grid number in the
    // message counts from 1, as the index has already advanced.
    if (count != asked) {
        eng::logWarning("LevelSurfTheFrog: grid %i asks for %i toys; it gets %i", gridIndex, asked,
                        count);
    }
    // Field and frog are built once. On later grids the frog stays where it collected the last
    // toy, and the new toys are laid out around it.
    if (grid == nullptr) {
        buildField();
    }
    if (grid == nullptr) {
        return;
    }
    if (!frog) {
        buildFrog();
    }
    scatterToys(count);
}

// The field takes its size and place as shares of its holder, which is the background or, without
// one, the level itself. On failure grid stays null and nextGrid stops there.
void LevelSurfTheFrog::buildField() {
    grid = LL::GridNode::createWithRowsAndColumns(kRows, kColumns);
    if (grid == nullptr) {
        return;
    }
    eng::Node* holder = getBgSprite() != nullptr ? static_cast<eng::Node*>(getBgSprite())
                                                 : static_cast<eng::Node*>(this);
    const eng::Size& size = holder->getContentSize();
    grid->setContentSize(eng::Size(size.width * 0.7f, size.height * 0.43f));
    grid->setPosition(size.width * 0.5f, size.height * 0.445f);
    holder->addChild(grid, kFieldZ);
}

void LevelSurfTheFrog::buildFrog() {
    frog = SurfGridSprite::create();
    if (!frog) {
        return;
    }
    // The picture has to be set before the position is worked out, because the sideways shift
    // depends on the frog's width.
    frog->setSpriteFrame(kFrogFrame);
    frog->setIsFrog(true);
    const int row = static_cast<int>(lrand48() % kRows);
    const int column = static_cast<int>(lrand48() % kColumns);
    frog->setRow(row);
    frog->setColumn(column);
    frog->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    frog->setPosition(frogPositionAt(row, column));
    // The frog is a plain child and isn't linked to a cell, so its cell can be looked up without
    // finding the frog. Its row and column are kept on the sprite itself.
    grid->addChild(frog.get(), kFrogZ);
    popIn(frog.get(), row);
    runIdleAnim(frog.get());

    const eng::Size& size = frog->getContentSize();
    eng::Animation* blink = animation(kBlinkPattern);
    blinkSprite = firstFrameSprite(blink);
    if (blinkSprite != nullptr) {
        blinkSprite->setPosition(size.width * 0.5f, size.height * 0.5f);
        blinkSprite->setName("blink_anim");
        frog->addChild(blinkSprite, 0);
        // The wait is drawn once, when the action is built: 5 seconds plus up to one more, then
        // the same for every blink of this frog.
        blinkSprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(kBlinkWait + randomFraction()), eng::Animate::create(blink))));
    }

    // One animation serves both water sprites. The member keeps it alive for the delayed callback
    // below, which captures only a plain pointer.
    waterAnimation = animation(kWaterPattern);
    if (eng::Sprite* front = firstFrameSprite(waterAnimation.get())) {
        front->setPosition(size.width * 0.88f, size.height * 0.25f);
        front->setName("water_anim_1");
        frog->addChild(front, 0);
        front->runAction(eng::RepeatForever::create(eng::Animate::create(waterAnimation.get())));
    }
    rearWaterSprite = firstFrameSprite(waterAnimation.get());
    if (rearWaterSprite != nullptr) {
        rearWaterSprite->setFlippedX(true);
        rearWaterSprite->setPosition(size.width * 0.12f, size.height * 0.25f);
        rearWaterSprite->setName("water_anim_2");
        frog->addChild(rearWaterSprite, 0);
        // Half a loop behind the front splash, so the two never crest together.
        const float offset =
            static_cast<float>(waterAnimation->getFrameCount()) * 0.5f * kFrameSeconds;
        eng::Sprite* rear = rearWaterSprite;
        eng::Animation* water = waterAnimation.get();
        // The endless loop is started from a callback so that the delay happens once and isn't
        // repeated with each round. With 30 frames the wait would be 30 * 0.5 / 30 = 0.5 seconds.
        rear->runAction(eng::Sequence::create(
            eng::DelayTime::create(offset), eng::CallFunc::create([rear, water] {
                rear->runAction(eng::RepeatForever::create(eng::Animate::create(water)));
            })));
    }
}

void LevelSurfTheFrog::scatterToys(int count) {
    // The frog's cell is read from its position, so this must run after its move has ended, as it
    // does when called through frogArrived.
    const int frogRow = grid->rowAtPosition(frog->getPosition());
    const int frogColumn = grid->columnAtPosition(frog->getPosition());
    std::vector<std::pair<int, int>> freeCells;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Leaves out the frog's own cell and its direct neighbours, so the first swipe of a
            // grid can't collect a toy. A frog in a corner leaves 9 of the 12 cells, one in an
            // inner column of the middle row leaves 7.
            if (std::abs(row - frogRow) + std::abs(column - frogColumn) > 1) {
                freeCells.emplace_back(row, column);
            }
        }
    }
    std::vector<int> toyIds;
    for (int id = 1; id <= kToyKinds; ++id) {
        toyIds.push_back(id);
    }
    shuffle(freeCells);
    shuffle(toyIds);

    // Both lists are shuffled, so taking the first entries gives random cells and random pictures
    // with no cell or kind used twice.
    const std::size_t toys =
        std::min({static_cast<std::size_t>(count), freeCells.size(), toyIds.size()});
    for (std::size_t i = 0; i < toys; ++i) {
        const auto [row, column] = freeCells[i];
        SurfGridSprite* toy = SurfGridSprite::create();
        if (toy == nullptr) {
            continue;
        }
        toy->setSpriteFrame(toyFrames[toyIds[i]].get());
        toy->setIsToy(true);
        toy->setRow(row);
        toy->setColumn(column);
        // Toys lean by their anchor instead of their position. In row 2, column 0 the anchor is
        // 0.5 - 2 * 0.24 = 0.02, so the picture hangs almost wholly to the right of its point; in
        // column 3 it is 0.98 and hangs to the left.
        const float lean = leanOf(row, column) * (isOuterColumn(column) ? 0.24f : 0.08f);
        toy->setAnchorPoint(eng::Vec2(0.5f + lean, 0.5f));
        grid->addNode(toy, row, column, eng::Vec2(0.5f, 0.5f));
        toy->setLocalZOrder(kToyZ);
        // The two actions can run together, since one changes only the scale and the other only
        // position and rotation.
        popIn(toy, row);
        runIdleAnim(toy);
    }
}

// Starts from nothing and overshoots a little before settling at the row's scale, not at 1.
void LevelSurfTheFrog::popIn(eng::Sprite* sprite, int row) {
    sprite->setScale(0.0f);
    sprite->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, rowScale(row))));
}

// Each new touch earns one step. ProceedGestureSurf takes it back, so a finger that keeps sliding
// doesn't carry the frog further.
bool LevelSurfTheFrog::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    touchStart = touch->getLocation();
    touchMoved = false;
    swipeAllowed = true;
    return true;
}

// The distance is measured from where the touch began, not from the last move, so a slow drag adds
// up to a swipe. The step starts as soon as the threshold is passed, without waiting for the
// finger to lift.
void LevelSurfTheFrog::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    const eng::Vec2 delta = touch->getLocation() - touchStart;
    if (delta.length() >= kSwipeThreshold) {
        onGestureSwipe(delta);
    }
    touchMoved = true;
}

void LevelSurfTheFrog::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    // A finger that trembled but came up where it went down is a tap, not a swipe.
    const eng::Vec2 delta = touch->getLocation() - touchStart;
    // Gives a swipe a last chance if its moves came while input was closed. If the touch has
    // already made its step, swipeAllowed stops a second one.
    if (touchMoved && delta.length() >= kSwipeThreshold) {
        onGestureSwipe(delta);
    }
}

void LevelSurfTheFrog::onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {}

void LevelSurfTheFrog::onGestureSwipe(const eng::Vec2& delta) {
    // A swipe refused here keeps its right to a step, so the same touch can still act once the
    // frog has arrived.
    if (!inputEnabled || grid == nullptr) {
        return;
    }
    int direction = 0;
    // The longer axis decides and a tie counts as horizontal: (3, -3) is right, (2, -5) is down.
    if (std::abs(delta.x) >= std::abs(delta.y)) {
        direction = delta.x > 0.0f ? kRight : delta.x < 0.0f ? kLeft : 0;
    } else {
        direction = delta.y > 0.0f ? kUp : delta.y < 0.0f ? kDown : 0;
    }
    if (direction != 0) {
        ProceedGestureSurf(direction);
    }
}

void LevelSurfTheFrog::ProceedGestureSurf(int direction) {
    if (!inputEnabled || !swipeAllowed || !frog || grid == nullptr) {
        return;
    }
    // Both flags drop before the target is checked. A swipe off the field reopens input at once
    // but has used up its touch, so the finger must lift before it can try again.
    inputEnabled = false;
    swipeAllowed = false;

    int row = frog->getRow();
    int column = frog->getColumn();
    switch (direction) {
        case kLeft:
            column -= 1;
            break;
        case kDown:
            row -= 1;
            break;
        case kUp:
            row += 1;
            break;
        case kRight:
            column += 1;
            break;
        default:
            break;
    }
    const bool moves = row != frog->getRow() || column != frog->getColumn();
    if (!moves || row < 0 || row >= kRows || column < 0 || column >= kColumns) {
        inputEnabled = true;
        return;
    }
    // Looked up before anything changes, as the toy is about to leave its cell and the arrival
    // callback needs to know whether there was one.
    const auto* target = dynamic_cast<const SurfGridSprite*>(grid->nodeAt(row, column));
    const bool collects = target != nullptr && target != frog.get() && target->getIsToy();

    startLevel();
    if (blinkSprite != nullptr) {
        blinkSprite->setVisible(false);
    }
    // Ends the idle ride, a pop-in or a bounce still playing. The ride may have left the frog
    // tilted or lowered: the rotation is reset here, and the move to a fixed point corrects the
    // position.
    frog->stopAllActions();
    frog->setRotation(0.0f);
    // A bounce cut short would leave its frame on the board.
    frog->setSpriteFrame(kFrogFrame);
    frog->setRow(row);
    frog->setColumn(column);
    const float scale = rowScale(row);
    char sound[32];
    std::snprintf(sound, sizeof sound, "frog-swim%i", static_cast<int>(lrand48() % 2 + 1));
    GameContext::shared()->playSound(sound, false);

    if (collects) {
        // The toy goes before the frog sets off, so toysLeft no longer counts it on arrival. The
        // splash takes the row's scale: 1.5 * 0.74 = 1.11 at the back.
        grid->removeNodeAt(row, column);
        splashAt(row, column, kSplashScale * scale);
    }
    frog->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::EaseBackOut::create(eng::ScaleTo::create(kMoveSeconds, scale)),
                           eng::MoveTo::create(kMoveSeconds, frogPositionAt(row, column))),
        eng::CallFunc::create([this, collects] { frogArrived(collects); })));
}

void LevelSurfTheFrog::splashAt(int row, int column, float scale) {
    eng::Animation* splash = animation(kSplashPattern);
    SurfGridSprite* sprite = SurfGridSprite::create();
    if (splash == nullptr || sprite == nullptr) {
        return;
    }
    sprite->setSpriteFrame(splash->getFirstSpriteFrame());
    sprite->setRow(row);
    sprite->setColumn(column);
    sprite->setScale(scale);
    // Not linked to its cell: the cell is free for the frog, and a spent splash goes away.
    sprite->setPosition(grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f)));
    grid->addChild(sprite, kSplashZ);
    sprite->runAction(eng::Sequence::create(eng::Animate::create(splash), eng::Hide::create(),
                                            eng::RemoveSelf::create()));
}

// The next swipe may come while the bounce plays; it then stops the bounce together with the
// settle step, and the arrival after it restores the blink and the idle ride.
void LevelSurfTheFrog::frogArrived(bool collected) {
    SurfGridSprite* rider = frog.get();
    eng::CallFunc* settle = eng::CallFunc::create([this, rider] {
        rider->setSpriteFrame(kFrogFrame);
        if (blinkSprite != nullptr) {
            blinkSprite->setVisible(true);
        }
        runIdleAnim(rider);
    });
    eng::Animation* bounce = animation(kBouncePattern);
    if (bounce != nullptr) {
        rider->runAction(eng::Sequence::create(eng::Animate::create(bounce), settle));
    } else {
        rider->runAction(settle);
    }
    inputEnabled = true;
    if (!collected) {
        return;
    }
    GameContext* context = GameContext::shared();
    char sound[16];
    std::snprintf(sound, sizeof sound, "toy%i", static_cast<int>(lrand48() % 4 + 1));
    context->playSound(sound, false);
    context->addProgressToMission(kToyMissionType, 1, true);
    if (toysLeft() > 0) {
        return;
    }
    // The last toy is gone. Either nextGrid lays out new toys around the frog, or input closes for
    // good while the finish delay runs.
    checkGridsCounterBar(gridIndex - 1);
    if (gridIndex < static_cast<int>(grids.size())) {
        nextGrid();
    } else {
        inputEnabled = false;
        finishLevel(true, kFinishDelay);
    }
}

}  // namespace Bolo
