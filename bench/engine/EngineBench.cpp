// Frame cost of the engine core with the null renderer, and the cost of one touch dispatch.
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/PlatformInput.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

namespace {

// A fixed step: the animations advance by the same amount per frame however long the frame really
// takes.
constexpr float kFrame = 1.0f / 60.0f;

// Sets up the view before the scene runs, then plays one frame, so that the start of the scene is
// over before a caller adds nodes or measures. Each caller ends with shutdown().
eng::Scene* bootScene() {
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::createWithRect("bench", eng::Rect(0, 0, 1136, 640)));
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    return scene;
}

// The director goes first; the drain then releases whatever is still left in the autorelease pool.
void shutdown() {
    eng::Director::destroyInstance();
    eng::AutoreleasePool::shared().drain();
}

// Ends where it began, at the same place and at scale 1, so repeating it never makes a node drift
// or grow. One round lasts 1.5 s, or 90 frames.
eng::FiniteTimeAction* movesAndScales() {
    return eng::Sequence::create(
        eng::MoveBy::create(0.5f, {20, 0}), eng::ScaleTo::create(0.25f, 1.2f),
        eng::MoveBy::create(0.5f, {-20, 0}), eng::ScaleTo::create(0.25f, 1.0f));
}

// Every node runs its own endless sequence of moves and scales; `makeNode` gives the node kind.
template <class MakeNode>
void runFrames(benchmark::State& state, MakeNode makeNode) {
    eng::Scene* scene = bootScene();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Node* node = makeNode();
        // Wraps at the view's 1136 x 640, so any count stays inside it: node 1200 lands at (64,
        // 560).
        node->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
        scene->addChild(node);
        node->runAction(eng::RepeatForever::create(movesAndScales()));
    }
    eng::Director* director = eng::Director::getInstance();
    // The first frame with the new nodes and actions is played before counting starts, so its
    // one-time work is not measured.
    director->mainLoop(kFrame);
    {
        // Lives only in this block, so that it is gone before shutdown() tears the scene down.
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            director->mainLoop(kFrame);
        }
    }
    shutdown();
}

void BM_FrameWithRunningActions(benchmark::State& state) {
    runFrames(state, [] {
        eng::Node* node = eng::Node::create();
        node->setContentSize({40, 40});
        return node;
    });
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with sprites sharing one 64 x 64 texture, drawn through the null renderer.
void BM_FrameWithRunningSprites(benchmark::State& state) {
    // Held here for the whole run, since the lambda captures it by reference and hands out the
    // bare pointer for each sprite.
    eng::RefPtr<eng::Texture2D> texture = eng::Texture2D::createBlank(
        64, 64, eng::Texture2D::PixelFormat::RGBA8888, eng::Color4B(200, 80, 120, 255));
    runFrames(state, [&texture] { return eng::Sprite::createWithTexture(texture.get()); });
}
BENCHMARK(BM_FrameWithRunningSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene with many nodes but nothing running: the frame must not allocate.
void BM_IdleFrame(benchmark::State& state) {
    eng::Scene* scene = bootScene();
    for (int i = 0; i < 1000; ++i) {
        eng::Node* node = eng::Node::create();
        node->setContentSize({10, 10});
        // Spreads the nodes over z orders 0 to 6 in turn, so the order of adding is not the order
        // of z; the frame before the loop takes place with all of them in the scene.
        scene->addChild(node, i % 7);
    }
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(kFrame);
    {
        const bench::FrameAllocations allocations(state);
        for (auto _ : state) {
            director->mainLoop(kFrame);
        }
    }
    shutdown();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One tap (began and ended) over 200 nodes that each listen and let the touch pass.
void BM_TouchOver200Listeners(benchmark::State& state) {
    eng::Scene* scene = bootScene();
    for (int i = 0; i < 200; ++i) {
        eng::Node* node = eng::Node::create();
        node->setContentSize({50, 50});
        // The two strides scatter the nodes over the view: node 30 stands at (10, 390), since 1110
        // wraps at 1100 and 1590 at 600.
        node->setPosition(static_cast<float>((i * 37) % 1100), static_cast<float>((i * 53) % 600));
        scene->addChild(node, i % 5);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // Declining the touch is what lets it travel on: swallowing applies only to a touch that a
        // listener claims. Returning true would stop the tap early and measure fewer listeners.
        listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return false; };
        listener->setSwallowTouches(true);
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, node);
    }
    // A frame with all nodes in place runs before the timing, so the taps meet a scene that is
    // already running.
    eng::Director::getInstance()->mainLoop(kFrame);
    eng::PlatformInput input;
    for (auto _ : state) {
        // Both events carry id 1 and the same point, the middle of the view, so each iteration
        // leaves no finger down for the next.
        input.touchesBegan({{1, {568, 320}}}, eng::PointSpace::DESIGN);
        input.touchesEnded({{1, {568, 320}}}, eng::PointSpace::DESIGN);
    }
    shutdown();
}
BENCHMARK(BM_TouchOver200Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
