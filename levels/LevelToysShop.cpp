/*
 * Runs a matching game in which three boxes each ask for one toy out of those on the shelf.
 * Loading builds the boxes and the shelf grid once, and each new grid refills them at the
 * difficulty listed for it. A toy and its box are tied together by tag: a box carries the id of
 * the toy it wants until that toy is dropped in. A touch either shakes a wrong toy or sends a
 * right one to its box, whose closing callback removes the toy and checks whether all three are
 * shut. Toys no box asked for stay until the next grid clears them.
 */
#include "levels/LevelToysShop.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr const char* kLevelSheet = "toys_shop_level.plist";
constexpr float kPopInSeconds = 0.2f;
constexpr float kEffectFrameSeconds = 0.04f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kShakeShare = 0.05f;
// Box spacing, in box widths between neighbouring boxes' centres.
constexpr float kBoxSpacing = 1.2f;
// Effects outlive the grid they play on; clearing a grid leaves them to finish.
constexpr int kEffectTag = 1000;

// Fisher-Yates on the game's random stream, so that a seed replays the same grids.
template <typename T>
void shuffle(std::vector<T>& items) {
    // Item i swaps with one of the places 0 to i, itself included, so n items use n - 1 random
    // draws.
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::swap(items[i], items[static_cast<std::size_t>(lrand48()) % (i + 1)]);
    }
}

// The first toy id and the number of toys left on the grid for a difficulty.
struct Difficulty {
    int firstToy;
    int toysShown;
};
// Difficulty 2 starts at toy 2 and leaves 5 toys; an unknown value plays as 1. The number shown
// must be at least 3, as nextGrid gives each box one of them, and no more than the grid has cells.
Difficulty difficulty(int value) {
    switch (value) {
        case 2:
            return {2, 5};
        case 3:
            return {3, 7};
        default:
            return {1, 4};
    }
}

// Grows the node from nothing to full size with a slight overshoot. Only the scale changes, so
// positions can be read while it runs.
void popIn(eng::Node* node) {
    node->setScale(0.0f);
    node->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
}

}  // namespace

LevelToysShop* LevelToysShop::create() {
    return eng::createObject<LevelToysShop>();
}

LevelToysShop::~LevelToysShop() = default;

bool LevelToysShop::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("toys_shop_level_bg.plist");
    initWithBackgroundFileName("toys_shop_level_bg.png");
    if (eng::Sprite* background = getBgSprite()) {
        const eng::Size& size = getContentSize();
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    return true;
}

void LevelToysShop::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kLevelSheet);
    // Frames are kept by toy id, the same number that later serves as the tag of toys and boxes.
    toyFrames.clear();
    for (int id = 1; id <= kToyCount; ++id) {
        char name[32];
        std::snprintf(name, sizeof name, "toys_shop_toy_%i.png", id);
        toyFrames[id] = frames->getSpriteFrameByName(name);
    }
    effectAnimation = LL::ResourceManager::shared()->animationWithPattern(
        "toys_shop_effect_%.4i.png", kEffectFrameSeconds, 1, -1);

    const eng::Size& size = getContentSize();
    centerBox = createBox(size.width * 0.5f, size.height * 0.595f);
    // The outer boxes are placed by the centre box's width: at 100 wide, their centres are 120
    // away, which leaves a gap of 20. If a box is missing, nextGrid refuses to play.
    const float boxWidth = centerBox != nullptr ? centerBox->getContentSize().width : 0.0f;
    leftBox = createBox(size.width * 0.5f - kBoxSpacing * boxWidth, size.height * 0.595f);
    rightBox = createBox(size.width * 0.5f + kBoxSpacing * boxWidth, size.height * 0.595f);

    toysGrid = LL::GridNode::createWithRowsAndColumns(kRows, kColumns);
    if (toysGrid != nullptr) {
        const eng::Sprite* background = getBgSprite();
        const eng::Size field = background != nullptr ? background->getContentSize() : size;
        toysGrid->setContentSize(eng::Size(field.width * 0.45f, field.height * 0.43f));
        toysGrid->setPosition(size.width * 0.5f, size.height * 0.357f);
        addChild(toysGrid, kShelfZ);
    }

    gridIndex = 0;
    grids = GameContext::sequenceItemGrids(
        GameContext::shared()->levelSequenceItemAtNumber(levelNumber));
    createGridsCounterBar(static_cast<int>(grids.size()));
    // Boxes and shelf stand ready during the transition; the toys come only when it has ended.
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

