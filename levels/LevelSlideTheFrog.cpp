/*
 * Runs a swipe puzzle in which each frog must reach the fruit paired with its colour. Loading
 * fills lookup maps from tile ids to pictures, and each new grid turns a map layer into pieces
 * linked to grid cells. A touch remembers the cell of a frog, and the swipe walks the cells from
 * there to choose between eating and wobbling. Eating changes the cell links at once, while the
 * slide and the fruit's removal still play; the removal then checks whether the grid is empty of
 * fruit and hands over to the base class.
 */
#include "levels/LevelSlideTheFrog.h"

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "levels/ColourFrogs.h"
#include "levels/SlideGridSprite.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The order pairs pictures with frogs: frog colour n eats the fruit drawn with entry n - 1, so the
// frog with tile id 3 eats the lemon. Swapping two entries swaps only the pictures; the tile ids
// and their pairing stay as they are.
constexpr const char* kFruitFrames[] = {
    "fruit_level_grapes.png",    "fruit_level_raspberries.png", "fruit_level_lemon.png",
    "fruit_level_orange.png",    "fruit_level_aple.png",        "fruit_level_plum.png",
    "fruit_level_blueberry.png", "fruit_level_strawberrie.png",
};
constexpr float kFrogFrameSeconds = 0.018f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kSlidePeriod = 2.0f;
constexpr float kEatAnimationDelay = 0.01f;
// The fruit stays until the frog is half way on it.
constexpr float kFruitGoneDelay = 0.175f;
// Separate tags let a new swipe replace a running slide or wobble without touching the frog's idle
// animation or pop-in.
constexpr int kWobbleActionTag = 101;
constexpr int kSlideActionTag = 102;

}  // namespace

LevelSlideTheFrog* LevelSlideTheFrog::create() {
    return eng::createObject<LevelSlideTheFrog>();
}

// Defined here because the header only forward declares the animation and frame types that the
// maps hold, while this file includes their definitions.
LevelSlideTheFrog::~LevelSlideTheFrog() = default;

bool LevelSlideTheFrog::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fruit_level_bg.plist");
    return initWithBackgroundFileName("fruit_level_bg.png");
}

// The order matters: the base class reads the slot first, and both sheets must be in the cache
// before buildPictures looks frames up by name. The first grid waits for the screen transition to
// end, so its sound and pop-in are not spent while the screen is still coming in.
void LevelSlideTheFrog::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("frogs_colors.plist");
    frames->addSpriteFramesWithFile("fruit_level.plist");
    buildPictures();
    grids.load(*this, levelNumber, kGridsFile);
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

// Fills the maps that the rest of the class uses to tell frogs from fruits: a key in
// frogAnimations is a frog, a key in fruitFrames is a fruit.
void LevelSlideTheFrog::buildPictures() {
    frogAnimations = makeFrogAnimations(kFrogFrameSeconds);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    fruitFrames.clear();
    fruitForFrog.clear();
    for (int colour = kFirstFrogColour; colour <= kLastFrogColour; ++colour) {
        // Fruit ids follow directly after the frog ids, so the two ranges cannot overlap. The
        // picture lookup below needs colours from 1 up to the number of entries in kFruitFrames.
        const int fruit = colour + kLastFrogColour;
        fruitForFrog[colour] = fruit;
        fruitFrames[fruit] = frames->getSpriteFrameByName(kFruitFrames[colour - 1]);
    }
}

