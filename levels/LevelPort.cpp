/*
 * Deals a column of fruits that must be put, front one first, into bags of the same kind.
 * `nextGrid()` lays out the bags, then `buildColumn()` draws the fruits from those bags, so the
 * bags must come first. The front fruit is in `currentFruit` and the waiting ones are in `fruits`.
 * A touch on a matching bag goes through `deliver()` to `nextFruit()` or, after the last fruit, to
 * `gridDone()`, which shows the next grid or wins the level. A touch on another bag shakes the
 * fruit, with `locked` set meanwhile.
 */
#include "levels/LevelPort.h"

#include <cstdlib>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "levels/ColourFrogs.h"
#include "levels/FruitBag.h"
#include "levels/SlotGrids.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// `id` ties the parts together: it is the tile number in the map and the tag of both bag and
// fruit, and a touch compares those two tags.
struct FruitKind {
    int id;
    const char* frogPattern;
    const char* bagFrame;
    const char* fruitFrame;
};
constexpr FruitKind kFruitKinds[] = {
    {1, "port_level_frog_purple_%.4i.png", "port_level_bag_grapes.png", "port_level_grapes.png"},
    {3, "port_level_frog_yellow_%.4i.png", "port_level_bag_banana.png", "port_level_banana.png"},
    {4, "port_level_frog_orange_%.4i.png", "port_level_bag_orange.png", "port_level_orange.png"},
    {5, "port_level_frog_green_%.4i.png", "port_level_bag_apple.png", "port_level_apple.png"},
};
constexpr float kFrogFrameSeconds = 0.03f;
constexpr float kPopInSeconds = 0.3f;
// Cells are measured in bag pictures: a bag of 100 by 80 gives cells of 250 by 160.
constexpr float kCellWidthShare = 2.5f;
constexpr float kCellHeightShare = 2.0f;
constexpr float kGridY = 0.35f;
constexpr float kMoveSeconds = 0.1f;
constexpr float kShakeStepSeconds = 0.05f;
constexpr float kShakeShare = 0.05f;

// The column's places from the front backwards: each one higher, smaller and closer to the
// one before than the last.
struct ColumnPlace {
    eng::Vec2 position;
    float spacing = 0.0f;
    float scaleStep = 0.2f;
    float scale = 1.0f;

    // Position and scale use the current steps before these shrink. The scales run 1, 0.8, 0.62,
    // 0.458, and with a first spacing of 100 the heights run 0, 100, 182, 249.
    void next() {
        position.y += spacing;
        scale -= scaleStep;
        spacing *= 0.82f;
        scaleStep *= 0.9f;
    }
};

}  // namespace

LevelPort* LevelPort::create() {
    return eng::createObject<LevelPort>();
}

LevelPort::~LevelPort() = default;

bool LevelPort::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("port_level_bg.plist");
    return initWithBackgroundFileName("port_level_bg.png");
}

void LevelPort::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("port_level.plist");
    // Must come before the first grid: `nextGrid()` reads the first entry of these maps without
    // checking that there is one.
    buildFrames();
    slotGrids.load(*this, levelNumber, kGridsFile);
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

void LevelPort::buildFrames() {
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frogAnimations.clear();
    bagFrames.clear();
    fruitFrames.clear();
    for (const FruitKind& kind : kFruitKinds) {
        frogAnimations[kind.id] =
            resources->animationWithPattern(kind.frogPattern, kFrogFrameSeconds, 1, -1);
        bagFrames[kind.id] = frames->getSpriteFrameByName(kind.bagFrame);
        fruitFrames[kind.id] = frames->getSpriteFrameByName(kind.fruitFrame);
    }
}