eng::Sprite* LevelToysShop::createBox(float x, float y) {
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("toys_shop_box.png");
    if (box == nullptr) {
        return nullptr;
    }
    // Anchored at the middle of its base, so y is where the box stands, and the squash in
    // runAnimForBox keeps the base in place.
    box->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    box->setPosition(x, y);
    addChild(box, kShelfZ);
    return box;
}

void LevelToysShop::nextGrid() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLevelSheet);
    GameContext::shared()->playSound("new_grid", false);
    if (gridIndex < 0 || gridIndex >= static_cast<int>(grids.size()) || toysGrid == nullptr ||
        leftBox == nullptr || centerBox == nullptr || rightBox == nullptr) {
        eng::logWarning("LevelToysShop: the slot has no grid %i (it lists %zu) or no shelf",
                        gridIndex, grids.size());
        return;
    }
    const int value = grids[static_cast<std::size_t>(gridIndex)].asInt();
    // The index moves on at once, so while a grid is played it is one too high; checkFinishGrid
    // takes the 1 off again.
    gridIndex += 1;
    if (value < 1 || value > 3) {
        eng::logWarning("LevelToysShop: difficulty %i is not 1, 2 or 3; playing 1", value);
    }
    const Difficulty level = difficulty(value);

    // The links are cleared apart from the children, because a toy on its way to a box has lost
    // its link but may still be a child.
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            toysGrid->setLinkAt(nullptr, row, column);
        }
    }
    // The children are gathered first and removed afterwards, since removing one while walking the
    // list would change the list underfoot. The references keep the nodes alive until then.
    std::vector<eng::RefPtr<eng::Node>> leftovers;
    for (const auto& child : toysGrid->getChildren()) {
        if (child->getTag() != kEffectTag) {
            leftovers.push_back(child);
        }
    }
    for (const auto& leftover : leftovers) {
        leftover->removeFromParent();
    }
    // Takes away the lids left from the grid before.
    for (eng::Sprite* box : {leftBox, centerBox, rightBox}) {
        box->removeAllChildren();
    }

    std::vector<eng::Sprite*> toys;
    // Takes one toy for each cell with consecutive ids from the first, so no id occurs twice and a
    // box can match only one toy.
    for (int id = level.firstToy; id < level.firstToy + kRows * kColumns; ++id) {
        const auto frame = toyFrames.find(id);
        eng::Sprite* toy = eng::Sprite::createWithSpriteFrame(
            frame != toyFrames.end() ? frame->second.get() : nullptr);
        if (toy == nullptr) {
            eng::logWarning("LevelToysShop: no picture of toy %i", id);
            return;
        }
        toy->setTag(id);
        toys.push_back(toy);
    }
    // Three shuffles follow one another: this one deals the toys to the cells, the second picks
    // which are taken away again, and the third picks the three that the boxes ask for.
    shuffle(toys);
    for (std::size_t i = 0; i < toys.size(); ++i) {
        // Fills the grid row by row: the quotient is the row and the remainder the column.
        const int row = static_cast<int>(i) / kColumns;
        const int column = static_cast<int>(i) % kColumns;
        toysGrid->addNode(toys[i], row, column, eng::Vec2(0.5f, 0.5f));
        popIn(toys[i]);
    }

    shuffle(toys);
    // At difficulty 3 all but 7 toys go. Their cells stay empty, so the gaps fall at random
    // places.
    const std::size_t hidden = toys.size() - static_cast<std::size_t>(level.toysShown);
    for (std::size_t i = 0; i < hidden; ++i) {
        const eng::Vec2& position = toys[i]->getPosition();
        toysGrid->removeNodeAt(toysGrid->rowAtPosition(position),
                               toysGrid->columnAtPosition(position));
    }
    // Drops the pointers to the removed toys before the list is used again; those nodes may no
    // longer exist.
    toys.erase(toys.begin(), toys.begin() + static_cast<std::ptrdiff_t>(hidden));

    shuffle(toys);
    eng::Sprite* boxes[] = {leftBox, centerBox, rightBox};
    for (std::size_t i = 0; i < 3; ++i) {
        eng::Sprite* box = boxes[i];
        // The tag is what openBoxFor compares with a touched toy. The picture inside only shows it
        // to the player, and the box works without one.
        box->setTag(toys[i]->getTag());
        char name[32];
        std::snprintf(name, sizeof name, "toys_shop_box_%i.png", box->getTag());
        if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(name)) {
            const eng::Size& size = box->getContentSize();
            picture->setPosition(size.width * 0.5f, size.height * 0.5f);
            box->addChild(picture);
            popIn(picture);
        }
    }
    // The boxes open again only now, when each has its new tag.
    busy = false;
    leftClosed = false;
    rightClosed = false;
    centerClosed = false;
}