// Called once by the callback set in load and afterwards through gridFinished. Without a further
// layer it returns early and leaves the current grid in place.
void LevelSlideTheFrog::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    eng::TmxLayerInfo* layer = grids.nextLayer(*this);
    if (layer == nullptr) {
        return;
    }
    const int rows = getGridsTMXInfo()->getMapHeight();
    const int columns = getGridsTMXInfo()->getMapWidth();
    const eng::Size background =
        getBgSprite() != nullptr ? getBgSprite()->getContentSize() : getContentSize();
    const eng::Size& size = getContentSize();
    // The grid's size follows the background and its position follows the screen: a background of
    // 1000 by 2000 gives a size of 680 by 1200.
    grid = replaceGrid(*this, grid, rows, columns,
                       eng::Size(background.width * 0.68f, background.height * 0.6f),
                       eng::Vec2(size.width * 0.5f, size.height * 0.47f), kGridZ);
    if (grid == nullptr) {
        return;
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto tile = static_cast<int>(tileAt(*layer, rows, columns, i, j));
            // Tile id 0 marks an empty cell, which stays unlinked so that a swipe passes over it.
            if (tile == 0) {
                continue;
            }
            SlideGridSprite* piece = createPiece(tile);
            if (piece == nullptr) {
                continue;
            }
            grid->addNode(piece, i, j, eng::Vec2(0.5f, 0.5f));
            // Frogs are drawn above fruits, so a frog sliding in covers its fruit until the fruit
            // is removed.
            grid->reorderChild(piece, piece->getIsFrog() ? kFrogZ : kFruitZ);
            // Pieces are anchored at the bottom, so they need their own position to look centred
            // in the cell.
            piece->setPosition(piecePositionAt(*piece, i, j));
            piece->setScale(0.0f);
            piece->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
            const auto animation = frogAnimations.find(tile);
            if (animation != frogAnimations.end()) {
                runFrogIdleLoop(animation->second.get(), piece, firstFrogAnimated);
            }
        }
    }
}

// Builds a piece for a tile id and stores the id as its tag, which swipeEvent later uses to match
// frog and fruit. An id found in neither map gives an invisible piece that counts as a frog: it
// blocks swipes, cannot be picked up by a touch and does not keep the grid from being finished.
SlideGridSprite* LevelSlideTheFrog::createPiece(int tile) {
    const auto animation = frogAnimations.find(tile);
    const auto fruit = fruitFrames.find(tile);
    eng::SpriteFrame* frame = nullptr;
    if (animation != frogAnimations.end() && animation->second) {
        frame = animation->second->getFirstSpriteFrame();
    } else if (fruit != fruitFrames.end()) {
        frame = fruit->second.get();
    }
    SlideGridSprite* piece = SlideGridSprite::createWithSpriteFrame(frame);
    if (piece == nullptr) {
        return nullptr;
    }
    piece->setTag(tile);
    // Anything but a fruit stands in the way as a frog does; an unknown id is not shown.
    piece->setIsFrog(fruit == fruitFrames.end());
    piece->setVisible(animation != frogAnimations.end() || fruit != fruitFrames.end());
    // The bottom anchor keeps the piece standing on its base while a wobble stretches and squashes
    // it.
    piece->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    eng::Node* touchArea = eng::Node::create();
    if (touchArea != nullptr) {
        const eng::Size& picture = piece->getContentSize();
        touchArea->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The area lies in the piece's own coordinates and shares the picture's centre. A picture
        // of 100 by 80 gets an area of 120 by 96, which reaches 10 points past the left and right
        // edges and 8 past the top and bottom.
        touchArea->setContentSize(picture * kTouchAreaScale);
        touchArea->setPosition(picture.width * 0.5f, picture.height * 0.5f);
        piece->setboundingBoxNode(touchArea);
    }
    return piece;
}

eng::Vec2 LevelSlideTheFrog::piecePositionAt(const SlideGridSprite& piece, int row,
                                             int column) const {
    // Moves down from the cell centre by half the picture: with the centre at y 200 and a piece 80
    // high, the bottom goes to y 160.
    return grid->positionAt(row, column, eng::Vec2(0.5f, 0.5f)) -
           eng::Vec2(0.0f, piece.getContentSize().height * 0.5f);
}

// Scans row by row and takes the first match, so where enlarged touch areas overlap the lower row
// wins, then the lower column. The row and column are written only on a hit, and they name the
// linked cell, which for a sliding frog is already its destination. The grid must not be null.
SlideGridSprite* LevelSlideTheFrog::frogAt(const eng::Vec2& worldPoint, int& row,
                                           int& column) const {
    for (int i = 0; i < grid->getRows(); ++i) {
        for (int j = 0; j < grid->getColumns(); ++j) {
            auto* piece = dynamic_cast<SlideGridSprite*>(grid->nodeAt(i, j));
            if (piece == nullptr || !piece->getIsFrog() || !piece->isVisible()) {
                continue;
            }
            const eng::Node* area = piece->getboundingBoxNode();
            // The area is stored in the piece's coordinates, so the point is converted for each
            // piece; a frog in mid slide is therefore hit where it is seen.
            if (area != nullptr &&
                area->getBoundingBox().containsPoint(piece->convertToNodeSpace(worldPoint))) {
                row = i;
                column = j;
                return piece;
            }
        }
    }
    return nullptr;
}

