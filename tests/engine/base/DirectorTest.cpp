/*
 * Drives the Director frame by frame and checks in what order it runs queued work, timers, actions
 * and scene changes, and when it lets go of what it holds. The fixture gives each test a director
 * with a 1136 x 640 view, and frames() calls mainLoop with a fixed step. Scenes from loggedScene
 * append their callbacks to a shared log, stamped with the frame number, so one comparison checks
 * both order and timing. A requested scene becomes current only within a later mainLoop call,
 * which is why tests run one frame before they start measuring.
 */
#include "engine/actions/CallFunc.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TransitionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Director;
using eng::Scene;

constexpr float kFrame = 1.0f / 60.0f;

struct LoggedScene {
    Scene* scene;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", eng::Rect(0, 0, 1136, 640)));
    }
    // This also runs after a test that has destroyed the director itself, so destroyInstance must
    // allow a second call. The pool is drained last, to free what the teardown leaves in it.
    void TearDown() override {
        Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // A scene whose callbacks write "<name> <callback> @<frame>" into `log`.
    Scene* loggedScene(const std::string& name) {
        Scene* scene = Scene::create();
        // The callbacks capture the fixture, so their scenes must not call back once it is gone.
        scene->setOnEnterCallback([this, name] { record(name + " enter"); });
        scene->setOnEnterTransitionDidFinishCallback([this, name] { record(name + " finish"); });
        scene->setOnExitTransitionDidStartCallback([this, name] { record(name + " exitStart"); });
        scene->setOnExitCallback([this, name] { record(name + " exit"); });
        return scene;
    }
    // getTotalFrames counts finished frames, so 1 is added to name the one in progress: during the
    // first frame it still returns 0 and the entry reads "@1".
    void record(const std::string& what) {
        log.push_back(what + " @" + std::to_string(director->getTotalFrames() + 1));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director->mainLoop(kFrame);
        }
    }

    Director* director = nullptr;
    std::vector<std::string> log;
};

TEST_F(DirectorTest, FrameRunsQueueThenTimersThenSceneChangeThenDrain) {
    Scene* first = loggedScene("first");
    director->runWithScene(first);
    frames(1);
    log.clear();
    // Only the address matters: it identifies the owner of the timer.
    int owner = 0;
    Scene* second = loggedScene("second");
    director->getScheduler()->scheduleOnce(
        [&](float) {
            record("timer");
            director->replaceScene(second);
        },
        &owner, 0.0f, "swap");
    // Queued after the timer was scheduled, yet it runs first, because the order comes from the
    // stages of the frame and not from the order of the requests. The scene change asked for by
    // the timer still happens in the same frame.
    director->getScheduler()->performFunctionInMainThread([&] { record("queued"); });
    frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"queued @2", "timer @2", "first exitStart @2",
                                        "first exit @2", "second enter @2", "second finish @2"}));
}

TEST_F(DirectorTest, ActionsStepAfterTimersAndBeforeTheSceneChange) {
    Scene* first = loggedScene("first");
    director->runWithScene(first);
    frames(1);
    log.clear();
    first->runAction(eng::CallFunc::create([&] {
        record("action");
        director->replaceScene(loggedScene("second"));
    }));
    first->scheduleOnce([&](float) { record("timer"); }, 0.0f, "t");
    frames(1);
    // Stops the test before the indexing below could read past the end of a short log.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "timer @2");
    EXPECT_EQ(log[1], "action @2");
    EXPECT_EQ(log[2], "first exitStart @2");
}

TEST_F(DirectorTest, SceneChangesApplyOnTheNextFrame) {
    director->runWithScene(loggedScene("first"));
    // runWithScene only records the request; there is no running scene until the first frame
    // applies it.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter @1", "first finish @1"}));
}

