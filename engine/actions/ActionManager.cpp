#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/nodes/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::TargetEntry {
    struct Slot {
        // Null once removed; slots are compacted only when no tick or removal is under way, so
        // indices stay valid while game code runs from inside an action.
        Action* action = nullptr;
        // Actions added during a tick wait for the next one.
        std::uint64_t addedInTick = 0;
    };

    // A target's slots. Most targets run one action at a time: that one lives inside the entry,
    // so a tick reads one place less and a first action allocates nothing for its slot. A
    // second one moves them all to the heap, whose room is kept for the next time.
    class Slots {
    public:
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Slot* data() { return onHeap_ ? heap_.data() : &first_; }
        const Slot* data() const { return onHeap_ ? heap_.data() : &first_; }
        Slot& operator[](std::size_t index) { return data()[index]; }
        const Slot& operator[](std::size_t index) const { return data()[index]; }
        const Slot* begin() const { return data(); }
        const Slot* end() const { return data() + size_; }

        void push_back(const Slot& slot) {
            if (!onHeap_ && size_ == 0) {
                first_ = slot;
                size_ = 1;
                return;
            }
            if (!onHeap_) {
                heap_.push_back(first_);
                onHeap_ = true;
            }
            heap_.push_back(slot);
            size_ = heap_.size();
        }

        // Drops the removed slots, keeping the others in order.
        void compact() {
            if (!onHeap_) {
                if (size_ == 1 && first_.action == nullptr) {
                    size_ = 0;
                }
                return;
            }
            std::erase_if(heap_, [](const Slot& slot) { return slot.action == nullptr; });
            size_ = heap_.size();
            if (size_ <= 1) {
                if (size_ == 1) {
                    first_ = heap_.front();
                }
                heap_.clear();
                onHeap_ = false;
            }
        }

    private:
        Slot first_;
        std::size_t size_ = 0;
        bool onHeap_ = false;
        std::vector<Slot> heap_;
    };

    // What a tick reads comes first.
    // Place in the stepping order; a new serial each time the target gets actions again.
    std::uint64_t serial = 0;
    bool listed = false;
    bool userPaused = false;
    bool offStage = false;
    // Queued for the next collection.
    bool dirty = false;
    // Order slots that point here; the entry lives at least as long as they do.
    std::uint32_t orderSlots = 0;
    Slots actions;
    Node* target = nullptr;
    std::size_t liveActions = 0;

    bool isActive() const { return !userPaused && !offStage; }
    bool isIdle() const { return !listed && !userPaused && !offStage; }
};

struct ActionManager::Impl {
    // Points at its entry directly, so a tick needs no lookups. An entry outlives the slots that
    // point at it; a slot whose serial no longer matches (the target lost its actions, perhaps
    // got new ones) is stale and skipped until the order is compacted.
    struct OrderSlot {
        TargetEntry* entry = nullptr;
        std::uint64_t serial = 0;
    };

    std::unordered_map<const Node*, std::unique_ptr<TargetEntry>> targets;
    // Targets with actions, in the order they got them.
    std::vector<OrderSlot> order;
    std::size_t staleSlots = 0;
    // Entries whose removed slots or idleness wait for the next collection.
    std::vector<TargetEntry*> dirty;
    std::uint64_t nextSerial = 1;
    std::uint64_t tick = 0;
    std::size_t runningActions = 0;
    // Calls into the manager under way; releasing an action can run destructors that call back.
    int depth = 0;
    bool inUpdate = false;
    bool needsCollect = false;

    TargetEntry* find(const Node* target) const {
        auto found = targets.find(target);
        return found == targets.end() ? nullptr : found->second.get();
    }

    static TargetEntry* listedEntry(const OrderSlot& slot) {
        TargetEntry* entry = slot.entry;
        return entry->listed && entry->serial == slot.serial ? entry : nullptr;
    }

    void markDirty(TargetEntry& entry) {
        if (!entry.dirty) {
            entry.dirty = true;
            dirty.push_back(&entry);
        }
        needsCollect = true;
    }

    // Drops an entry that has nothing left to remember; deferred while anything is stepping or
    // releasing, since callers up the stack may hold the entry.
    void forgetIfIdle(const Node* target) {
        TargetEntry* entry = find(target);
        if (entry == nullptr || !entry->isIdle()) {
            return;
        }
        markDirty(*entry);
        if (!inUpdate && depth == 0) {
            collect();
        }
    }

    TargetEntry& entryFor(Node* target) {
        auto& slot = targets[target];
        if (!slot) {
            slot = std::make_unique<TargetEntry>();
        }
        slot->target = target;
        return *slot;
    }

    void list(TargetEntry& entry) {
        if (entry.listed) {
            return;
        }
        entry.listed = true;
        entry.serial = nextSerial++;
        ++entry.orderSlots;
        order.push_back({&entry, entry.serial});
    }

    void removeSlot(TargetEntry& entry, std::size_t index) {
        Action* action = entry.actions[index].action;
        entry.actions[index].action = nullptr;
        --entry.liveActions;
        --runningActions;
        if (entry.liveActions == 0) {
            entry.listed = false;
            ++staleSlots;
        }
        markDirty(entry);
        action->stop();
        // May run destructors that call back into the manager: nothing is compacted meanwhile.
        action->release();
    }

