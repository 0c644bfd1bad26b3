#pragma once

namespace eng {
class Action;
class Animation;
}  // namespace eng

namespace Bolo {

// A frog's endless idle loop: it keeps still, croaks and plays its animation once. The
// level's first frog keeps still for 5 to 10 s, every later one for 1 to 10 s;
// `firstFrogAnimated` tells them apart and is set.
eng::Action* frogIdleLoop(eng::Animation* animation, bool& firstFrogAnimated);

}  // namespace Bolo