// Accepts a touch only on a visible frog. The cell is remembered instead of the frog, because
// swipeEvent looks the piece up again and so copes with a cell that has changed since.
bool LevelSlideTheFrog::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (grid == nullptr) {
        return false;
    }
    int row = -1;
    int column = -1;
    if (frogAt(touch->getLocation(), row, column) == nullptr) {
        return false;
    }
    touchMoved = false;
    swipeDone = false;
    touchStart = touch->getLocation();
    touchRow = row;
    touchColumn = column;
    return true;
}

// The distance is measured from the start of the touch, not from the last move: an offset of (2,
// 2) has length 2.83 and counts, (2, 1) has 2.24 and does not. A failed swipe is tried again on
// later moves, so the finger can still correct its direction.
void LevelSlideTheFrog::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    const eng::Vec2 delta = touch->getLocation() - touchStart;
    if (delta.length() >= kSwipeThreshold) {
        swipeEvent(delta);
    }
    touchMoved = true;
}

void LevelSlideTheFrog::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    // A touch that moved less than the threshold still gets one try here, while a plain tap does
    // nothing. After a successful swipe the swipeDone flag turns this call into a no-op.
    if (touchMoved) {
        swipeEvent(touch->getLocation() - touchStart);
    }
    wrongSoundPlayed = false;
}

void LevelSlideTheFrog::onTouchCancelled(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    wrongSoundPlayed = false;
}

// Finds the first piece in the swipe's direction and decides the outcome; it can run many times in
// one touch until a frog has eaten.
void LevelSlideTheFrog::swipeEvent(const eng::Vec2& delta) {
    if (swipeDone || grid == nullptr) {
        return;
    }
    auto* frog = dynamic_cast<SlideGridSprite*>(grid->nodeAt(touchRow, touchColumn));
    if (frog == nullptr || !frog->getIsFrog()) {
        return;
    }
    // The larger component picks the axis, with a tie going to the row. An offset of (4, -9) is
    // vertical and steps the row by -1; (5, 5) steps the column by +1.
    const bool horizontal = std::abs(delta.x) >= std::abs(delta.y);
    const int stepRow = horizontal ? 0 : (delta.y > 0.0f ? 1 : -1);
    const int stepColumn = horizontal ? (delta.x > 0.0f ? 1 : -1) : 0;
    int row = touchRow + stepRow;
    int column = touchColumn + stepColumn;
    SlideGridSprite* first = nullptr;
    // Stops at the first piece or leaves the grid with nothing found. A frog in column 1 with
    // columns 2 and 3 empty and a fruit in column 4 ends with column at 4, the cell that eat then
    // uses as the landing place.
    while (row >= 0 && row < grid->getRows() && column >= 0 && column < grid->getColumns()) {
        first = dynamic_cast<SlideGridSprite*>(grid->nodeAt(row, column));
        if (first != nullptr) {
            break;
        }
        row += stepRow;
        column += stepColumn;
    }
    const auto wanted = fruitForFrog.find(frog->getTag());
    // Another frog, a fruit of another colour and an open way to the edge all end in a wobble.
    if (first != nullptr && wanted != fruitForFrog.end() && first->getTag() == wanted->second) {
        eat(*frog, *first, row, column);
    } else {
        wobble(*frog);
    }
}

