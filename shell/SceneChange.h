#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace LL {
class ScreenLayer;
}  // namespace LL

namespace Bolo {

// Screens change through a fade of this length.
inline constexpr float kSceneFadeSeconds = 0.4f;

// Replaces the running scene with the screen's scene through the fade. A null screen (one
// whose init failed) changes nothing.
void replaceSceneWithFade(LL::ScreenLayer* screen);
void replaceSceneWithFade(eng::Scene* scene);

}  // namespace Bolo
