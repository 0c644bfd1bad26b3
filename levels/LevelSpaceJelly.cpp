/*
 * Runs a level in which touched candies burst until each grid is empty. A map layer gives the
 * places; the candies put there are shuffled, cut down to the number for the grid's size class and
 * partly hidden, and each burst reveals one hidden candy in the colour of the one taken. The
 * candies list and the grid's children must stay in step: the list, hidden candies included,
 * decides when a grid is done, and the children supply the candies to reveal. Touches drive
 * everything after the first grid.
 */
#include "levels/LevelSpaceJelly.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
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
#include "levels/SlotGrids.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// Tints for the jelly effects, with colour n at entry n - 1.
constexpr eng::Color3B kJellyColours[LevelSpaceJelly::kColours] = {
    {246, 72, 0}, {9, 137, 204}, {255, 239, 0}, {3, 137, 0},   {135, 92, 190},
    {219, 0, 0},  {70, 73, 211}, {128, 179, 0}, {190, 60, 166}};
constexpr float kEffectFrameSeconds = 0.02f;
constexpr float kFrogFrameSeconds = 0.03f;
constexpr float kFrogBobSeconds = 1.5f;
// A share of the screen height: on a screen 1000 points high the frog rises and sinks by 20.
constexpr float kFrogBobHeight = 0.02f;
// The two waits make a cycle of 4.8 seconds with the sound 2.88 seconds into it.
constexpr float kRibbitWaitBefore = 2.88f;
constexpr float kRibbitWaitAfter = 1.92f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kRevealSeconds = 0.3f;
// Candies float up and down by a tenth of their height.
constexpr float kFloatHeight = 0.1f;

// Seconds of one half of a float loop: 1 <= I < 3, drawn once per loop.
float floatSeconds() {
    // The first draw gives 1 or 2 whole seconds and the second adds a fraction, so 1 with a draw
    // at half the range gives about 1.5 seconds.
    const double whole = static_cast<double>(lrand48() % 2) + 1.0;
    return static_cast<float>(whole + static_cast<double>(lrand48()) / 2147483647.0);
}

// Both halves share one duration and opposite distances, so each loop ends where it began and the
// candy does not drift away from its cell. A separate draw for each loop keeps the candies out of
// step with one another.
eng::Action* floatForever(float height) {
    const float seconds = floatSeconds();
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(seconds, eng::Vec2(0.0f, height)),
                              eng::MoveBy::create(seconds, eng::Vec2(0.0f, -height))));
}

// Rejects the empty tile 0 and ids above the last colour, so that a tile passing this check has an
// entry in candyFrames.
bool isColour(std::uint32_t tile) {
    return tile >= 1 && tile <= static_cast<std::uint32_t>(LevelSpaceJelly::kColours);
}

}  // namespace

// Returns an autoreleased candy, or null when allocation or initialisation fails. A caller that
// wants to keep it must take a reference or add it to a parent.
SpaceCandy* SpaceCandy::createWithSpriteFrame(eng::SpriteFrame* frame) {
    auto* candy = new (std::nothrow) SpaceCandy();
    if (candy == nullptr) {
        return nullptr;
    }
    if (!candy->initWithSpriteFrame(frame)) {
        delete candy;
        return nullptr;
    }
    candy->autorelease();
    return candy;
}

// Colours count from 1, so 3 gives the third table entry; a number outside the range gives white.
eng::Color3B LevelSpaceJelly::jellyColour(int colour) {
    return colour >= 1 && colour <= kColours ? kJellyColours[colour - 1] : eng::Color3B::WHITE;
}

LevelSpaceJelly* LevelSpaceJelly::create() {
    return eng::createObject<LevelSpaceJelly>();
}

LevelSpaceJelly::~LevelSpaceJelly() = default;

bool LevelSpaceJelly::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("space_level_bg.plist");
    return initWithBackgroundFileName("space_level_bg.png");
}

// The sheets must be loaded before buildFramesAndAnimations looks up their frames. The frog is
// added once and stays through all grids, while the first grid waits until the screen transition
// has ended.
void LevelSpaceJelly::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("space_level.plist");
    frames->addSpriteFramesWithFile("space_frog.plist");
    // With several touches enabled, one event can carry several fingers, each of which may burst a
    // candy.
    setMultiTouch(true);

    buildFramesAndAnimations();
    grids.load(*this, levelNumber, kGridsFile);
    addFrog();
    setOnEnterTransitionDidFinishCallback([this] {
        nextGrid();
        scheduleUpdate();
    });
}