void LevelPort::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    eng::TmxLayerInfo* layer = slotGrids.nextLayer(*this);
    eng::TmxMapInfo* map = getGridsTMXInfo();
    // The map is sorted by id, so this is the bag of kind 1, and its size stands for every kind
    // when the cells are laid out.
    const eng::SpriteFrame* bagFrame = bagFrames.begin()->second.get();
    if (layer == nullptr || map == nullptr || bagFrame == nullptr || !fruitFrames.begin()->second) {
        return;
    }
    // A grid without its count, or with none, still asks for one fruit: it must end.
    int count = 1;
    if (layer->hasProperty(kFruitsCountProperty)) {
        count = layer->getIntProperty(kFruitsCountProperty);
    }
    if (count < 1) {
        eng::logWarning("LevelPort: layer \"%s\" of \"%s\" asks for %i fruits; one is dealt",
                        layer->getName().c_str(), kGridsFile, count);
        count = 1;
    }

    if (grid != nullptr) {
        grid->removeFromParent();
        grid = nullptr;
    }
    const eng::Size bag = bagFrame->getOriginalSize();
    grid = gridForMap(*map, eng::Size(bag.width * kCellWidthShare, bag.height * kCellHeightShare));
    if (grid == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    grid->setPosition(size.width * 0.5f, size.height * kGridY);
    addChild(grid, kGridZ);
    addBags(*layer, *map);

    if (grid->getChildrenCount() == 0) {
        // Nothing could take a fruit: the grid counts as done rather than stall the level.
        eng::logWarning("LevelPort: layer \"%s\" of \"%s\" has no bag", layer->getName().c_str(),
                        kGridsFile);
        // This may go on to the next grid from within the call, so several layers without bags are
        // passed in a row. The return also keeps `drawKinds()` from dividing by a bag count of 0.
        gridDone();
        return;
    }
    buildColumn(count);
}

// Tiles of 0 or of an unknown kind leave their cell empty. Bags start at scale 0, and `bagAt()`
// passes over them until they have begun to grow.
void LevelPort::addBags(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map) {
    forEachCell(layer, map, [this](int row, int column, std::uint32_t tile) {
        const int kind = static_cast<int>(tile);
        if (kind == 0 || bagFrames.count(kind) == 0) {
            return;
        }
        FruitBag* bag = createBag(kind, column == 0);
        if (bag == nullptr) {
            return;
        }
        grid->addNode(bag, row, column, eng::Vec2(0.5f, 0.5f));
        bag->setScale(0.0f);
        bag->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
    });
}

// `kind` must be a key of `bagFrames`, which `addBags()` has checked, since the index operator
// would add an empty entry for a new one. A bag without its sack picture is given up, but one
// without a frog is still returned.
FruitBag* LevelPort::createBag(int kind, bool left) {
    FruitBag* bag = FruitBag::create();
    eng::Sprite* bagSprite = eng::Sprite::createWithSpriteFrame(bagFrames[kind].get());
    eng::Animation* animation = frogAnimations[kind].get();
    eng::Sprite* frog = eng::Sprite::createWithSpriteFrame(
        animation != nullptr ? animation->getFirstSpriteFrame() : nullptr);
    if (bag == nullptr || bagSprite == nullptr) {
        return nullptr;
    }
    bag->setIsLeft(left);
    bag->setTag(kind);
    bag->setBagNode(bagSprite);
    if (frog != nullptr) {
        bag->setFrogNode(frog);
        runFrogIdleLoop(animation, frog, firstFrogAnimated);
    }
    return bag;
}

// Draws from the bags on the grid and not from the table, so each fruit has a bag that takes it,
// and a kind with two bags is twice as likely in a draw as a kind with one. The grid must hold at
// least one bag.
std::vector<int> LevelPort::drawKinds(int count) const {
    std::vector<int> bags;
    for (const auto& child : grid->getChildren()) {
        bags.push_back(child->getTag());
    }
    bool anotherKind = false;
    for (int kind : bags) {
        anotherKind = anotherKind || kind != bags.front();
    }
    const auto draw = [&bags] { return bags[static_cast<std::size_t>(lrand48()) % bags.size()]; };
    std::vector<int> kinds;
    // One repeat uses this up, and only a redraw restores it. Draws of 1, 1, 3, 3 thus have the
    // second 3 redrawn, although it would be just the second in a row.
    bool repeatAllowed = true;
    for (int k = 0; k < count; ++k) {
        int kind = draw();
        if (!kinds.empty() && kind == kinds.back()) {
            if (repeatAllowed) {
                repeatAllowed = false;
            } else if (anotherKind) {
                // Bags of a single kind can give nothing else; anywhere else a third equal
                // fruit in a row is redrawn.
                while (kind == kinds.back()) {
                    kind = draw();
                }
                repeatAllowed = true;
            }
        }
        kinds.push_back(kind);
    }
    return kinds;
}

