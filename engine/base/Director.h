#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Owns the frame loop and the engine's services.
//
// One frame, `mainLoop(dt)`, always in this order:
//   1. run the functions queued for the main thread;
//   2. unless paused: scheduler tick (per-frame updates, then keyed timers), then actions;
//   3. apply a requested scene change and advance a running transition;
//   4. visit the running scene (and the transition) through the renderer;
//   5. drain the autorelease pool.
// Input is dispatched between frames, as a platform does. While the animation is stopped,
// `mainLoop` does nothing at all.
//
// Scene changes take effect on the next frame. A direct replacement calls exit-start and exit on
// the old scene, then enter and enter-transition-finished on the new one. During a fade the
// incoming scene is the running scene, input is blocked, and further replacement requests are
// ignored until the fade ends.
class Director {
public:
    static Director* getInstance();
    // Ends the running scene and frees the director and its services. The next
    // `getInstance()` builds a fresh one (tests do this between cases).
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    Renderer& getRenderer() const { return *renderer_; }
    // Replaces the renderer; the null renderer is the default.
    void setRenderer(std::unique_ptr<Renderer> renderer);

    // The view is retained by the director.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The design resolution (the frame size when no view is installed).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void runWithScene(Scene* scene);
    // A `TransitionScene` (such as `TransitionFade`) runs its transition; any other scene
    // replaces the running one directly.
    void replaceScene(Scene* scene);
    // During a transition, the incoming scene.
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const { return transition_ != nullptr; }
    // True while input must not reach the scene (during a transition).
    bool isInputBlocked() const { return isInTransition(); }

    // Freezes the scheduler and actions; input and the main-thread queue still run.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // No frames at all while stopped.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // Asks the platform to end the application after this frame.
    void end();
    bool isEndRequested() const { return endRequested_; }

    // Runs every registered purge hook (texture and sprite-frame caches register theirs).
    void purgeCachedData();
    void addPurgeHook(std::function<void()> hook) { purgeHooks_.push_back(std::move(hook)); }

    void mainLoop(float dt);
    // What a frame draws (its step 4) again, with nothing stepped: for a screen that skipped
    // drawing the last frame and is asked for a picture of it.
    void drawScene();
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Simulated seconds that have passed in unpaused frames.
    double getTotalTime() const { return totalTime_; }

private:
    Director();
    ~Director();

    void applyPendingScene();
    void finishTransition();
    void setNextSceneDirect(Scene* scene);

    // Released by the destructor, the view first; nodes still alive hold their own references.
    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<GLView> view_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    // The scene that leaves during a transition.
    RefPtr<Scene> outgoingScene_;
    RefPtr<TransitionScene> transition_;
    RefPtr<TransitionScene> pendingTransition_;

    bool paused_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    bool endRequested_ = false;
    double animationInterval_ = 1.0 / 60.0;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
    std::vector<std::function<void()>> purgeHooks_;
};

}  // namespace eng