void LevelSpaceJelly::buildFramesAndAnimations() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    candyFrames.clear();
    jellyColors.clear();
    for (int colour = 1; colour <= kColours; ++colour) {
        // The fixed text takes 21 characters, which leaves room for ten digits and the terminator.
        char name[32];
        std::snprintf(name, sizeof name, "space_level_candy%i.png", colour);
        candyFrames[colour] = frames->getSpriteFrameByName(name);
        jellyColors[colour] = kJellyColours[colour - 1];
    }
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    // The pattern pads frame numbers to four digits, so frame 1 is 0001. Burst and appearance each
    // have a back and a front animation, which playEffect shows as a pair.
    jellyOutBackAnimation = resources->animationWithPattern("space_level_jelley_out_bg_%.4i.png",
                                                            kEffectFrameSeconds, 1, -1);
    jellyOutFrontAnimation = resources->animationWithPattern(
        "space_level_jelley_out_front_%.4i.png", kEffectFrameSeconds, 1, -1);
    jellyInBackAnimation = resources->animationWithPattern("space_level_jelley_in_bg_%.4i.png",
                                                           kEffectFrameSeconds, 1, -1);
    jellyInFrontAnimation = resources->animationWithPattern("space_level_jelley_in_front_%.4i.png",
                                                            kEffectFrameSeconds, 1, -1);
}

// The bobbing, the frame animation and the sound run as three independent endless actions, so
// their different lengths never have to match. If the sprite cannot be made, the level goes on
// without it.
void LevelSpaceJelly::addFrog() {
    eng::Sprite* frog = eng::Sprite::create();
    if (frog == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    frog->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(frog, kFrogZ);
    const float bob = size.height * kFrogBobHeight;
    frog->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(kFrogBobSeconds, eng::Vec2(0.0f, bob)),
                              eng::MoveBy::create(kFrogBobSeconds, eng::Vec2(0.0f, -bob)))));
    eng::Animation* animation = LL::ResourceManager::shared()->animationWithPattern(
        "space_frog_%.4i.png", kFrogFrameSeconds, 1, -1);
    frog->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    frog->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kRibbitWaitBefore), eng::CallFunc::create(&playRandomRibbit),
        eng::DelayTime::create(kRibbitWaitAfter))));
}

void LevelSpaceJelly::update(float /*dt*/) {}

void LevelSpaceJelly::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    // The old grid and the candy list are dropped together before the new layer is known. If no
    // grid can be shown, the pointer stays null and the list empty, and touches then find nothing
    // to do.
    if (grid != nullptr) {
        grid->removeFromParent();
        grid = nullptr;
    }
    candies.clear();
    eng::TmxLayerInfo* layer = grids.nextLayer(*this);
    const auto first = candyFrames.find(1);
    if (layer == nullptr || first == candyFrames.end() || !first->second) {
        eng::logWarning("LevelSpaceJelly: grid %i is not shown", grids.started());
        return;
    }
    // The picture of colour 1 sets the cell size for the whole grid, whatever colours its tiles
    // name.
    const eng::Size cell = first->second->getRect().size;
    eng::TmxMapInfo* map = getGridsTMXInfo();
    grid = gridForMap(*map, cell * kCellSpacing);
    if (grid == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    grid->setPosition(size.width * 0.5f, size.height * 0.435f);
    addChild(grid, kGridZ);

    placeCandies(*layer, *map);
    const SpaceJellySizeClass sizeClass = spaceJellySizeClass(grids.currentGroup());
    // Candies are reduced before they are coloured, because colours go only to those left visible.
    keepAndHide(sizeClass.candies);
    int colour = sizeClass.firstColour;
    for (eng::Node* candy : grid->getChildren().snapshot()) {
        if (!candy->isVisible()) {
            continue;
        }
        // The visible candies get consecutive colours in place of those from the map: a first
        // colour of 2 and three visible candies give 2, 3 and 4. The size class must therefore
        // keep the last of them within kColours. The cast relies on placeCandies putting only
        // SpaceCandy nodes into the grid.
        static_cast<SpaceCandy*>(candy)->setSpriteFrame(candyFrames[colour].get());
        candy->setTag(colour);
        colour += 1;
        // The effect takes its tint from the tag, so the tag is set first.
        playEffect(candy, true);
    }
}