void LevelPort::buildColumn(int count) {
    fruits.clear();
    currentFruit = nullptr;
    const eng::SpriteFrame* sample = fruitFrames.begin()->second.get();
    ColumnPlace place;
    // Fruits and grid are both children of the level, so the grid's position needs no conversion.
    place.position = grid->getPosition();
    place.spacing = 0.73f * sample->getOriginalSize().height;
    const std::vector<int> kinds = drawKinds(count);
    for (int k = 0; k < count; ++k) {
        const int kind = kinds[static_cast<std::size_t>(k)];
        eng::Sprite* fruit = eng::Sprite::createWithSpriteFrame(fruitFrames[kind].get());
        if (fruit == nullptr) {
            continue;
        }
        fruit->setTag(kind);
        eng::Vec2 position = place.position;
        // The fifth and sixth fruits sink a little behind the ones in front.
        const float width = fruit->getContentSize().width;
        if (k == 4) {
            position.y -= 0.08f * width;
        } else if (k == 5) {
            position.y -= 0.2f * width;
        }
        fruit->setPosition(position);
        fruit->setScale(0.0f);
        fruit->runAction(
            eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, place.scale)));
        fruit->setVisible(k < kShownFruits);
        // Fruits nearer the front are drawn over those behind: five fruits get 7, 6, 5, 4, 3.
        addChild(fruit, count + 2 - k);
        fruits.emplace_back(fruit);
        place.next();
    }
    if (!fruits.empty()) {
        // From here on `fruits` holds just the waiting ones, and `currentFruit` keeps the front
        // one.
        currentFruit = fruits.front();
        fruits.erase(fruits.begin());
    }
}

// The old front fruit must already be out of the list: the fruit at index 0 is sent to the front
// place and the others move up behind it. The first four are made visible, then the new front
// fruit is taken out of the list.
void LevelPort::nextFruit() {
    if (grid == nullptr) {
        return;
    }
    const eng::SpriteFrame* sample = fruitFrames.begin()->second.get();
    ColumnPlace place;
    place.position = grid->getPosition();
    place.spacing = 0.73f * sample->getOriginalSize().height;
    for (std::size_t k = 0; k < fruits.size(); ++k) {
        eng::Sprite* fruit = fruits[k].get();
        if (k <= 3) {
            fruit->setVisible(true);
        }
        fruit->runAction(eng::Spawn::create(eng::MoveTo::create(kMoveSeconds, place.position),
                                            eng::ScaleTo::create(kMoveSeconds, place.scale)));
        place.next();
    }
    currentFruit = nullptr;
    if (!fruits.empty()) {
        currentFruit = fruits.front();
        fruits.erase(fruits.begin());
    }
}

// Without a front fruit, or while it shakes, touches have no effect. A wrong bag costs just the
// shake, and the same fruit stays in front.
bool LevelPort::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (locked || grid == nullptr || !currentFruit) {
        return true;
    }
    FruitBag* bag = bagAt(touch->getLocation());
    if (bag == nullptr) {
        return true;
    }
    if (bag->getTag() == currentFruit->getTag()) {
        deliver(bag);
    } else {
        GameContext::shared()->playSound("wrong", false);
        shakeCurrentFruit();
    }
    return true;
}

