// The door of the exported native callbacks: posts pass only while it is open, and closing it
// waits for the posts under way, with callbacks arriving from many threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/hosts/JniCallbacks.h"

namespace game_test {
namespace {

using LL::JniCallbacks;

// Checks the static door of JniCallbacks, first on one thread and then with eight threads posting
// without pause while it closes. The state is shared by the whole process, so each test sets the
// door it needs first and leaves it closed.
TEST(JniCallbacks, DropsWhatComesWhileClosed) {
    JniCallbacks::close();
    const std::uint64_t dropped = JniCallbacks::droppedCount();
    int posted = 0;
    JniCallbacks::deliver([&posted] { ++posted; });
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(JniCallbacks::droppedCount(), dropped + 1);

    JniCallbacks::open();
    EXPECT_TRUE(JniCallbacks::isOpen());
    JniCallbacks::deliver([&posted] { ++posted; });
    EXPECT_EQ(posted, 1);
    JniCallbacks::close();
    EXPECT_FALSE(JniCallbacks::isOpen());
}

TEST(JniCallbacks, NoPostRunsOnceCloseHasReturned) {
    JniCallbacks::open();
    std::atomic<bool> closed{false};
    std::atomic<int> postsAfterClose{0};
    std::atomic<int> posts{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (!stop) {
                JniCallbacks::deliver([&] {
                    ++posts;
                    // The flag is raised after close() has returned, so a post that sees it ran
                    // too late.
                    if (closed) {
                        ++postsAfterClose;
                    }
                });
            }
        });
    }
    // Makes sure posts are really flowing when the door closes.
    while (posts < 1000) {
        std::this_thread::yield();
    }
    JniCallbacks::close();
    closed = true;
    const std::uint64_t dropped = JniCallbacks::droppedCount();
    // Another 1000 drops prove that the threads kept trying after the close; without them a zero
    // count would mean little.
    while (JniCallbacks::droppedCount() < dropped + 1000) {
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(postsAfterClose, 0);
}

}  // namespace
}  // namespace game_test
