/*
 * Runs a shelf game in which the player pops candies of the kind shown in a bubble until the shelf
 * is empty. load() readies the pictures, the grids and the frog, and nextGrid() first runs when
 * the enter transition has finished. A touch then passes through onTouchBegan() and
 * wantedCandyAt() to take(), which keeps the wish, asks nextCandy() for another or calls
 * shelfDone(). One kind number ties this together: it is the tile in the map, the key of the frame
 * maps, the node's tag and the entry in candyIds. While no shelf is up grid is null, and the touch
 * code relies on that.
 */
#include "levels/LevelCandyShop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "levels/SlotGrids.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kPopFrameSeconds = 1.0f / 30.0f;
constexpr float kFrogFrameSeconds = 0.024f;
constexpr int kIdleFirstFrame = 80;
constexpr int kIdleEndFrame = 400;
constexpr int kMouthFirstFrame = 1;
constexpr int kMouthEndFrame = 25;
constexpr float kPopInSeconds = 0.2f;
// Where the wanted candy sits in the bubble, as fractions of the bubble.
constexpr float kWantedX = 0.55f;
constexpr float kWantedY = 0.55f;

// Tile 0 is an empty cell in a TMX layer, and a number above kKinds has no picture here. Refusing
// both means placeCandies() asks the frame maps only for keys that buildFramesAndAnimations() has
// set.
bool isKind(std::uint32_t tile) {
    return tile >= 1 && tile <= static_cast<std::uint32_t>(LevelCandyShop::kKinds);
}

eng::Action* popIn(float scale) {
    return eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, scale));
}

}  // namespace

LevelCandyShop* LevelCandyShop::create() {
    return eng::createObject<LevelCandyShop>();
}

LevelCandyShop::~LevelCandyShop() = default;

bool LevelCandyShop::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("candy_shop_level_bg.plist");
    return initWithBackgroundFileName("candy_shop_level_bg.png");
}

// The order matters: frames are looked up by name, so the sheets are added before
// buildFramesAndAnimations(), and addFrogAndBubble() takes the frog's first picture from
// idleAnimation, so it comes after that.
void LevelCandyShop::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("candy_shop_frog1.plist");
    frames->addSpriteFramesWithFile("candy_shop_level.plist");

    buildFramesAndAnimations();
    grids.load(*this, levelNumber, kGridsFile);
    addFrogAndBubble();
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

void LevelCandyShop::buildFramesAndAnimations() {
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    popAnimation =
        resources->animationWithPattern("candy_shop_anim_%.4i.png", kPopFrameSeconds, 1, -1);
    idleAnimation = resources->animationWithPattern("fruit_frog%.4i.png", kFrogFrameSeconds,
                                                    kIdleFirstFrame, kIdleEndFrame);
    openMouthAnimation = resources->animationWithPattern("fruit_frog%.4i.png", kFrogFrameSeconds,
                                                         kMouthFirstFrame, kMouthEndFrame);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    candyFrames.clear();
    shadowFrames.clear();
    for (int kind = 1; kind <= kKinds; ++kind) {
        char name[40];
        std::snprintf(name, sizeof name, "candy_shop_candy_%i.png", kind);
        candyFrames[kind] = frames->getSpriteFrameByName(name);
        std::snprintf(name, sizeof name, "candy_shop_candy_shadow_%i.png", kind);
        shadowFrames[kind] = frames->getSpriteFrameByName(name);
    }
}

void LevelCandyShop::addFrogAndBubble() {
    const eng::Size& size = getContentSize();
    frog = eng::Sprite::createWithSpriteFrame(idleAnimation ? idleAnimation->getFirstSpriteFrame()
                                                            : nullptr);
    if (frog != nullptr) {
        frog->setPosition(size.width * 0.5f, size.height * 0.45f);
        addChild(frog, kFrogZ);
        frog->runAction(idleAction());
    }
    bubble = eng::Sprite::createWithSpriteFrameName("candy_shop_boble.png");
    if (bubble != nullptr) {
        bubble->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        bubble->setPosition(size.width * 0.51f, size.height * 0.57f);
        addChild(bubble, kBubbleZ);
    }
}

eng::Action* LevelCandyShop::idleAction() {
    return eng::RepeatForever::create(eng::Animate::create(idleAnimation.get()));
}