    void removeAllFrom(TargetEntry& entry) {
        for (std::size_t i = 0; i < entry.actions.size(); ++i) {
            if (entry.actions[i].action != nullptr) {
                removeSlot(entry, i);
            }
        }
    }

    // Work proportional to what changed; the order itself is compacted only once at least half
    // of it is stale, so destroying many nodes one by one stays linear.
    void collect() {
        needsCollect = false;
        if (staleSlots > 64 && staleSlots * 2 > order.size()) {
            std::erase_if(order, [this](const OrderSlot& slot) {
                if (listedEntry(slot) != nullptr) {
                    return false;
                }
                if (--slot.entry->orderSlots == 0) {
                    markDirty(*slot.entry);
                }
                return true;
            });
            staleSlots = 0;
        }
        for (TargetEntry* entry : dirty) {
            entry->dirty = false;
            entry->actions.compact();
            if (entry->isIdle() && entry->orderSlots == 0) {
                targets.erase(entry->target);
            }
        }
        dirty.clear();
    }

    // Collects once the outermost call returns.
    class Busy {
    public:
        explicit Busy(Impl& impl) : impl_(impl) { ++impl_.depth; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        ~Busy() {
            if (--impl_.depth == 0 && !impl_.inUpdate && impl_.needsCollect) {
                impl_.collect();
            }
        }

    private:
        Impl& impl_;
    };
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr || action->getTarget() != nullptr) {
        return;  // an action already running somewhere cannot run twice
    }
    TargetEntry& entry = impl_->entryFor(target);
    action->retain();
    action->startWithTarget(target);
    entry.actions.push_back({action, impl_->tick});
    ++entry.liveActions;
    ++impl_->runningActions;
    impl_->list(entry);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Impl::Busy busy(*impl_);
    TargetEntry* entry = impl_->find(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action == action) {
            impl_->removeSlot(*entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeTagged(tag, target, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeTagged(tag, target, true);
}

void ActionManager::removeTagged(int tag, Node* target, bool all) {
    if (tag == Action::kInvalidTag) {
        return;
    }
    Impl::Busy busy(*impl_);
    TargetEntry* entry = impl_->find(target);
    if (entry == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < entry->actions.size(); ++i) {
        Action* action = entry->actions[i].action;
        if (action != nullptr && action->getTag() == tag) {
            impl_->removeSlot(*entry, i);
            if (!all) {
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Impl::Busy busy(*impl_);
    TargetEntry* entry = impl_->find(target);
    if (entry == nullptr) {
        return;
    }
    // The target is forgotten, flags included: this runs from the node's destructor, and a new
    // node at the same address must start clean.
    entry->userPaused = false;
    entry->offStage = false;
    impl_->markDirty(*entry);
    impl_->removeAllFrom(*entry);
}

void ActionManager::removeAllActions() {
    Impl::Busy busy(*impl_);
    // By index over the order: releasing may add targets (and grow the list) from destructors.
    for (std::size_t i = 0; i < impl_->order.size(); ++i) {
        if (TargetEntry* entry = impl_->listedEntry(impl_->order[i])) {
            impl_->removeAllFrom(*entry);
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
    const TargetEntry* entry = impl_->find(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const auto& slot : entry->actions) {
        if (slot.action != nullptr && slot.action->getTag() == tag) {
            return slot.action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry == nullptr ? 0 : entry->liveActions;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return impl_->runningActions;
}

void ActionManager::pauseTarget(Node* target) {
    if (target != nullptr) {
        impl_->entryFor(target).userPaused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = impl_->find(target)) {
        entry->userPaused = false;
        impl_->forgetIfIdle(target);
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetEntry* entry = impl_->find(target);
    return entry != nullptr && entry->userPaused;
}

void ActionManager::setTargetOffStage(Node* target, bool offStage) {
    if (target == nullptr) {
        return;
    }
    TargetEntry* entry = impl_->find(target);
    if (entry == nullptr) {
        if (!offStage) {
            return;  // an unknown target is on stage already; keep the table small
        }
        entry = &impl_->entryFor(target);
    }
    entry->offStage = offStage;
    impl_->forgetIfIdle(target);
}

void ActionManager::update(float dt) {
    Impl& impl = *impl_;
    if (impl.order.empty() || impl.inUpdate) {
        return;
    }
    impl.inUpdate = true;
    ++impl.tick;
    // Nothing is destroyed until every action has stepped: an action that removes its own node,
    // or another's actions, returns into live objects without per-frame retains.
    DeferredDeletionScope deferDeletes;
    // Targets that get their first action during the tick are appended past `count`.
    const std::size_t count = impl.order.size();
    for (std::size_t o = 0; o < count; ++o) {
        // Entries are not erased during the tick, so the reference stays valid throughout.
        TargetEntry* found = impl.listedEntry(impl.order[o]);
        if (found == nullptr || !found->isActive()) {
            continue;
        }
        TargetEntry& entry = *found;
        for (std::size_t i = 0; i < entry.actions.size() && entry.isActive(); ++i) {
            Action* action = entry.actions[i].action;
            if (action == nullptr || entry.actions[i].addedInTick == impl.tick) {
                continue;
            }
            const bool done = action->stepAndCheckDone(dt);
            if (done && entry.actions[i].action == action) {
                impl.removeSlot(entry, i);
            }
        }
    }
    impl.inUpdate = false;
    if (impl.needsCollect && impl.depth == 0) {
        impl.collect();
    }
}

}  // namespace eng
