/*
 * Turns one `update(dt)` call per frame into callbacks: first the sorted per-frame updates, then
 * the keyed timers, target by target. Callbacks may change the schedule while it is being walked,
 * so nothing is erased during a tick: a removal sets a flag and notes the target, and an addition
 * carries a sequence number at or past the tick's limit or waits in a pending list. The end of the
 * tick merges and collects, which keeps indexes and references valid throughout. The queue of
 * functions for the main thread is separate state under its own mutex.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Elapsed time is summed in double and compared with a little slack, so that 60 frames of 1/60 s
// reach a one-second interval on the 60th frame rather than the 61st.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// One keyed timer of a target. Scheduling a live key again rewrites this object in place, so it
// keeps its position among the target's timers.
struct Scheduler::Timer {
    std::string key;
    // Shared, so that a firing calls the stored callable itself (a stateful callback keeps its
    // state) while the callback may still replace or remove its own timer.
    std::shared_ptr<SchedulerCallback> callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    // Seconds counted towards `delay` while `waitingForDelay` is set, and towards `interval` after
    // that.
    double elapsed = 0.0;
    bool waitingForDelay = false;
    bool removed = false;
    // Drawn from the counter shared with per-frame updates; a value at or above
    // `tickSequenceLimit_` marks something scheduled during the running tick.
    std::uint64_t sequence = 0;
    // Bumped when the key is scheduled again, so a callback that re-arms its own key is not
    // counted as a firing of the new schedule.
    std::uint64_t generation = 0;
};

struct Scheduler::UpdateEntry {
    const void* target = nullptr;
    int priority = 0;
    std::shared_ptr<SchedulerCallback> callback;
    std::uint64_t sequence = 0;
    bool removed = false;
};

// Timers and pause flags of one target address. The table holds it by pointer, so a reference to
// it survives a rehash when a callback adds targets.
struct Scheduler::TargetState {
    std::vector<std::unique_ptr<Timer>> timers;
    bool userPaused = false;
    bool offStage = false;
    // Set by `unscheduleAllForTarget`. Lookups then treat the target as unknown, although the
    // object stays in the table until it is collected.
    bool forgotten = false;
    std::uint64_t serial = 0;
};

Scheduler::Scheduler() = default;
// Defined here because the destructor needs the complete nested types, which the header only
// declares.
Scheduler::~Scheduler() = default;

// Returns the state for a target, creating it on first use. A forgotten state that is still in the
// table is revived with its old serial, so it keeps its place in the firing order.
Scheduler::TargetState& Scheduler::stateFor(const void* target) {
    auto found = targets_.find(target);
    if (found != targets_.end()) {
        TargetState& state = *found->second;
        if (state.forgotten) {
            // The address was given up and now names a new object: start from a clean state.
            state.forgotten = false;
            state.userPaused = false;
            state.offStage = false;
        }
        return state;
    }
    auto inserted = targets_.emplace(target, std::make_unique<TargetState>());
    TargetState& state = *inserted.first->second;
    state.serial = nextTargetSerial_++;
    targetOrder_.emplace_back(target, state.serial);
    return state;
}

// Read-only lookup that creates nothing; null means the address is unknown or was given up.
const Scheduler::TargetState* Scheduler::findState(const void* target) const {
    auto found = targets_.find(target);
    if (found == targets_.end() || found->second->forgotten) {
        return nullptr;
    }
    return found->second.get();
}

bool Scheduler::isActive(const TargetState& state) const {
    return !state.userPaused && !state.offStage && !state.forgotten;
}

void Scheduler::schedule(SchedulerCallback callback, const void* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    TargetState& state = stateFor(target);
    Timer* timer = nullptr;
    for (auto& candidate : state.timers) {
        // Removed timers are skipped: during a tick one may still sit here under the same key, and
        // the new schedule must not revive it.
        if (!candidate->removed && candidate->key == key) {
            timer = candidate.get();
            break;
        }
    }
    if (timer == nullptr) {
        state.timers.push_back(std::make_unique<Timer>());
        timer = state.timers.back().get();
        timer->key = key;
    }
    timer->callback = std::make_shared<SchedulerCallback>(std::move(callback));
    // A negative interval or delay counts as 0.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->timesFired = 0;
    timer->elapsed = 0.0;
    timer->waitingForDelay = delay > 0.0f;
    // Taking a new number also holds back a timer that is re-scheduled during a tick, until the
    // next one.
    timer->sequence = nextSequence_++;
    ++timer->generation;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    for (auto& timer : found->second->timers) {
        if (!timer->removed && timer->key == key) {
            timer->removed = true;
            // Drops this reference at once. If the callback is the one running now, the copy held
            // by `fireTimer` keeps it alive until it returns.
            timer->callback = nullptr;
            needsCollect_ = true;
        }
    }
    // During a tick the timer vector may be in the middle of a walk by index, so the erase waits
    // for `collectGarbage`.
    if (inUpdate_) {
        dirtyTargets_.push_back(target);
    } else {
        collectTarget(target);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetState* state = findState(target);
    if (state == nullptr) {
        return false;
    }
    return std::any_of(state->timers.begin(), state->timers.end(),
                       [&](const auto& timer) { return !timer->removed && timer->key == key; });
}

// A target has at most one live update: the earlier one is removed first, so a second call
// replaces callback and priority and moves the target behind others of equal priority.
void Scheduler::scheduleUpdate(SchedulerCallback callback, const void* target, int priority) {
    unscheduleUpdate(target);
    // Called for its side effect: `update` skips an entry whose target has no state.
    stateFor(target);
    UpdateEntry entry{target, priority, std::make_shared<SchedulerCallback>(std::move(callback)),
                      nextSequence_++, false};
    if (inUpdate_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    // `upper_bound` inserts after entries of equal priority, which gives registration order among
    // them.
    auto position = std::upper_bound(
        updates_.begin(), updates_.end(), entry,
        [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    updates_.insert(position, std::move(entry));
}

// Searches both lists, so an update registered and withdrawn within the same tick does not join
// `updates_` afterwards.
void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (!entry.removed && entry.target == target) {
                entry.removed = true;
                entry.callback = nullptr;
                needsCollect_ = true;
            }
        }
    }
    if (!inUpdate_) {
        std::erase_if(updates_, [](const UpdateEntry& entry) { return entry.removed; });
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    auto matches = [target](const UpdateEntry& entry) {
        return !entry.removed && entry.target == target;
    };
    return std::any_of(updates_.begin(), updates_.end(), matches) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), matches);
}

// During a tick the state is only marked, because `update` may hold a reference to it; outside a
// tick `collectTarget` erases it right here.
void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    for (auto& timer : found->second->timers) {
        timer->removed = true;
        timer->callback = nullptr;
    }
    found->second->forgotten = true;
    needsCollect_ = true;
    if (inUpdate_) {
        dirtyTargets_.push_back(target);
    } else {
        collectTarget(target);
    }
}

// Creates the state if needed, so a target can be paused before anything is scheduled for it.
void Scheduler::pauseTarget(const void* target) {
    stateFor(target).userPaused = true;
}

void Scheduler::resumeTarget(const void* target) {
    stateFor(target).userPaused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    const TargetState* state = findState(target);
    return state != nullptr && state->userPaused;
}

void Scheduler::setTargetOffStage(const void* target, bool offStage) {
    if (!offStage && findState(target) == nullptr) {
        return;  // an unknown target is on stage already; keep the table small
    }
    stateFor(target).offStage = offStage;
}

bool Scheduler::isTargetOffStage(const void* target) const {
    const TargetState* state = findState(target);
    return state != nullptr && state->offStage;
}

std::vector<std::string> Scheduler::scheduledKeys(const void* target) const {
    std::vector<std::string> keys;
    if (const TargetState* state = findState(target)) {
        for (const auto& timer : state->timers) {
            if (!timer->removed) {
                keys.push_back(timer->key);
            }
        }
    }
    return keys;
}

// Advances one timer by `dt` and runs its callback at most once. The timer is addressed by index
// because the callback may schedule more and make the vector reallocate.
void Scheduler::fireTimer(const void* target, TargetState& state, std::size_t index, float dt) {
    Timer* timer = state.timers[index].get();
    if (timer->removed || timer->sequence >= tickSequenceLimit_) {
        return;
    }
    timer->elapsed += dt;
    // The delay replaces the first interval: with delay 2 and interval 0.5 the first firing comes
    // at 2 s and the second at 2.5 s.
    double due = timer->waitingForDelay ? timer->delay : timer->interval;
    if (timer->elapsed + kTimeSlack < due) {
        return;
    }
    const float passed = static_cast<float>(timer->elapsed);
    if (timer->waitingForDelay) {
        timer->waitingForDelay = false;
        timer->elapsed = 0.0;
    } else if (timer->interval <= dt) {
        // Intervals shorter than a frame fire once per frame; no backlog builds up.
        timer->elapsed = 0.0;
    } else {
        // Carries the remainder over so that the rate holds on average. With interval 0.1 and
        // frames of 0.04 the timer fires at 0.12, keeps 0.02 and fires again two frames later. The
        // clamp covers a firing that came slightly early through the slack.
        timer->elapsed = std::max(0.0, timer->elapsed - timer->interval);
    }
    // Both are copied before the call, since the callback may re-schedule or remove this very
    // timer.
    const std::uint64_t generation = timer->generation;
    const std::shared_ptr<SchedulerCallback> callback = timer->callback;
    (*callback)(passed);
    // `state.timers` may have grown; re-fetch by index (entries are never erased during a tick).
    timer = state.timers[index].get();
    if (timer->removed || timer->generation != generation) {
        return;
    }
    // Counted after the call, so a timer still reports as scheduled during its last firing. With
    // repeat 2 the third firing makes 3 > 2 and ends it.
    ++timer->timesFired;
    if (timer->repeat != kRepeatForever && timer->timesFired > timer->repeat) {
        timer->removed = true;
        timer->callback = nullptr;
        needsCollect_ = true;
        dirtyTargets_.push_back(target);
    }
}

// Runs one tick. The order matters: callbacks run while `inUpdate_` is set, and merging and
// collecting start after it is cleared.
void Scheduler::update(float dt) {
    inUpdate_ = true;
    // Whatever is scheduled from here on gets a number at or above this limit and waits for the
    // next tick.
    tickSequenceLimit_ = nextSequence_;

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = updates_[i];
        if (entry.removed || entry.sequence >= tickSequenceLimit_) {
            continue;
        }
        // Looked up anew for each entry, because an earlier callback may have paused or forgotten
        // this target.
        const TargetState* state = findState(entry.target);
        if (state == nullptr || !isActive(*state)) {
            continue;
        }
        const std::shared_ptr<SchedulerCallback> callback = entry.callback;
        (*callback)(dt);
    }

    // Fixed before the loop: targets registered by callbacks are appended behind this count and
    // are left for the next tick.
    const std::size_t targetCount = targetOrder_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        auto found = targets_.find(targetOrder_[t].first);
        // A different serial means the address was erased and registered again; the newer entry
        // further on covers it, so its timers do not run twice.
        if (found == targets_.end() || found->second->serial != targetOrder_[t].second) {
            continue;
        }
        TargetState& state = *found->second;
        // Timers added during this tick sit past `count` or carry a newer sequence.
        const std::size_t count = state.timers.size();
        // Activity is checked before each timer, so a callback that pauses its target stops the
        // remaining ones. A paused timer gains no elapsed time and later continues where it stood.
        for (std::size_t i = 0; i < count && isActive(state); ++i) {
            fireTimer(targetOrder_[t].first, state, i, dt);
        }
    }

    inUpdate_ = false;
    if (!pendingUpdates_.empty()) {
        for (auto& entry : pendingUpdates_) {
            if (entry.removed) {
                continue;
            }
            // Pending entries are in registration order, so inserting them one by one keeps that
            // order within a priority.
            auto position = std::upper_bound(
                updates_.begin(), updates_.end(), entry,
                [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
            updates_.insert(position, std::move(entry));
        }
        pendingUpdates_.clear();
    }
    if (needsCollect_) {
        collectGarbage();
    }
}

// Erases a target's removed timers, and its state too if it was forgotten. Must run outside a
// tick, since it shifts the vectors that `update` indexes. An unknown target is ignored, so
// duplicates in `dirtyTargets_` do no harm.
void Scheduler::collectTarget(const void* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    auto& timers = found->second->timers;
    std::erase_if(timers, [](const auto& timer) { return timer->removed; });
    // A state without timers stays unless forgotten, since it may carry pause flags or serve a
    // per-frame update.
    if (found->second->forgotten && timers.empty()) {
        targets_.erase(found);
        ++staleOrderEntries_;
        // Compacts once stale entries exceed 64 and make up more than half, so the full scan stays
        // rare: 65 stale of 120 triggers it, 65 of 200 does not.
        if (staleOrderEntries_ > 64 && staleOrderEntries_ * 2 > targetOrder_.size()) {
            std::erase_if(targetOrder_, [this](const auto& entry) {
                auto live = targets_.find(entry.first);
                return live == targets_.end() || live->second->serial != entry.second;
            });
            staleOrderEntries_ = 0;
        }
    }
}

void Scheduler::collectGarbage() {
    needsCollect_ = false;
    std::erase_if(updates_, [](const UpdateEntry& entry) { return entry.removed; });
    for (const void* target : dirtyTargets_) {
        collectTarget(target);
    }
    dirtyTargets_.clear();
}

// Runs nothing itself; functions run in the order they were queued, at the next
// `runFunctionsQueuedForMainThread`.
void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(function));
}

void Scheduler::discardFunctionsQueuedForMainThread() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        dropped.swap(queued_);
    }
    // Destroyed outside the lock: releasing what they hold may queue again.
    dropped.clear();
}

void Scheduler::runFunctionsQueuedForMainThread() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (queued_.empty()) {
            return;
        }
        // The batch is swapped out so that it runs without the lock. A queued function may
        // therefore queue another, which lands in `queued_` and waits for the next call. The swap
        // also hands back the emptied vector's capacity.
        running_.swap(queued_);
    }
    for (auto& function : running_) {
        function();
    }
    running_.clear();
}

}  // namespace eng
