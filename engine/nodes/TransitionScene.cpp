/*
 * Keeps the time of a scene change and draws its current state. advance adds time, getProgress
 * turns it into a fraction of the duration, and drawTransition draws from that: the base class
 * shows the incoming scene throughout, while the fade covers first the old scene and then the new
 * one with a colour.
 */
#include "engine/nodes/TransitionScene.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr || !Scene::init()) {
        return false;
    }
    inScene_ = inScene;
    // A negative duration becomes zero, which makes isFinished true from the start.
    duration_ = std::max(0.0f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    if (duration_ <= 0.0f) {
        return 1.0f;
    }
    return std::min(1.0f, elapsed_ / duration_);
}

void TransitionScene::advance(float dt) {
    elapsed_ += dt;
    // The same slack as timers: 24 frames of 1/60 s finish a 0.4 s transition.
    if (duration_ - elapsed_ < 1e-5f) {
        // Landing exactly on the duration lets the plain comparison in isFinished succeed despite
        // float rounding, and it also trims any overshoot.
        elapsed_ = duration_;
    }
}

void TransitionScene::drawTransition(Renderer& renderer, Scene* /*outScene*/) {
    inScene_->visit(renderer, AffineTransform::identity());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createObjectWith(&TransitionFade::initWithColor, duration, scene, color);
}

bool TransitionFade::initWithColor(float duration, Scene* scene, const Color3B& color) {
    color_ = color;
    return initWithDuration(duration, scene);
}

void TransitionFade::drawTransition(Renderer& renderer, Scene* outScene) {
    const float progress = getProgress();
    // First half: the old scene darkens; second half: the new one appears.
    Scene* shown = progress < 0.5f ? outScene : getInScene();
    // The cover peaks where the scenes swap, which hides the change: progress 0.25 gives 0.5
    // (alpha 127), 0.5 gives 1 (alpha 255) and 0.75 gives 0.5 again.
    const float cover = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
    if (shown != nullptr) {
        shown->visit(renderer, AffineTransform::identity());
    }
    renderer.fillScreen(Color4B(color_, static_cast<std::uint8_t>(cover * 255.0f)));
}

std::string TransitionFade::describe() const {
    return Scene::describe();
}

}  // namespace eng
