/*
 * Plays grids of frogs that burst in pairs, when two points touched together fall on two different
 * frogs of one colour. load() turns multi-touch on, and nextGrid() first runs when the enter
 * transition has finished. onTouchesBegan() gathers the points, finds the frogs with frogAt() and
 * hands a matching pair to popSelectedFrogs(). When the pair has shrunk away gridDone() brings the
 * next grid or the win. frogsLeft and the links in the grid's cells change at the touch, ahead of
 * the nodes themselves, which leave only after shrinking.
 */
#include "levels/LevelDoubleVindlet.h"

#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/Touch.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kFrogFrameSeconds = 0.03f;
constexpr float kBurstFrameSeconds = 0.04f;
constexpr float kFrogPopInSeconds = 0.2f;
constexpr float kFrogShrinkSeconds = 0.1f;

// Where the kangaroo may stand, as fractions of the background, and whether it faces left.
struct KangarooPlace {
    float x;
    float y;
    bool mirrored;
};
// placeKangaroo() draws an index from 0 to 3, so adding or removing a place needs the same change
// there.
constexpr KangarooPlace kKangarooPlaces[] = {
    {0.05f, 0.68f, true}, {0.05f, 0.55f, true}, {0.95f, 0.53f, false}, {0.96f, 0.60f, false}};

}  // namespace

LevelDoubleVindlet* LevelDoubleVindlet::create() {
    return eng::createObject<LevelDoubleVindlet>();
}

LevelDoubleVindlet::~LevelDoubleVindlet() = default;

bool LevelDoubleVindlet::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("double_tap_level_bg.plist");
    return initWithBackgroundFileName("double_tap_level_bg.png");
}

// The sheets come before buildAnimations(), which looks pictures up by name. The animations come
// before nextGrid(), which makes a frog only for a tile it finds in frogAnimations.
void LevelDoubleVindlet::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("frogs_colors.plist");
    frames->addSpriteFramesWithFile("universal_pop.plist");
    frames->addSpriteFramesWithFile("double_tap_level.plist");
    setMultiTouch(true);

    buildAnimations();
    grids.load(*this, levelNumber, kGridsFile);
    placeKangaroo();
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

void LevelDoubleVindlet::buildAnimations() {
    frogAnimations = makeFrogAnimations(kFrogFrameSeconds);
    burstAnimation = LL::ResourceManager::shared()->animationWithPattern(
        "double_tap_level_bursting_effect%.4i.png", kBurstFrameSeconds, 1, -1);
}

void LevelDoubleVindlet::placeKangaroo() {
    const KangarooPlace& place = kKangarooPlaces[lrand48() % 4];
    eng::Sprite* background = getBgSprite();
    eng::Sprite* kangaroo = eng::Sprite::createWithSpriteFrameName("double_tap_kangaroo_0001.png");
    if (background == nullptr || kangaroo == nullptr) {
        return;
    }
    const eng::Size& size = background->getContentSize();
    kangaroo->setPosition(size.width * place.x, size.height * place.y);
    kangaroo->setFlippedX(place.mirrored);
    background->addChild(kangaroo);
}

void LevelDoubleVindlet::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    eng::TmxLayerInfo* layer = grids.nextLayer(*this);
    if (layer == nullptr) {
        return;
    }
    grid = replaceFrogGrid(*this, grid, frogAnimations, kCellSpacing, 0.45f, kGridZ);
    if (grid == nullptr) {
        return;
    }
    const int rows = grid->getRows();
    const int columns = grid->getColumns();

    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto animation =
                frogAnimations.find(static_cast<int>(tileAt(*layer, rows, columns, i, j)));
            if (animation == frogAnimations.end()) {
                continue;
            }
            eng::Node* frog = createFrog(animation->first, animation->second.get());
            if (frog == nullptr) {
                continue;
            }
            grid->addNode(frog, i, j, eng::Vec2(0.5f, 0.5f));
            frog->setScale(0.0f);
            frog->runAction(
                eng::EaseBackOut::create(eng::ScaleTo::create(kFrogPopInSeconds, 1.0f)));
            // createFrog() adds the sprite as the frog's first child, and both front() and the
            // cast count on that.
            applyAnimationToFrog(animation->second.get(),
                                 static_cast<eng::Sprite*>(frog->getChildren().front()));
        }
    }
    // Taken after the loop, so skipped cells are not counted. popSelectedFrogs() takes one off for
    // each frog.
    frogsLeft = static_cast<int>(grid->getChildrenCount());
}

// The frog is a plain node with the colour as its tag and the sprite in its middle. Its box is
// larger than the picture, which widens the area frogAt() accepts: a picture 80 wide gives a box
// 160 wide with the sprite at x = 80.
eng::Node* LevelDoubleVindlet::createFrog(int colour, eng::Animation* animation) {
    eng::SpriteFrame* first = animation != nullptr ? animation->getFirstSpriteFrame() : nullptr;
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(first);
    eng::Node* frog = eng::Node::create();
    if (sprite == nullptr || frog == nullptr) {
        return nullptr;
    }
    const eng::Size& picture = sprite->getContentSize();
    frog->setTag(colour);
    frog->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    frog->setContentSize(picture * kFrogBoxScale);
    sprite->setPosition(picture.width * kFrogBoxScale * 0.5f,
                        picture.height * kFrogBoxScale * 0.5f);
    frog->addChild(sprite);
    return frog;
}

void LevelDoubleVindlet::applyAnimationToFrog(eng::Animation* animation, eng::Sprite* sprite) {
    runFrogIdleLoop(animation, sprite, firstFrogAnimated);
}

