/*
 * Holds the lock and flag that `deliver` checks around each post. The lock is not recursive, so a
 * post must not call `open`, `close` or `isOpen`.
 */
#include "services/hosts/JniCallbacks.h"

namespace LL {

std::mutex JniCallbacks::mutex_;
bool JniCallbacks::open_ = false;
std::atomic<std::uint64_t> JniCallbacks::dropped_{0};

void JniCallbacks::open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
}

void JniCallbacks::close() {
    // Waits for every callback inside `deliver`.
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
}

bool JniCallbacks::isOpen() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

std::uint64_t JniCallbacks::droppedCount() {
    // Relaxed order is enough for a counter that guards no other data.
    return dropped_.load(std::memory_order_relaxed);
}

}  // namespace LL
