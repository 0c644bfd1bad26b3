/*
 * Gives the grid levels their frogs: makeFrogAnimations loads one animation per colour,
 * runFrogIdleLoop sets a sprite croaking and moving with one of them, and replaceFrogGrid uses the
 * same map to size the grid. The caller owns the map and the first-frog flag and passes them in.
 */
#include "levels/ColourFrogs.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/media/Animation.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/nodes/Sprite.h"
#include "levels/LevelScreen.h"
#include "levels/SlotGrids.h"
#include "shell/ll/GridNode.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

std::map<int, eng::RefPtr<eng::Animation>> makeFrogAnimations(float frameSeconds) {
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    std::map<int, eng::RefPtr<eng::Animation>> animations;
    for (const FrogColour& colour : kFrogColours) {
        animations[colour.id] =
            resources->animationWithPattern(colour.pattern, frameSeconds, 1, -1);
    }
    return animations;
}

void runFrogIdleLoop(eng::Animation* animation, eng::Sprite* sprite, bool& firstFrogAnimated) {
    // Returns before the flag is touched, so a frog without an animation does not use up the first
    // frog's longer wait.
    if (animation == nullptr || sprite == nullptr) {
        return;
    }
    // The remainder gives whole seconds, 0 to 8 plus 1 for later frogs or 0 to 4 plus 5 for the
    // first; the next line adds a fraction of up to one second. The wait is drawn once per frog,
    // so each round of its loop repeats it.
    double delay = firstFrogAnimated ? static_cast<double>(lrand48() % 9) + 1.0
                                     : static_cast<double>(lrand48() % 5) + 5.0;
    delay += static_cast<double>(lrand48()) / 2147483647.0;
    firstFrogAnimated = true;

    eng::Action* idle = eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(delay)), eng::CallFunc::create([] {
            // Runs anew in each round, so the croak, 1 to 4, varies although the wait does not.
            char name[32];
            std::snprintf(name, sizeof name, "universal_ribbit_%i",
                          static_cast<int>(lrand48() % 4 + 1));
            GameContext::shared()->playSound(name, false);
        }),
        eng::Animate::create(animation)));
    idle->setTag(kFrogIdleActionTag);
    sprite->runAction(idle);
}

LL::GridNode* replaceFrogGrid(LevelScreen& level, LL::GridNode* previous,
                              const std::map<int, eng::RefPtr<eng::Animation>>& animations,
                              float spacing, float heightShare, int z) {
    // The map is ordered by id, so the sample is the lowest colour.
    const eng::Animation* sample = animations.empty() ? nullptr : animations.begin()->second.get();
    const eng::SpriteFrame* frame = sample != nullptr ? sample->getFirstSpriteFrame() : nullptr;
    const eng::TmxMapInfo* map = level.getGridsTMXInfo();
    if (frame == nullptr || map == nullptr) {
        // The old grid goes even when no new one can be made, so the caller must drop its pointer
        // and keep the returned one.
        if (previous != nullptr) {
            previous->removeFromParent();
        }
        return nullptr;
    }
    const eng::Size cell = frame->getOriginalSize();
    const int rows = map->getMapHeight();
    const int columns = map->getMapWidth();
    const eng::Size& size = level.getContentSize();
    // Cells of 100 by 80 at spacing 1.1, with 5 columns and 4 rows, give a grid of 550 by 352.
    return replaceGrid(level, previous, rows, columns,
                       eng::Size(cell.width * spacing * static_cast<float>(columns),
                                 cell.height * spacing * static_cast<float>(rows)),
                       eng::Vec2(size.width * 0.5f, size.height * heightShare), z);
}

}  // namespace Bolo
