#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

using SchedulerCallback = std::function<void(float)>;

// Timers keyed by (target, key) and per-frame updates, all driven by `update(dt)` once a frame.
//
// Rules the game relies on:
// - Targets are any object address; they need not be nodes.
// - A timer scheduled during a tick first fires on the next tick; delay 0 fires on the next tick.
// - Re-scheduling an existing key replaces its callback, interval, repeat and delay.
// - An interval shorter than a frame fires at most once per frame, with the elapsed time.
// - `repeat` counts extra firings: repeat n fires n + 1 times; `kRepeatForever` never stops.
// - Unscheduling (any timer, any target) inside a callback is safe and takes effect at once.
// - Per-frame updates run before keyed timers, ordered by priority, then by registration.
// - A target is active unless paused by the game (`pauseTarget`) or off stage
//   (`setTargetOffStage`); the two are independent so lifecycle pausing never undoes a game pause.
class Scheduler : public Ref {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler() override;

    // interval 0 means every frame.
    void schedule(SchedulerCallback callback, const void* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(SchedulerCallback callback, const void* target, float interval,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, key);
    }
    void scheduleOnce(SchedulerCallback callback, const void* target, float delay,
                      const std::string& key) {
        schedule(std::move(callback), target, 0.0f, 0, delay, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(SchedulerCallback callback, const void* target, int priority);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Removes the target's timers, its update and its pause state.
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    void setTargetOffStage(const void* target, bool offStage);
    bool isTargetOffStage(const void* target) const;

    // The keys scheduled for a target, in scheduling order (for tests and tree dumps).
    std::vector<std::string> scheduledKeys(const void* target) const;

    void update(float dt);

    // The only thread-safe members: queue a function for the main thread, and run the queue.
    void performFunctionInMainThread(std::function<void()> function);
    void runFunctionsQueuedForMainThread();
    // Drops what is still queued without running it (the director's teardown: queued work may
    // hold nodes, which hold this scheduler).
    void discardFunctionsQueuedForMainThread();

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetState;

    TargetState& stateFor(const void* target);
    const TargetState* findState(const void* target) const;
    bool isActive(const TargetState& state) const;
    void fireTimer(const void* target, TargetState& state, std::size_t index, float dt);
    void collectGarbage();
    void collectTarget(const void* target);

    std::unordered_map<const void*, std::unique_ptr<TargetState>> targets_;
    // Registration order of targets, so that timers fire in a stable order. Entries of targets
    // that were erased stay until the list is compacted; the serial tells them apart from a new
    // target at the same address.
    std::vector<std::pair<const void*, std::uint64_t>> targetOrder_;
    std::size_t staleOrderEntries_ = 0;
    std::uint64_t nextTargetSerial_ = 0;
    std::vector<UpdateEntry> updates_;
    // Updates registered during a tick join `updates_` after it.
    std::vector<UpdateEntry> pendingUpdates_;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t tickSequenceLimit_ = 0;
    bool inUpdate_ = false;
    bool needsCollect_ = false;
    // Targets with timers removed during a tick, collected after it.
    std::vector<const void*> dirtyTargets_;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;
};

}  // namespace eng