// Fills every coloured cell, even though keepAndHide removes some candies right afterwards; the
// surplus is what makes the places vary from one play to the next.
void LevelSpaceJelly::placeCandies(const eng::TmxLayerInfo& layer, const eng::TmxMapInfo& map) {
    const float height = candyFrames[1]->getRect().size.height;
    forEachCell(layer, map, [this, height](int i, int j, std::uint32_t tile) {
        if (!isColour(tile)) {
            return;
        }
        const int colour = static_cast<int>(tile);
        SpaceCandy* candy = SpaceCandy::createWithSpriteFrame(candyFrames[colour].get());
        if (candy == nullptr) {
            return;
        }
        candy->setTag(colour);
        grid->addNode(candy, i, j, eng::Vec2(0.5f, 0.5f));
        // The list holds its own reference beside the grid's, so a candy leaves play only when it
        // is taken out of both.
        candies.emplace_back(candy);
        candy->setScale(0.0f);
        candy->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
        // The float moves by offsets and the pop-in changes only the scale, so both can run at
        // once.
        candy->runAction(floatForever(height * kFloatHeight));
    });
}

// Keeps count candies chosen at random and hides all but kShownCandies of them. With 12 placed and
// a count of 8, shuffled positions 8 to 11 are removed, and the first 8 - kShownCandies of the
// rest are hidden.
void LevelSpaceJelly::keepAndHide(int count) {
    const std::size_t placed = grid->getChildrenCount();
    for (std::size_t p = 1; p < placed; ++p) {
        // Each position swaps with a random one from 0 up to and including itself, which gives
        // each order the same chance apart from the slight bias of the remainder.
        grid->swapChildren(p, static_cast<std::size_t>(lrand48()) % (p + 1));
    }
    const std::vector<eng::Node*> shuffled = grid->getChildren().snapshot();
    // A negative count is treated as 0 and removes everything; a count above the number placed
    // removes nothing.
    for (std::size_t p = static_cast<std::size_t>(std::max(count, 0)); p < shuffled.size(); ++p) {
        eng::Node* dropped = shuffled[p];
        // The grid's own reference keeps the candy alive here, so removeFromGrid can still read
        // its position.
        std::erase_if(candies, [dropped](const auto& candy) { return candy.get() == dropped; });
        removeFromGrid(dropped);
    }
    // The result is zero or less when no more than kShownCandies remain, and then nothing is
    // hidden. The earlier snapshot is still valid for these entries, because only its tail was
    // removed.
    const int hidden = static_cast<int>(grid->getChildrenCount()) - kShownCandies;
    for (int p = 0; p < hidden; ++p) {
        shuffled[static_cast<std::size_t>(p)]->setVisible(false);
    }
}

void LevelSpaceJelly::removeFromGrid(eng::Node* candy) {
    // Floating moves a candy by a fraction of its cell: its position still names the cell.
    const eng::Vec2 position = candy->getPosition();
    const int row = grid->rowAtPosition(position);
    const int column = grid->columnAtPosition(position);
    // The link is cleared only if it names this candy, so a neighbour's link is never lost.
    if (grid->nodeAt(row, column) == candy) {
        grid->setLinkAt(nullptr, row, column);
    }
    // This comes last because it may release the final reference; a caller that uses the candy
    // afterwards must hold its own.
    candy->removeFromParent();
}

// Tests the current bounding box in the parent's coordinates, so a floating candy is hit where it
// is drawn. Hidden candies are in the list too and are skipped.
SpaceCandy* LevelSpaceJelly::candyAt(const eng::Vec2& worldPoint) const {
    for (const auto& candy : candies) {
        eng::Node* parent = candy->getParent();
        if (candy->isVisible() && parent != nullptr &&
            candy->getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint))) {
            return candy.get();
        }
    }
    return nullptr;
}

void LevelSpaceJelly::onTouchesBegan(const std::vector<eng::Touch*>& touches,
                                     eng::Event* /*event*/) {
    for (const eng::Touch* touch : touches) {
        if (SpaceCandy* candy = candyAt(touch->getLocation())) {
            burst(candy);
        }
        // A grid that was shown without candies is passed on the next touch as well.
        if (grid != nullptr && candies.empty()) {
            gridDone();
        }
    }
}

