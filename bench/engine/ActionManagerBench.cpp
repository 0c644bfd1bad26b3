/*
 * Times one update of the action manager, idle and with many endless actions, and reports the heap
 * allocations made per update. The replaced global operator new adds to gAllocations; each
 * benchmark reads that total just before its loop and hands it to reportAllocations right after.
 * The director is destroyed at the end, so the next call of a benchmark starts with a new manager.
 */
#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Counts every allocation of the process, so that the frame loop's benchmarks can report how
// many a frame makes (the target is none).
namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// A request for 0 bytes asks malloc for 1, because malloc(0) may return null, which would be taken
// for exhausted memory here.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void reportAllocations(benchmark::State& state, long before) {
    // kAvgIterations divides by the iteration count: 600 allocations over 300 updates show as 2.
    state.counters["allocations_per_frame"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_ActionManagerUpdateWithNothingRunning(benchmark::State& state) {
    eng::ActionManager* manager = eng::Director::getInstance()->getActionManager();
    const long before = gAllocations.load();
    for (auto _ : state) {
        manager->update(kFrame);
    }
    reportAllocations(state, before);
    eng::Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerUpdateWithNothingRunning);

// Nodes each running an endless wobble (a sequence inside a spawn inside a repeat), as a busy
// screen does.
void BM_ActionManagerUpdateSteadyActions(benchmark::State& state) {
    eng::ActionManager* manager = eng::Director::getInstance()->getActionManager();
    std::vector<eng::RefPtr<eng::Node>> nodes;
    for (int i = 0; i < state.range(0); ++i) {
        nodes.emplace_back(eng::Node::create());
        // Out and back take 0.3 s each, matching the 0.6 s rotation, so both halves of the spawn
        // end together.
        auto* move = eng::MoveBy::create(0.3f, eng::Vec2(4, 2));
        auto* wobble = eng::Spawn::create(eng::Sequence::create(move, move->reverse()),
                                          eng::RotateBy::create(0.6f, 10.0f));
        manager->addAction(eng::RepeatForever::create(wobble), nodes.back().get());
    }
    eng::AutoreleasePool::shared().drain();
    // The drain and a first update run before the total is read, which keeps their allocations out
    // of the figure.
    manager->update(kFrame);
    const long before = gAllocations.load();
    for (auto _ : state) {
        manager->update(kFrame);
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The nodes are let go while the director and its manager still exist.
    nodes.clear();
    eng::Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerUpdateSteadyActions)->Arg(10)->Arg(500);

}  // namespace