FruitBag* LevelPort::bagAt(const eng::Vec2& worldPoint) const {
    for (const auto& child : grid->getChildren()) {
        auto* bag = dynamic_cast<FruitBag*>(child.get());
        // A bag not yet popped in has no size to touch (and no space to convert into).
        if (bag == nullptr || bag->getScale() <= 0.0f) {
            continue;
        }
        // Both boxes are compared in the bag's own space, and a part that has no parent is left
        // out.
        const eng::Vec2 inBag = bag->convertToNodeSpace(worldPoint);
        const eng::Node* frog = bag->getFrogNode();
        const eng::Node* sack = bag->getBagNode();
        if ((frog != nullptr && frog->getParent() != nullptr &&
             frog->getBoundingBox().containsPoint(inBag)) ||
            (sack != nullptr && sack->getParent() != nullptr &&
             sack->getBoundingBox().containsPoint(inBag))) {
            return bag;
        }
    }
    return nullptr;
}

void LevelPort::deliver(FruitBag* bag) {
    startLevel();
    GameContext* context = GameContext::shared();
    context->playSound("port_correct", false);
    context->addProgressToMission(kFruitMissionType, 1, true);

    if (eng::Node* sack = bag->getBagNode()) {
        // The squash is deepest 0.09 + 0.18 = 0.27 seconds in, shortly after the fruit arrives at
        // 0.2.
        sack->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.09f),
            eng::EaseIn::create(eng::ScaleTo::create(0.18f, 1.08f, 0.87f), 2.0f),
            eng::EaseOut::create(eng::ScaleTo::create(0.12f, 0.95f, 1.04f), 2.0f),
            eng::EaseOut::create(eng::ScaleTo::create(0.12f, 1.06f, 0.94f), 2.0f),
            eng::EaseOut::create(eng::ScaleTo::create(0.12f, 1.0f, 1.0f), 2.0f),
            eng::ScaleTo::create(0.12f, 1.0f)));
    }
    const eng::Size& bagSize = bag->getContentSize();
    const eng::Vec2 into = convertToNodeSpace(
        bag->convertToWorldSpace(eng::Vec2(bagSize.width * 0.5f, bagSize.height * 0.5f)));
    // The level still holds the fruit as a child after `currentFruit` is cleared, so it can finish
    // its flight and remove itself even if a new grid is shown meanwhile.
    eng::Sprite* fruit = currentFruit.get();
    fruit->setTag(kDeliveredTag);
    fruit->runAction(eng::Sequence::create(
        eng::ScaleBy::create(kMoveSeconds, 0.8f),
        eng::JumpTo::create(kMoveSeconds, into, fruit->getContentSize().height, 1),
        eng::RemoveSelf::create()));

    currentFruit = nullptr;
    if (!fruits.empty()) {
        nextFruit();
    } else {
        // This may show the next grid at once and remove the old one with `bag` in it, so `bag`
        // must not be used after this point.
        gridDone();
    }
}

// The grid on screen has the index `started()` - 1, so the first one ticks box 0. The next grid
// follows without a pause; `kFinishDelay` applies after the last one.
void LevelPort::gridDone() {
    checkGridsCounterBar(slotGrids.started() - 1);
    if (!slotGrids.allStarted()) {
        nextGrid();
    } else {
        finishLevel(true, kFinishDelay);
    }
}

// The offsets run w, 0, -w, 0, so the fruit ends where it began after 0.2 seconds. The lock keeps
// it from being delivered or shaken again on the way, and the last action lifts it. `currentFruit`
// must be set, which `onTouchBegan()` has checked.
void LevelPort::shakeCurrentFruit() {
    locked = true;
    const float w = currentFruit->getContentSize().width * kShakeShare;
    currentFruit->runAction(
        eng::Sequence::create(eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(-w, 0.0f)),
                              eng::MoveBy::create(kShakeStepSeconds, eng::Vec2(w, 0.0f)),
                              eng::CallFunc::create([this] { locked = false; })));
}

}  // namespace Bolo
