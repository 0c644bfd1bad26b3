#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace LL {

// The door between the exported native callbacks and the game. The host may call back at any
// time on any thread, also before the game is up and while it is torn down; the callbacks
// reach the main-thread queue only while the door is open, which is from when the director
// exists to just before it goes.
class JniCallbacks {
public:
    // Call on the main thread once the director exists.
    static void open();
    // Call on the main thread before the director goes. Returns once no callback is posting;
    // callbacks that come later are dropped.
    static void close();
    static bool isOpen();
    // Callbacks dropped because the door was closed, since the library was loaded.
    static std::uint64_t droppedCount();

    // Runs `post`, which queues a callback's work for the main thread, if the door is open.
    // Posts queue one at a time anyway, so one plain lock costs nothing and keeps `close` from
    // waiting behind a stream of callbacks.
    template <class Post>
    static void deliver(const Post& post) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!open_) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        post();
    }

private:
    static std::mutex mutex_;
    static bool open_;
    static std::atomic<std::uint64_t> dropped_;
};

}  // namespace LL