void LevelSlideTheFrog::eat(SlideGridSprite& frog, SlideGridSprite& fruit, int row, int column) {
    startLevel();
    GameContext* context = GameContext::shared();
    if (frog.getActionByTag(kWobbleActionTag) != nullptr) {
        frog.stopActionByTag(kWobbleActionTag);
        // Stopping a wobble half way would leave the frog stretched, so the scale is put back.
        frog.setScale(1.0f);
    }
    // A frog swiped again before its last slide settled slides on from where it is: moves
    // stack, so the old slide would add its remaining way to the new one's landing.
    frog.stopActionByTag(kSlideActionTag);
    eng::Action* slide = eng::EaseElasticOut::create(
        eng::MoveTo::create(kSlideSeconds, piecePositionAt(frog, row, column)), kSlidePeriod);
    slide->setTag(kSlideActionTag);
    frog.runAction(slide);
    context->playSound("frog_eat", false);
    context->addProgressToMission(kEatMissionType, 1, true);
    const auto animation = frogAnimations.find(frog.getTag());
    if (animation != frogAnimations.end() && animation->second) {
        frog.runAction(eng::Sequence::create(eng::DelayTime::create(kEatAnimationDelay),
                                             eng::Animate::create(animation->second.get())));
    }
    eng::Node* eaten = &fruit;
    fruit.runAction(eng::Sequence::create(eng::DelayTime::create(kFruitGoneDelay),
                                          eng::CallFunc::create([this, eaten] {
                                              // This callback runs from the fruit's own action;
                                              // the extra reference keeps the fruit alive until
                                              // gridDone has returned. Removal comes first, so
                                              // that gridDone no longer counts this fruit.
                                              eng::RefPtr<eng::Node> keep(eaten);
                                              eaten->removeFromParent();
                                              gridDone();
                                          })));
    // The links change before the slide is over, so the next swipe already sees the frog in its
    // new cell and the old cell empty. Setting the frog's link replaces the fruit's.
    grid->setLinkAt(nullptr, touchRow, touchColumn);
    grid->setLinkAt(&frog, row, column);
    context->playSound("slide_the_frog_swipe", false);
    // The touched cell is empty now, so the rest of this touch must not act; another swipe needs a
    // new touch.
    swipeDone = true;
}

void LevelSlideTheFrog::wobble(SlideGridSprite& frog) {
    if (frog.getBusy()) {
        return;
    }
    // The sound plays once per touch, although the wobble can restart on later moves; ending or
    // cancelling the touch resets the flag.
    if (!wrongSoundPlayed) {
        GameContext::shared()->playSound("wrong", false);
        wrongSoundPlayed = true;
    }
    // One wobble per frame however many moves arrive in it.
    frog.setBusy(true);
    SlideGridSprite* busyFrog = &frog;
    frog.runAction(eng::CallFunc::create([busyFrog] { busyFrog->setBusy(false); }));
    constexpr float kStep = 1.0f / 15.0f;
    // The swings shrink from 1.08 to 1.01 and end at exactly 1, so the frog keeps its size. Five
    // steps of 1/15 second and one of 2/15 take about 0.47 seconds.
    eng::Action* wobbling = eng::Sequence::create(
        eng::EaseOut::create(eng::ScaleTo::create(kStep, 1.0f, 1.08f), 1.0f),
        eng::EaseIn::create(eng::ScaleTo::create(kStep, 1.04f, 0.92f), 1.0f),
        eng::ScaleTo::create(kStep, 1.0f, 1.02f), eng::ScaleTo::create(kStep, 1.0f, 0.98f),
        eng::EaseOut::create(eng::ScaleTo::create(kStep, 1.0f, 1.01f), 1.0f),
        eng::ScaleTo::create(2.0f * kStep, 1.0f, 1.0f));
    // A new wobble starts from where the last one is rather than fighting it.
    frog.stopActionByTag(kWobbleActionTag);
    wobbling->setTag(kWobbleActionTag);
    frog.runAction(wobbling);
}

// Runs after each eaten fruit and looks at the grid's children, not its links, because a link goes
// as soon as the swipe succeeds while the fruit is still on screen. If two fruits are eaten in
// quick succession, the first call finds the second fruit and returns, and the second call
// finishes the grid.
void LevelSlideTheFrog::gridDone() {
    if (grid == nullptr) {
        return;
    }
    for (const auto& child : grid->getChildren()) {
        const auto* piece = dynamic_cast<const SlideGridSprite*>(child.get());
        if (piece != nullptr && !piece->getIsFrog()) {
            return;
        }
    }
    // Boxes are counted from 0: with three grids started, box 2 is ticked.
    gridFinished(grids.started() - 1, grids.count(), kFinishDelay, [this] { nextGrid(); });
}

}  // namespace Bolo
