#pragma once

#include "engine/nodes/Scene.h"

namespace eng {

// A scene that carries another one in over `duration` seconds. The director drives it: the
// outgoing scene gets exit-start at the start and exit at the end; the incoming one gets enter
// at the start and enter-transition-finished at the end.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    // Progress in [0, 1].
    float getProgress() const;

    // Director-side protocol.
    void advance(float dt);
    bool isFinished() const { return elapsed_ >= duration_; }
    virtual void drawTransition(Renderer& renderer, Scene* outScene);

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* inScene);
    using Scene::init;

private:
    RefPtr<Scene> inScene_;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
};

// Fades the old scene out to a colour (black by default), then the new one in, half and half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    bool initWithColor(float duration, Scene* scene, const Color3B& color);
    void drawTransition(Renderer& renderer, Scene* outScene) override;
    std::string describe() const override;

    TransitionFade() = default;

private:
    Color3B color_ = Color3B::BLACK;
};

}  // namespace eng