// The idle loop never ends, so the callback starts it as an action of its own. mouthBusy is
// cleared only here, which keeps take() from restarting the mouth before the whole opening has
// played.
eng::Action* LevelCandyShop::openMouthAction() {
    return eng::Sequence::create(eng::Animate::create(openMouthAnimation.get()),
                                 eng::CallFunc::create([this] {
                                     GameContext::shared()->playSound("frog_eat", false);
                                     if (frog != nullptr) {
                                         frog->runAction(idleAction());
                                     }
                                     mouthBusy = false;
                                 }));
}

void LevelCandyShop::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    if (grid != nullptr) {
        grid->removeFromParent();
        grid = nullptr;
    }
    candyIds.clear();
    eng::TmxLayerInfo* layer = grids.nextLayer(*this);
    eng::Sprite* background = getBgSprite();
    // Every candy picture has the size of the first one.
    const eng::SpriteFrame* sample =
        candyFrames.empty() ? nullptr : candyFrames.begin()->second.get();
    if (layer == nullptr || background == nullptr || sample == nullptr) {
        eng::logWarning("LevelCandyShop: grid %i is not shown", grids.started());
        return;
    }
    const eng::Size cell = sample->getRect().size;
    eng::TmxMapInfo* map = getGridsTMXInfo();
    grid = gridForMap(*map, eng::Size(cell.width * kCellWidthSpacing, cell.height));
    if (grid == nullptr) {
        return;
    }
    const eng::Size& shelf = background->getContentSize();
    grid->setPosition(shelf.width * 0.5f, shelf.height * 0.38f);
    background->addChild(grid, kGridZ);
    placeCandies(*layer, *map);

    if (wantedCandy && wantedCandy->getParent() == bubble) {
        wantedCandy->removeFromParent();
    }
    nextCandy();
}

void LevelCandyShop::placeCandies(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map) {
    // With 7 columns half is 3: columns 0 to 2 lean right and 3 to 6 lean left, so an odd middle
    // column counts as the right side.
    const int half = map.getMapWidth() / 2;
    forEachCell(layer, map, [this, half](int i, int j, std::uint32_t tile) {
        if (!isKind(tile)) {
            return;
        }
        const int kind = static_cast<int>(tile);
        eng::Sprite* shadow = eng::Sprite::createWithSpriteFrame(shadowFrames[kind].get());
        eng::Sprite* candy = eng::Sprite::createWithSpriteFrame(candyFrames[kind].get());
        if (shadow == nullptr || candy == nullptr) {
            return;
        }
        // Upper rows lean towards the middle and shrink, as a shelf seen from the front.
        const float side = j < half ? -1.0f : 1.0f;
        const float row = static_cast<float>(i);
        // Moving the anchor shifts the picture the other way while the cell stays put. In row 2 of
        // the left half the anchor is 0.5 - 0.3 = 0.2, so the picture lies 0.3 of its width
        // further right, and its final scale is 1 - 0.16 = 0.84.
        shadow->setAnchorPoint(eng::Vec2(0.5f + side * row * kRowShift, 0.5f));
        grid->addNode(shadow, i, j, eng::Vec2(0.5f, 0.5f));
        // The shadow is the node in the grid and carries the kind. The candy is its child, so one
        // scale, one hit test and one removal serve both.
        shadow->setTag(kind);
        shadow->setScale(0.0f);
        shadow->runAction(popIn(1.0f - kRowShrink * row));
        const eng::Size& picture = shadow->getContentSize();
        candy->setPosition(picture.width * 0.5f, picture.height * 0.5f);
        shadow->addChild(candy);
        candyIds.push_back(kind);
    });
}

void LevelCandyShop::nextCandy() {
    if (candyIds.empty()) {
        // A shelf without candies asks for nothing and counts as cleared.
        eng::logWarning("LevelCandyShop: grid %i of \"%s\" holds no candy", grids.started(),
                        kGridsFile);
        shelfDone();
        return;
    }
    // A shelf of 1, 1, 1, 2 asks for kind 1 three times in four. Only the wanted kind can be
    // taken, so the entries of the other kinds still match the shelf. The list is not empty here,
    // which the modulo needs.
    const int kind = candyIds[static_cast<std::size_t>(lrand48()) % candyIds.size()];
    if (!wantedCandy) {
        wantedCandy = eng::Sprite::createWithSpriteFrame(candyFrames[kind].get());
    } else {
        wantedCandy->setSpriteFrame(candyFrames[kind].get());
    }
    if (!wantedCandy || bubble == nullptr) {
        return;
    }
    wantedCandy->setTag(kind);
    const eng::Size& size = bubble->getContentSize();
    const eng::Vec2 at(size.width * kWantedX, size.height * kWantedY);
    wantedCandy->setPosition(at);
    if (wantedCandy->getParent() != bubble) {
        bubble->addChild(wantedCandy.get(), 1);
    }
    wantedCandy->setScale(0.0f);
    wantedCandy->runAction(popIn(1.0f));

    // The previous wish's shadow is found by its tag and dropped, or shadows would pile up. The
    // new one goes in at order 0, behind the candy at 1.
    bubble->removeChildByTag(kBubbleShadowTag);
    if (eng::Sprite* shadow = eng::Sprite::createWithSpriteFrame(shadowFrames[kind].get())) {
        shadow->setTag(kBubbleShadowTag);
        shadow->setPosition(at);
        bubble->addChild(shadow, 0);
    }
}