// Any running action counts, the pop-in included, but effects don't. The caller asks only while
// busy is set, so toys still popping in don't block touches by themselves.
bool LevelToysShop::anyToyMoving() const {
    for (const auto& child : toysGrid->getChildren()) {
        if (child->getTag() != kEffectTag && child->getNumberOfRunningActions() > 0) {
            return true;
        }
    }
    return false;
}

// Children share the grid's coordinates, so the point is converted once. Only tags from 1 to
// kToyCount are accepted, and where boxes overlap the first child in the list wins. A toy still
// growing can be hit only within its present size.
eng::Sprite* LevelToysShop::toyAt(const eng::Vec2& worldPoint) const {
    const eng::Vec2 inGrid = toysGrid->convertToNodeSpace(worldPoint);
    for (const auto& child : toysGrid->getChildren()) {
        auto* toy = dynamic_cast<eng::Sprite*>(child.get());
        if (toy != nullptr && toy->getTag() >= 1 && toy->getTag() <= kToyCount &&
            toy->getBoundingBox().containsPoint(inGrid)) {
            return toy;
        }
    }
    return nullptr;
}

// A closed box keeps its tag, so the flag must be checked as well. The order of the three doesn't
// matter, as their ids differ.
eng::Sprite* LevelToysShop::openBoxFor(int toyId) const {
    const std::pair<eng::Sprite*, bool> boxes[] = {
        {leftBox, leftClosed}, {rightBox, rightClosed}, {centerBox, centerClosed}};
    for (const auto& [box, closed] : boxes) {
        if (box != nullptr && !closed && box->getTag() == toyId) {
            return box;
        }
    }
    return nullptr;
}

bool LevelToysShop::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (toysGrid == nullptr) {
        return true;
    }
    // Only a wrong pick sets busy, so touches are refused during a shake but not because a right
    // toy is on its way.
    if (busy && anyToyMoving()) {
        return false;
    }
    eng::Sprite* toy = toyAt(touch->getLocation());
    if (toy == nullptr) {
        return true;
    }
    // Raised above its neighbours so that neither the shake nor the jump passes behind them.
    toysGrid->reorderChild(toy, kFrontZ);
    eng::Sprite* box = openBoxFor(toy->getTag());
    if (box == nullptr) {
        shake(toy);
        return true;
    }
    // Kept before the toy leaves, so the effect plays at the place where it stood.
    const eng::Vec2 stood = toy->getPosition();
    dropIntoBox(toy, box);
    if (effectAnimation != nullptr) {
        if (eng::Sprite* effect =
                eng::Sprite::createWithSpriteFrame(effectAnimation->getFirstSpriteFrame())) {
            // The tag makes nextGrid and anyToyMoving pass the effect by; it removes itself when
            // its animation ends.
            effect->setTag(kEffectTag);
            effect->setPosition(stood);
            toysGrid->addChild(effect, kFrontZ);
            effect->runAction(eng::Sequence::create(eng::Animate::create(effectAnimation.get()),
                                                    eng::RemoveSelf::create()));
        }
    }
    return true;
}