TEST_F(DirectorTest, FadeCallsBackInOrderAndTakesItsDuration) {
    director->runWithScene(loggedScene("old"));
    frames(1);
    log.clear();
    Scene* incoming = loggedScene("new");
    director->replaceScene(eng::TransitionFade::create(0.4f, incoming));
    frames(1);  // frame 2 starts the fade
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(director->isInputBlocked());
    // During the fade the running scene is already the incoming one, not the transition that wraps
    // it.
    EXPECT_EQ(director->getRunningScene(), incoming);
    // The fade of 0.4 s lasts 24 frames, so starting on frame 2 it ends on frame 26. Both scenes
    // are live in between: the old one gets its exit only when the new one gets its finish.
    frames(24);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(log, (std::vector<std::string>{"old exitStart @2", "new enter @2", "old exit @26",
                                             "new finish @26"}));
}

TEST_F(DirectorTest, RequestsDuringAFadeAreIgnored) {
    director->runWithScene(loggedScene("a"));
    frames(1);
    Scene* b = loggedScene("b");
    director->replaceScene(eng::TransitionFade::create(0.4f, b));
    frames(2);
    // Asked for while the fade still has over 20 frames to go. The 40 frames that follow outlast
    // it, so a request that was merely postponed would have put "c" on screen by then.
    director->replaceScene(loggedScene("c"));
    frames(40);
    EXPECT_EQ(director->getRunningScene(), b);
}

TEST_F(DirectorTest, ReplacedScenesAreReleased) {
    Scene* first = Scene::create();
    // The test's own reference keeps the scene readable after the director drops it. The count of
    // 2 is this one plus the director's, the pool's having gone by the end of the frame.
    first->retain();
    director->runWithScene(first);
    frames(1);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    director->replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_FALSE(first->isRunning());
    first->release();
}

TEST_F(DirectorTest, PauseFreezesTimersButNotTheQueue) {
    director->runWithScene(Scene::create());
    frames(1);
    int ticks = 0;
    int queued = 0;
    int owner = 0;
    director->getScheduler()->schedule([&](float) { ++ticks; }, &owner, 0.0f, "tick");
    director->pause();
    director->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    frames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(queued, 1);
    director->resume();
    // Two frames give two ticks: the five paused frames are not made up for.
    frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothing) {
    director->runWithScene(Scene::create());
    frames(1);
    int ticks = 0;
    int owner = 0;
    director->getScheduler()->schedule([&](float) { ++ticks; }, &owner, 1.0f, "late");
    director->stopAnimation();
    // Ten seconds of frames would fire the 1 s timer ten times. While stopped they count neither
    // as frames nor towards the timer, which then needs a full 60 frames after the restart.
    frames(600);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    director->startAnimation();
    frames(60);
    EXPECT_EQ(ticks, 1) << "the schedule simply fires later";
}

TEST_F(DirectorTest, TeardownDropsQueuedWorkAndWhatItHolds) {
    director->runWithScene(Scene::create());
    frames(1);
    // A node held by work queued for the main thread, as a platform callback would queue it.
    eng::RefPtr<eng::Node> held = eng::Node::create();
    eng::Node* observed = held.get();
    observed->retain();
    // The closure copies the RefPtr, so after held.reset() the queued function still owns the
    // node. Destroying the director must destroy the function unrun and release that copy, leaving
    // only the reference retained by the test.
    director->getScheduler()->performFunctionInMainThread([held] { (void)held; });
    held.reset();
    Director::destroyInstance();  // also drains the pool's reference
    // The fixture's pointer would dangle after the instance is destroyed.
    director = nullptr;
    EXPECT_EQ(observed->getReferenceCount(), 1u) << "the queued work still holds the node";
    observed->release();
}

TEST_F(DirectorTest, WinSizeFollowsTheDesignResolution) {
    EXPECT_EQ(director->getWinSize(), eng::Size(1136, 640));
    eng::GLView* view = director->getOpenGLView();
    view->setFrameSize(640, 1136);
    EXPECT_EQ(director->getWinSize(), eng::Size(640, 1136)) << "defaults to the frame size";
    // Once a design size is set it decides the window size, even though the frame remains 640 x
    // 1136.
    view->setDesignResolutionSize(1136, 640, view->getResolutionPolicy());
    EXPECT_EQ(director->getWinSize(), eng::Size(1136, 640));
}

}  // namespace