// The two points may come from one event or from two. The first stays in touchPoints until a
// second arrives or a finger is lifted, and further fingers of the same event are ignored. Frogs
// tagged 3 and 3 burst, 3 and 5 do not; either way the points are dropped, so a new try needs new
// touches.
void LevelDoubleVindlet::onTouchesBegan(const std::vector<eng::Touch*>& touches,
                                        eng::Event* /*event*/) {
    if (grid == nullptr) {
        return;
    }
    for (const eng::Touch* touch : touches) {
        if (touchPoints.size() < 2) {
            touchPoints.push_back(touch->getLocation());
        }
    }
    // A single finger waits for the second one.
    if (touchPoints.size() != 2) {
        return;
    }
    selectedFrogs.clear();
    for (const eng::Vec2& point : touchPoints) {
        eng::Node* frog = frogAt(point);
        if (frog == nullptr) {
            continue;
        }
        // Two fingers on one frog must count once, or the frog would pass as a pair with itself.
        bool known = false;
        for (const auto& selected : selectedFrogs) {
            known = known || selected.get() == frog;
        }
        if (!known) {
            selectedFrogs.emplace_back(frog);
        }
    }
    bool sameColour = selectedFrogs.size() >= 2;
    for (const auto& frog : selectedFrogs) {
        sameColour = sameColour && frog->getTag() == selectedFrogs.front()->getTag();
    }
    if (sameColour) {
        popSelectedFrogs();
    }
    touchPoints.clear();
}

// Any lifted finger clears the waiting point, so two taps one after the other do not make a pair.
void LevelDoubleVindlet::onTouchesEnded(const std::vector<eng::Touch*>& /*touches*/,
                                        eng::Event* /*event*/) {
    touchPoints.clear();
}

void LevelDoubleVindlet::onTouchesCancelled(const std::vector<eng::Touch*>& /*touches*/,
                                            eng::Event* /*event*/) {
    touchPoints.clear();
}

// With pictures 100 wide the cells are 110 apart and a box reaches 100 to each side, so a point 40
// from one centre and 70 from the next lies in both boxes, and the frog at 40 wins. At equal
// distances the later child wins. Boxes are tested in grid coordinates, distances in world ones.
eng::Node* LevelDoubleVindlet::frogAt(const eng::Vec2& worldPoint) const {
    const eng::Size& size = getContentSize();
    float best = eng::Vec2(size.width, size.height).length();
    eng::Node* candidate = nullptr;
    // Frog boxes are larger than their cells: where they overlap the nearest centre wins.
    const eng::Vec2 inGrid = grid->convertToNodeSpace(worldPoint);
    for (const auto& child : grid->getChildren()) {
        eng::Node* frog = child.get();
        if (!isOnGrid(frog) || !frog->getBoundingBox().containsPoint(inGrid)) {
            continue;
        }
        const float distance = worldPoint.distance(grid->convertToWorldSpace(frog->getPosition()));
        if (distance <= best) {
            candidate = frog;
            best = distance;
        }
    }
    return candidate;
}

// Without this test a shrinking frog could be chosen again and taken off frogsLeft twice.
bool LevelDoubleVindlet::isOnGrid(const eng::Node* frog) const {
    // A bursting frog is unlinked from its cell at once, though it shrinks for a moment more.
    const eng::Vec2& position = frog->getPosition();
    return grid->nodeAt(grid->rowAtPosition(position), grid->columnAtPosition(position)) == frog;
}

void LevelDoubleVindlet::popSelectedFrogs() {
    GameContext* context = GameContext::shared();
    context->playSound("universal_pop", false);
    context->addProgressToMission(kPairMissionType, kPairMissionAmount, true);
    const std::vector<eng::RefPtr<eng::Node>> frogs = selectedFrogs;
    for (std::size_t k = 0; k < frogs.size(); ++k) {
        eng::Node* frog = frogs[k].get();
        const eng::Vec2 position = grid->convertToWorldSpace(frog->getPosition());
        eng::Sprite* burst = eng::Sprite::createWithSpriteFrame(
            burstAnimation ? burstAnimation->getFirstSpriteFrame() : nullptr);
        startLevel();
        if (burst != nullptr) {
            // The burst belongs to the level, so it does not shrink or leave with the frog.
            burst->setPosition(convertToNodeSpace(position));
            addChild(burst, kBurstZ);
            burst->runAction(eng::Sequence::create(eng::Animate::create(burstAnimation.get()),
                                                   eng::RemoveSelf::create()));
        }
        frogsLeft -= 1;
        grid->setLinkAt(nullptr, grid->rowAtPosition(frog->getPosition()),
                        grid->columnAtPosition(frog->getPosition()));
        const bool last = k + 1 == frogs.size();
        // Both frogs shrink for the same time, and only the second one's callback calls
        // gridDone(), so a pair asks once.
        frog->runAction(eng::Sequence::create(eng::ScaleTo::create(kFrogShrinkSeconds, 0.0f),
                                              eng::CallFunc::create([this, frog, last] {
                                                  // The frog is removed from inside its own action.
                                                  // Without this reference the removal could free it
                                                  // while that action still runs.
                                                  eng::RefPtr<eng::Node> keep(frog);
                                                  frog->removeFromParent();
                                                  if (last) {
                                                      gridDone();
                                                  }
                                              })));
    }
}

// A pair that leaves other frogs behind stops at the first check. started() already counts the
// current grid, so emptying the first one ticks box 0.
void LevelDoubleVindlet::gridDone() {
    if (frogsLeft > 0) {
        return;
    }
    checkGridsCounterBar(grids.started() - 1);
    if (!grids.allStarted()) {
        nextGrid();
    } else {
        finishLevel(true, kFinishDelay);
    }
}

}  // namespace Bolo