void LevelToysShop::dropIntoBox(eng::Sprite* toy, eng::Sprite* box) {
    GameContext::shared()->addProgressToMission(kToyMissionType, 1, true);
    startLevel();
    // The id is overwritten before the jump, because both touches and box matching know a toy only
    // by its tag.
    toy->setTag(kMatchedTag);
    // The cell is free at once; the toy itself leaves once it is in the box.
    toysGrid->setLinkAt(nullptr, toysGrid->rowAtPosition(toy->getPosition()),
                        toysGrid->columnAtPosition(toy->getPosition()));
    // The box belongs to the level and the toy to the grid, so the target goes through world space
    // to reach the toy's own coordinates. It lies one toy height above the base of the box.
    const float height = toy->getContentSize().height;
    const eng::Vec2 onBox = toysGrid->convertToNodeSpace(
        convertToWorldSpace(box->getPosition() + eng::Vec2(0.0f, height)));
    toy->runAction(eng::Sequence::create(eng::JumpTo::create(0.0f, onBox, height * 2.0f, 1),
                                         eng::CallFunc::create([this, toy, box] {
                                             // Removing the toy may drop its last other reference
                                             // while its own action is still calling this code.
                                             // The local reference keeps it alive until the end of
                                             // the callback.
                                             eng::RefPtr<eng::Node> keep(toy);
                                             if (box == leftBox) {
                                                 closeLeftBox();
                                             } else if (box == rightBox) {
                                                 closeRightBox();
                                             } else {
                                                 closeCenterBox();
                                             }
                                             toy->removeFromParent();
                                             // Comes last, as it may lead on to the next grid,
                                             // which clears the shelf; the box must be marked
                                             // closed by then.
                                             checkFinishGrid();
                                         })));
}

void LevelToysShop::shake(eng::Sprite* toy) {
    busy = true;
    GameContext::shared()->playSound("wrong", false);
    const float w = toy->getContentSize().width * kShakeShare;
    toy->runAction(
        eng::Sequence::create(eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w, 0.0f)),
                              eng::CallFunc::create([this] { busy = false; })));
}

void LevelToysShop::closeLeftBox() {
    closeBox(leftBox, leftClosed);
}

void LevelToysShop::closeRightBox() {
    closeBox(rightBox, rightClosed);
}

void LevelToysShop::closeCenterBox() {
    closeBox(centerBox, centerClosed);
}

// The flag is passed by reference, so the member itself is set, and it is set even when there is
// no box to animate. The wanted toy's picture is cleared before the lid goes on, as clearing later
// would take the lid too.
void LevelToysShop::closeBox(eng::Sprite* box, bool& closed) {
    char sound[32];
    std::snprintf(sound, sizeof sound, "toys_shop_drop_%i", static_cast<int>(lrand48() % 4 + 1));
    GameContext::shared()->playSound(sound, false);
    closed = true;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLevelSheet);
    if (box == nullptr) {
        return;
    }
    box->removeAllChildren();
    runAnimForBox(box);
}

// The lid is centred by the centre box's size, which holds for all three because they use the same
// picture.
void LevelToysShop::runAnimForBox(eng::Sprite* box) {
    eng::Sprite* lid = eng::Sprite::createWithSpriteFrameName("toys_shop_box_done.png");
    if (lid == nullptr || centerBox == nullptr) {
        return;
    }
    const eng::Size& size = centerBox->getContentSize();
    lid->setPosition(size.width * 0.5f, size.height * 0.5f);
    box->addChild(lid, kDoneZ);
    // A scale action still running would fight with the new one. The box starts narrow and tall,
    // turns wide and flat, and is back at 1 after 0.18 seconds.
    box->stopAllActions();
    box->setScale(0.95f, 1.08f);
    // The lid is a child of the box, so the two scales multiply: at the start it is 0.95 * 0.95 =
    // 0.9025 wide. It swings once more than the box and settles after 0.33 seconds.
    lid->setScale(0.95f, 1.08f);
    box->runAction(eng::Sequence::create(eng::ScaleTo::create(0.09f, 1.05f, 0.95f),
                                         eng::ScaleTo::create(0.09f, 1.0f, 1.0f)));
    lid->runAction(eng::Sequence::create(eng::ScaleTo::create(0.09f, 1.05f, 0.95f),
                                         eng::ScaleTo::create(0.09f, 0.98f, 1.03f),
                                         eng::ScaleTo::create(0.15f, 1.0f, 1.0f)));
}

// Called after each drop and passes only on the third. The grid is done even with toys still on
// the shelf: 1, 2 or 4 remain at difficulty 1, 2 or 3.
void LevelToysShop::checkFinishGrid() {
    if (!leftClosed || !rightClosed || !centerClosed) {
        return;
    }
    gridFinished(gridIndex - 1, static_cast<int>(grids.size()), kFinishDelay,
                 [this] { nextGrid(); });
}

}  // namespace Bolo
