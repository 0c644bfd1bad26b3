#pragma once

#include <map>

#include "engine/base/Ref.h"

namespace eng {
class Animation;
class Sprite;
}  // namespace eng

namespace LL {
class GridNode;
}  // namespace LL

namespace Bolo {

class LevelScreen;

// The eight frog colours of the grid levels, by the tile id that stands for them.
struct FrogColour {
    int id;
    const char* pattern;
};
inline constexpr FrogColour kFrogColours[] = {
    {1, "color_purple%.4i.png"},    {2, "color_pink%.4i.png"},  {3, "color_yellow%.4i.png"},
    {4, "color_orange%.4i.png"},    {5, "color_green%.4i.png"}, {6, "color_blue%.4i.png"},
    {7, "color_turquoise%.4i.png"}, {8, "color_red%.4i.png"},
};
inline constexpr int kFirstFrogColour = 1;
inline constexpr int kLastFrogColour = 8;
// A frog's idle loop carries this tag.
inline constexpr int kFrogIdleActionTag = 100;

// Colour id -> its animation, frames from 1 until one is missing ("frogs_colors.plist").
std::map<int, eng::RefPtr<eng::Animation>> makeFrogAnimations(float frameSeconds);

// The frog's endless idle loop: a wait, a croak, the colour animation once. The first frog of
// a level (`firstFrogAnimated` still false) keeps still for 5 to 10 s, every later one for 1 to
// 10 s; the call sets the flag.
void runFrogIdleLoop(eng::Animation* animation, eng::Sprite* sprite, bool& firstFrogAnimated);

// Removes `previous` (if any) and puts an empty grid of the level's tile-map size on the level,
// its cells `spacing` times a frog picture (every colour's first frame has one size), centred
// across the level at `heightShare` of its height, at z `z`. Null when the level has no map or
// there is no frog picture.
LL::GridNode* replaceFrogGrid(LevelScreen& level, LL::GridNode* previous,
                              const std::map<int, eng::RefPtr<eng::Animation>>& animations,
                              float spacing, float heightShare, int z);

}  // namespace Bolo