// The order matters: the effect needs the candy still in the grid for its position, and the hidden
// candy is revealed only after the burst one has gone.
void LevelSpaceJelly::burst(SpaceCandy* touched) {
    // Both the list and the grid let go of the candy below, yet revealHiddenCandy still reads its
    // picture and tag, so a reference is held here until the end.
    const eng::RefPtr<SpaceCandy> candy(touched);
    startLevel();
    playEffect(candy.get(), false);
    GameContext* context = GameContext::shared();
    context->playSound("space_jelly_tap", false);
    context->addProgressToMission(kBurstMissionType, 1, true);
    std::erase_if(candies, [&candy](const auto& other) { return other == candy; });
    removeFromGrid(candy.get());
    revealHiddenCandy(candy.get());
}

// One reveal for each burst keeps the number on screen steady until the hidden candies run out;
// after that each burst leaves one fewer. The new candy takes the colour of the burst one, so the
// set of visible colours stays the same, but it appears in its own cell.
void LevelSpaceJelly::revealHiddenCandy(SpaceCandy* taken) {
    std::vector<SpaceCandy*> hidden;
    for (const auto& child : grid->getChildren()) {
        if (!child->isVisible()) {
            hidden.push_back(static_cast<SpaceCandy*>(child.get()));
        }
    }
    if (hidden.empty()) {
        return;
    }
    SpaceCandy* candy = hidden[static_cast<std::size_t>(lrand48()) % hidden.size()];
    candy->setSpriteFrame(taken->getSpriteFrame());
    candy->setTag(taken->getTag());
    // The scale starts again from 0 before the candy becomes visible, so it grows in instead of
    // flashing up at full size.
    candy->setScale(0.0f);
    candy->setVisible(true);
    candy->runAction(eng::ScaleTo::create(kRevealSeconds, 1.0f));
    candy->runAction(floatForever(candy->getContentSize().height * kFloatHeight));
    playEffect(candy, true);
}

// Adds the effect to the level and not to the grid, so it outlives a burst candy and is not
// counted among the grid's children by keepAndHide or revealHiddenCandy.
void LevelSpaceJelly::playEffect(const eng::Node* candy, bool appearing) {
    eng::Node* parent = candy->getParent();
    // The candy's position is relative to its grid, so it goes through world coordinates to reach
    // the level's own.
    const eng::Vec2 at =
        convertToNodeSpace(parent != nullptr ? parent->convertToWorldSpace(candy->getPosition())
                                             : candy->getPosition());
    eng::Animation* back = appearing ? jellyInBackAnimation.get() : jellyOutBackAnimation.get();
    eng::Animation* front = appearing ? jellyInFrontAnimation.get() : jellyOutFrontAnimation.get();
    const auto add = [this, &at](eng::Animation* animation, int z) -> eng::Sprite* {
        eng::Sprite* sprite = eng::Sprite::create();
        if (sprite == nullptr || animation == nullptr) {
            return nullptr;
        }
        sprite->setPosition(at);
        addChild(sprite, z);
        // Each effect sprite removes itself after one run of its animation, so nothing has to keep
        // track of it.
        sprite->runAction(
            eng::Sequence::create(eng::Animate::create(animation), eng::RemoveSelf::create()));
        return sprite;
    };
    if (eng::Sprite* sprite = add(back, kEffectBackZ)) {
        // Only the back sprite is tinted: tag 3 gives (255, 239, 0), and a tag without a colour
        // gives white.
        const auto tint = jellyColors.find(candy->getTag());
        sprite->setColor(tint != jellyColors.end() ? tint->second : eng::Color3B::WHITE);
    }
    add(front, kEffectFrontZ);
}

// Expects a grid that is not null, which onTouchesBegan checks. The box index counts from 0, so
// with two grids started box 1 is ticked. A following grid is shown at once, while the final win
// waits kFinishDelay seconds.
void LevelSpaceJelly::gridDone() {
    checkGridsCounterBar(grids.started() - 1);
    if (!grids.allStarted()) {
        nextGrid();
    } else {
        // The empty grid goes, so that a further finger of the same event finds nothing to do.
        grid->removeFromParent();
        grid = nullptr;
        finishLevel(true, kFinishDelay);
    }
}

}  // namespace Bolo
