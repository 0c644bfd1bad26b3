/*
 * Wraps the next scene in a fade for the director; the screen overload only unwraps its scene, and
 * null at either level leaves the running scene in place.
 */
#include "shell/SceneChange.h"

#include "engine/base/Director.h"
#include "engine/nodes/TransitionScene.h"
#include "shell/ll/ScreenLayer.h"

namespace Bolo {

void replaceSceneWithFade(LL::ScreenLayer* screen) {
    if (screen != nullptr) {
        replaceSceneWithFade(screen->scene());
    }
}

void replaceSceneWithFade(eng::Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (eng::TransitionFade* fade = eng::TransitionFade::create(kSceneFadeSeconds, scene)) {
        eng::Director::getInstance()->replaceScene(fade);
    }
}

}  // namespace Bolo