// Claims every touch, hit or miss. The check comes first because wantedCandyAt() uses grid and
// wantedCandy without testing them.
bool LevelCandyShop::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    if (grid == nullptr || !wantedCandy) {
        return true;
    }
    if (eng::Node* candy = wantedCandyAt(touch->getLocation())) {
        take(candy);
    }
    return true;
}

// Child boxes are in the grid's own coordinates, so the point is brought there first. Candies of
// another kind are passed over, and where two wanted candies overlap the first in child order is
// taken.
eng::Node* LevelCandyShop::wantedCandyAt(const eng::Vec2& worldPoint) const {
    const eng::Vec2 inGrid = grid->convertToNodeSpace(worldPoint);
    for (const auto& child : grid->getChildren()) {
        if (child->getTag() == wantedCandy->getTag() && child->getParent() != nullptr &&
            child->getBoundingBox().containsPoint(inGrid)) {
            return child.get();
        }
    }
    return nullptr;
}

// Pops one candy and decides what follows. With 1, 1, 2 on the shelf and 1 wanted, the first touch
// leaves a 1 and the wish stays. The second erases both entries of 1 and asks for 2. Once the 2 is
// taken no child is left and the shelf is done.
void LevelCandyShop::take(eng::Node* touched) {
    const eng::RefPtr<eng::Node> candy(touched);
    GameContext* context = GameContext::shared();
    char sound[32];
    std::snprintf(sound, sizeof sound, "candy_shop_pop_%i", static_cast<int>(lrand48() % 3 + 1));
    context->playSound(sound, false);
    context->addProgressToMission(kCandyMissionType, 1, true);
    startLevel();
    playPop(candy.get());
    const eng::Vec2& position = candy->getPosition();
    grid->setLinkAt(nullptr, grid->rowAtPosition(position), grid->columnAtPosition(position));
    candy->removeFromParent();

    if (!mouthBusy && frog != nullptr) {
        mouthBusy = true;
        // If the idle loop kept running, both animations would set the frog's picture at once. A
        // candy taken while the mouth is busy still pops, but the opening does not start over.
        frog->stopAllActions();
        frog->runAction(openMouthAction());
    }
    const int kind = wantedCandy->getTag();
    if (shelfHolds(kind)) {
        return;
    }
    if (grid->getChildrenCount() > 0) {
        std::erase(candyIds, kind);
        nextCandy();
    } else {
        shelfDone();
    }
}

void LevelCandyShop::playPop(const eng::Node* candy) {
    eng::Sprite* pop = eng::Sprite::createWithSpriteFrame(
        popAnimation ? popAnimation->getFirstSpriteFrame() : nullptr);
    if (pop == nullptr) {
        return;
    }
    pop->setAnchorPoint(candy->getAnchorPoint());
    pop->setScale(candy->getScale());
    // The pop is a child of the level, not of the grid, so it can play on when this candy was the
    // last and the grid is removed at once. That is why the position goes through world space.
    pop->setPosition(convertToNodeSpace(grid->convertToWorldSpace(candy->getPosition())));
    addChild(pop, kPopZ);
    pop->runAction(
        eng::Sequence::create(eng::Animate::create(popAnimation.get()), eng::RemoveSelf::create()));
}

bool LevelCandyShop::shelfHolds(int kind) const {
    const auto& children = grid->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [kind](const auto& child) { return child->getTag() == kind; });
}

void LevelCandyShop::shelfDone() {
    // started() already counts this shelf, so the first one ticks box 0.
    checkGridsCounterBar(grids.started() - 1);
    if (!grids.allStarted()) {
        nextGrid();
        return;
    }
    if (bubble != nullptr) {
        bubble->setVisible(false);
    }
    // The empty shelf goes: no touch finds anything to do until the run screen comes.
    if (grid != nullptr) {
        grid->removeFromParent();
        grid = nullptr;
    }
    finishLevel(true, kFinishDelay);
}

}  // namespace Bolo
