/*
 * Runs the frame loop and moves scenes on and off the stage. Scene requests are only stored, as
 * either a plain scene or a transition, and mainLoop applies them after the updates and before
 * drawing. A transition keeps two scenes alive: the incoming one becomes the running scene at
 * once, while the outgoing one gets its exit and cleanup when the transition finishes.
 */
#include "engine/base/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionScene.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
Director* gDirector = nullptr;
}  // namespace

Director* Director::getInstance() {
    if (gDirector == nullptr) {
        gDirector = new Director();
    }
    return gDirector;
}

void Director::destroyInstance() {
    // The pointer is cleared only after the destructor is done, so exit callbacks that call
    // getInstance() get this director and do not build a second one.
    delete gDirector;
    gDirector = nullptr;
}

Director::Director()
    : scheduler_(RefPtr<Scheduler>::adopt(new Scheduler())),
      actionManager_(RefPtr<ActionManager>::adopt(new ActionManager())),
      eventDispatcher_(RefPtr<EventDispatcher>::adopt(new EventDispatcher())),
      renderer_(std::make_unique<NullRenderer>()) {}

Director::~Director() {
    // Leave the stage in the usual order so that every node unregisters itself.
    if (transition_ && outgoingScene_) {
        // This scene already got its exit-start call when the transition began, so only exit and
        // cleanup remain.
        outgoingScene_->onExit();
        outgoingScene_->cleanup();
    }
    if (runningScene_) {
        if (runningScene_->isRunning()) {
            runningScene_->onExitTransitionDidStart();
            runningScene_->onExit();
        }
        runningScene_->cleanup();
    }
    // Work queued for the main thread may hold nodes; it never runs now.
    scheduler_->discardFunctionsQueuedForMainThread();
    // Scenes are released and the pool drained while the services still exist, because nodes may
    // unregister from them as they go.
    runningScene_.reset();
    nextScene_.reset();
    outgoingScene_.reset();
    transition_.reset();
    pendingTransition_.reset();
    AutoreleasePool::shared().drain();
    view_.reset();
    // Nodes still alive elsewhere hold their own references to these.
    eventDispatcher_.reset();
    actionManager_.reset();
    scheduler_.reset();
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Null selects the null renderer, so renderer_ can be dereferenced without a check.
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ != nullptr ? view_->getDesignResolutionSize() : Size();
}

Size Director::getVisibleSize() const {
    return view_ != nullptr ? view_->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ != nullptr ? view_->getVisibleOrigin() : Vec2();
}

void Director::runWithScene(Scene* scene) {
    // With a scene running or waiting, this is an ordinary replacement and follows its rules,
    // including being ignored during a transition.
    if (runningScene_ || nextScene_ || pendingTransition_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (transition_) {
        logWarning("Director: scene change ignored, a transition is still running");
        return;
    }
    // The last request of a frame wins.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        // Setting one kind of request clears the other, so a later request replaces an earlier one
        // of either kind.
        pendingTransition_ = transition;
        nextScene_.reset();
    } else {
        nextScene_ = scene;
        pendingTransition_.reset();
    }
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) {
        animationInterval_ = seconds;
    }
}

void Director::end() {
    endRequested_ = true;
}

void Director::purgeCachedData() {
    // A hook must not add another hook, as growing the vector would invalidate this loop.
    for (const auto& hook : purgeHooks_) {
        hook();
    }
}

void Director::setNextSceneDirect(Scene* scene) {
    RefPtr<Scene> incoming(scene);
    // Holds the old scene through its exit callbacks and past the assignment below.
    // getRunningScene() answers the old scene during those callbacks and the new one from onEnter
    // on.
    RefPtr<Scene> old = runningScene_;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (pendingTransition_) {
        RefPtr<TransitionScene> transition = std::move(pendingTransition_);
        // Cleared before any scene callback runs, so a request made inside one is kept for a later
        // frame and not wiped here.
        pendingTransition_.reset();
        RefPtr<Scene> incoming(transition->getInScene());
        outgoingScene_ = runningScene_;
        if (outgoingScene_) {
            // The outgoing scene only hears that it is leaving; its onExit waits for
            // finishTransition, since it is still handed to the transition for drawing.
            outgoingScene_->onExitTransitionDidStart();
        }
        transition_ = transition;
        runningScene_ = incoming;
        incoming->onEnter();
        return;
    }
    if (nextScene_) {
        RefPtr<Scene> incoming = std::move(nextScene_);
        nextScene_.reset();
        setNextSceneDirect(incoming.get());
    }
}

void Director::finishTransition() {
    RefPtr<Scene> old = std::move(outgoingScene_);
    outgoingScene_.reset();
    RefPtr<TransitionScene> transition = std::move(transition_);
    // Cleared before the callbacks, so a replaceScene() made in them is accepted, and mainLoop
    // applies it in the same frame.
    transition_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    if (runningScene_) {
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::drawScene() {
    renderer_->beginFrame(getWinSize());
    if (transition_) {
        transition_->drawTransition(*renderer_, outgoingScene_.get());
    } else if (runningScene_) {
        runningScene_->visit(*renderer_, AffineTransform::identity());
    }
    renderer_->endFrame();
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        return;
    }
    // Runs outside the pause check, so queued functions still arrive while paused.
    scheduler_->runFunctionsQueuedForMainThread();
    if (!paused_) {
        totalTime_ += dt;
        scheduler_->update(dt);
        actionManager_->update(dt);
    }

    // Advanced before requests are applied, so a transition begun in this frame gets its first
    // advance in the next one. Pausing holds a running transition still, yet a direct scene change
    // is applied even while paused.
    if (transition_ && !paused_) {
        transition_->advance(dt);
        if (transition_->isFinished()) {
            finishTransition();
        }
    }
    if (!transition_) {
        applyPendingScene();
    }

    drawScene();

    // Drained last, so objects autoreleased during the frame stay alive through the updates and
    // drawing.
    AutoreleasePool::shared().drain();
    ++totalFrames_;
}

}  // namespace eng
