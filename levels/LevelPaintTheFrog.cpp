/*
 * Runs a series of frog grids in which touches repaint frogs until one colour is left.
 * `nextGrid()` turns the tiles of a map layer into frogs, and a frog's tag holds its colour, which
 * the painting and the check for a finished grid read. `onTouchesBegan()` handles the fingers of
 * one event together, then checks the grid once. `gridDone()` shuts out touches and schedules
 * `nextGrid()`, which opens them again. The grid's children must be frogs alone, since colours and
 * counts are taken from them.
 */
#include "levels/LevelPaintTheFrog.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/FadeOut.h"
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
#include "levels/ColourFrogs.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kFrogFrameSeconds = 0.03f;
constexpr float kPopInSeconds = 0.3f;
constexpr float kSplashGrowSeconds = 0.2f;
constexpr float kSplashFadeSeconds = 0.1f;

// `id` is the same number as the tile in the map, the key of `frogAnimations` and a frog's tag.
struct SplashColour {
    int id;
    eng::Color3B colour;
};
constexpr SplashColour kSplashColours[] = {
    {1, {157, 72, 221}}, {2, {255, 131, 233}}, {3, {255, 232, 69}}, {4, {255, 140, 46}},
    {5, {188, 215, 61}}, {6, {0, 145, 211}},   {7, {0, 159, 158}},  {8, {243, 0, 22}},
};

}  // namespace

LevelPaintTheFrog* LevelPaintTheFrog::create() {
    return eng::createObject<LevelPaintTheFrog>();
}

LevelPaintTheFrog::~LevelPaintTheFrog() = default;

bool LevelPaintTheFrog::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("paint_the_frogs_level_bg.plist");
    return initWithBackgroundFileName("paint_the_frogs_level_bg.png");
}

void LevelPaintTheFrog::load(int levelNumber) {
    LevelScreen::load(levelNumber);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("frogs_colors.plist");
    frames->addSpriteFramesWithFile("paint_the_frogs_splash.plist");
    setMultiTouch(true);
    frogAnimations = makeFrogAnimations(kFrogFrameSeconds);
    splashColors.clear();
    for (const SplashColour& splash : kSplashColours) {
        splashColors[splash.id] = splash.colour;
    }
    splashFrame = frames->getSpriteFrameByName("paint_the_frogs_splash.png");
    grids.load(*this, levelNumber, kGridsFile);
    setOnEnterTransitionDidFinishCallback([this] { nextGrid(); });
}

eng::Color3B LevelPaintTheFrog::splashColorOf(int colour) const {
    const auto found = splashColors.find(colour);
    return found == splashColors.end() ? eng::Color3B::WHITE : found->second;
}

void LevelPaintTheFrog::nextGrid() {
    GameContext::shared()->playSound("new_grid", false);
    eng::TmxLayerInfo* layer = grids.nextLayer(*this);
    if (layer == nullptr) {
        return;
    }
    grid = replaceFrogGrid(*this, grid, frogAnimations, kCellSpacing, 0.45f, kGridZ);
    // Touches open again only after the old grid has been replaced; if no new one could be made,
    // `grid` is null and `onTouchesBegan()` turns touches away.
    gridFinished = false;
    if (grid == nullptr) {
        return;
    }
    const int rows = grid->getRows();
    const int columns = grid->getColumns();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const auto animation =
                frogAnimations.find(static_cast<int>(tileAt(*layer, rows, columns, i, j)));
            // A tile number that has no animation leaves its cell free.
            if (animation == frogAnimations.end() || !animation->second) {
                continue;
            }
            eng::Sprite* frog =
                eng::Sprite::createWithSpriteFrame(animation->second->getFirstSpriteFrame());
            if (frog == nullptr) {
                continue;
            }
            frog->setTag(animation->first);
            grid->addNode(frog, i, j, eng::Vec2(0.5f, 0.5f));
            frog->setScale(0.0f);
            frog->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
            applyAnimationToFrog(animation->second.get(), frog);
        }
    }
}

void LevelPaintTheFrog::applyAnimationToFrog(eng::Animation* animation, eng::Sprite* sprite) {
    runFrogIdleLoop(animation, sprite, firstFrogAnimated);
}

