#include "services/hosts/JniCallbacks.h"

#include <mutex>

namespace LL {

std::shared_mutex JniCallbacks::mutex_;
bool JniCallbacks::open_ = false;
std::atomic<std::uint64_t> JniCallbacks::dropped_{0};

void JniCallbacks::open() {
    const std::unique_lock<std::shared_mutex> lock(mutex_);
    open_ = true;
}

void JniCallbacks::close() {
    // Waits for every callback inside `deliver`.
    const std::unique_lock<std::shared_mutex> lock(mutex_);
    open_ = false;
}

bool JniCallbacks::isOpen() {
    const std::shared_lock<std::shared_mutex> lock(mutex_);
    return open_;
}

std::uint64_t JniCallbacks::droppedCount() {
    return dropped_.load(std::memory_order_relaxed);
}

}  // namespace LL