// Comparing with the first entry is enough, as the search stops at two: tags 3, 3, 6, 8 give 3 and
// 6. A grid of one colour gives one entry, an empty grid none.
std::vector<int> LevelPaintTheFrog::coloursInPlay() const {
    std::vector<int> colours;
    for (const auto& child : grid->getChildren()) {
        if (colours.size() == 2) {
            break;
        }
        if (colours.empty() || colours.front() != child->getTag()) {
            colours.push_back(child->getTag());
        }
    }
    return colours;
}

// Bounding boxes are in the grid's space, so the point is converted first. Where boxes overlap,
// the earlier child wins.
eng::Sprite* LevelPaintTheFrog::frogAt(const eng::Vec2& worldPoint) const {
    const eng::Vec2 inGrid = grid->convertToNodeSpace(worldPoint);
    for (const auto& child : grid->getChildren()) {
        if (child->getBoundingBox().containsPoint(inGrid)) {
            return dynamic_cast<eng::Sprite*>(child.get());
        }
    }
    return nullptr;
}

void LevelPaintTheFrog::onTouchesBegan(const std::vector<eng::Touch*>& touches,
                                       eng::Event* /*event*/) {
    if (grid == nullptr || gridFinished) {
        return;
    }
    // Read once for all fingers. With frogs 3 and 6 both touched in one event, the first turns to
    // 6 and the second still turns to 3; reading again in between would find 6 alone and leave the
    // second unpainted.
    const std::vector<int> colours = coloursInPlay();
    for (const eng::Touch* touch : touches) {
        eng::Sprite* frog = frogAt(touch->getLocation());
        if (frog == nullptr) {
            continue;
        }
        char sound[32];
        std::snprintf(sound, sizeof sound, "paint_the_frog_splat_%i",
                      static_cast<int>(lrand48() % 2 + 1));
        GameContext::shared()->playSound(sound, false);
        // Takes the first colour that differs from the frog's, so a frog of a third colour gets
        // the front one. With one colour in play nothing is painted.
        for (int colour : colours) {
            if (colour != frog->getTag()) {
                startLevel();
                splashOn(*frog, colour);
                paint(*frog, colour);
                break;
            }
        }
    }
    if (isOneColour()) {
        gridDone();
    }
}

// The splash is added to the level and not to the grid, whose children are counted and compared as
// frogs; hence the detour through world space for its position.
void LevelPaintTheFrog::splashOn(const eng::Sprite& frog, int colour) {
    eng::Sprite* splash = eng::Sprite::createWithSpriteFrame(splashFrame.get());
    if (splash == nullptr) {
        return;
    }
    splash->setPosition(convertToNodeSpace(grid->convertToWorldSpace(frog.getPosition())));
    splash->setColor(splashColorOf(colour));
    splash->setRotation(static_cast<float>(lrand48() % 360));
    splash->setScale(0.0f);
    addChild(splash, kSplashZ);
    splash->runAction(eng::Sequence::create(eng::ScaleTo::create(kSplashGrowSeconds, 1.0f),
                                            eng::FadeOut::create(kSplashFadeSeconds),
                                            eng::RemoveSelf::create()));
}

void LevelPaintTheFrog::paint(eng::Sprite& frog, int colour) {
    // The old loop would otherwise go on beside the new one and bring back frames of the old
    // colour.
    frog.stopActionByTag(kFrogIdleActionTag);
    // Set before the animation is looked up, so the frog counts as repainted even if its picture
    // cannot change.
    frog.setTag(colour);
    const auto animation = frogAnimations.find(colour);
    if (animation == frogAnimations.end() || !animation->second) {
        return;
    }
    frog.setSpriteFrame(animation->second->getFirstSpriteFrame());
    applyAnimationToFrog(animation->second.get(), &frog);
}

bool LevelPaintTheFrog::isOneColour() const {
    const auto& frogs = grid->getChildren();
    for (const auto& frog : frogs) {
        if (frog->getTag() != frogs.front()->getTag()) {
            return false;
        }
    }
    // An empty grid is of one colour too: any touch moves on rather than waiting for ever.
    return true;
}

void LevelPaintTheFrog::gridDone() {
    gridFinished = true;
    GameContext::shared()->addProgressToMission(kPaintMissionType,
                                                static_cast<int>(grid->getChildrenCount()), true);
    // `started()` - 1 is the index of the grid on screen, 0 for the first. The class name is
    // needed because the member `gridFinished` hides the inherited method.
    LevelScreen::gridFinished(grids.started() - 1, grids.count(), kFinishDelay, [this] {
        scheduleOnce([this](float) { nextGrid(); }, kNextGridDelay, kNextGridKey);
    });
}

}  // namespace Bolo
