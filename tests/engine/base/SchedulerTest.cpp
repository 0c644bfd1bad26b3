/*
 * Drives a scheduler with a fixed frame time and records the frame on which callbacks run. Timers
 * are identified by a target address together with a string key, so plain int members serve as
 * targets. The tests cover timing, changes made from inside callbacks, pausing, and the order of
 * updates and timers. The last two cover a queue that carries functions from other threads to the
 * thread that runs it, which works without calling update.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using eng::Scheduler;

// 1/60 has no exact float form, so 60 frames need not add up to exactly 1. The tests still expect
// a one-second timer on frame 60 rather than 61.
constexpr float kFrame = 1.0f / 60.0f;

class SchedulerTest : public ::testing::Test {
protected:
    // Runs `frames` ticks and answers the frame numbers (1-based) on which `log` grew.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Raised before the update, so a callback that reads it during the first tick sees 1.
            ++frame;
            scheduler.update(kFrame);
        }
    }

    Scheduler scheduler;
    int frame = 0;
    std::vector<std::string> log;
    int targetA = 0;
    int targetB = 0;
};

TEST_F(SchedulerTest, OneSecondIntervalFiresOnTheSixtiethFrame) {
    std::vector<int> firedAt;
    scheduler.schedule([&](float) { firedAt.push_back(frame); }, &targetA, 1.0f, "tick");
    run(180);
    EXPECT_EQ(firedAt, (std::vector<int>{60, 120, 180}));
}

TEST_F(SchedulerTest, RepeatCountsExtraFiringsAndDelayComesFirst) {
    std::vector<int> firedAt;
    // The arguments are interval 0.5, repeat 2 and delay 1. The delay ends on frame 60 and the two
    // repeats follow 30 frames apart. Running to 200 leaves room for a wrong fourth firing at 150
    // to show up.
    scheduler.schedule([&](float) { firedAt.push_back(frame); }, &targetA, 0.5f, 2, 1.0f, "count");
    run(200);
    // After a 1 s delay: fire, then twice more every 0.5 s.
    EXPECT_EQ(firedAt, (std::vector<int>{60, 90, 120}));
    EXPECT_FALSE(scheduler.isScheduled("count", &targetA));
}

TEST_F(SchedulerTest, DelayZeroFiresOnTheNextTickOnce) {
    int fired = 0;
    scheduler.scheduleOnce([&](float) { ++fired; }, &targetA, 0.0f, "pause");
    EXPECT_TRUE(scheduler.isScheduled("pause", &targetA));
    run(1);
    EXPECT_EQ(fired, 1);
    run(5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isScheduled("pause", &targetA));
}

TEST_F(SchedulerTest, IntervalShorterThanAFrameFiresOncePerFrameWithTheElapsedTime) {
    std::vector<float> passed;
    // The interval is shorter than a frame of about 0.0167 s, yet there is no catching up: three
    // frames give three calls, and the argument is the time that passed, not 0.01.
    scheduler.schedule([&](float dt) { passed.push_back(dt); }, &targetA, 0.01f, "gaf");
    run(3);
    ASSERT_EQ(passed.size(), 3u);
    for (float dt : passed) {
        EXPECT_NEAR(dt, kFrame, 1e-4);
    }
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
    std::vector<std::string> fired;
    scheduler.scheduleOnce([&](float) { fired.push_back("first"); }, &targetA, 0.5f, "k");
    run(10);
    scheduler.scheduleOnce([&](float) { fired.push_back("second"); }, &targetA, 0.5f, "k");
    // The second schedule starts counting at frame 10 and is due at frame 40. This run stops at
    // 39, past frame 30 where the replaced callback would have fired.
    run(29);
    EXPECT_TRUE(fired.empty());
    run(1);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(SchedulerTest, ScheduleMadeDuringATickFirstFiresOnTheNextTick) {
    std::vector<int> innerAt;
    scheduler.scheduleOnce(
        [&](float) {
            // Adds a timer while the scheduler is going through its timers. The outer callback
            // runs on frame 1, so the inner one starts on frame 2 even with a zero interval.
            scheduler.schedule([&](float) { innerAt.push_back(frame); }, &targetB, 0.0f, "inner");
        },
        &targetA, 0.0f, "outer");
    run(3);
    EXPECT_EQ(innerAt, (std::vector<int>{2, 3}));
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    int selfCount = 0;
    int otherCount = 0;
    scheduler.schedule(
        [&](float) {
            ++selfCount;
            // The callback removes its own timer and then goes on to use its captures on the next
            // line, so the scheduler must keep the function object alive until the call returns.
            scheduler.unschedule("self", &targetA);
            // The other timer was due in this same tick, and the expected count of 0 means that
            // removal takes effect at once.
            scheduler.unscheduleAllForTarget(&targetB);
        },
        &targetA, 0.0f, "self");
    scheduler.schedule([&](float) { ++otherCount; }, &targetB, 0.0f, "other");
    run(3);
    EXPECT_EQ(selfCount, 1);
    EXPECT_EQ(otherCount, 0);
}

TEST_F(SchedulerTest, CallbackThatReArmsItsOwnKeyKeepsTheNewSchedule) {
    std::vector<int> firedAt;
    // The function captures itself by reference so that it can pass itself on again. It re-arms
    // while its one-shot timer is finishing, and clearing up the old entry must not remove the new
    // one with the same key. At 0.1 s, or 6 frames, it fires on 6, 12 and 18.
    std::function<void(float)> rearm = [&](float) {
        firedAt.push_back(frame);
        scheduler.scheduleOnce(rearm, &targetA, 0.1f, "again");
    };
    scheduler.scheduleOnce(rearm, &targetA, 0.1f, "again");
    run(18);
    EXPECT_EQ(firedAt, (std::vector<int>{6, 12, 18}));
}

TEST_F(SchedulerTest, AStatefulCallbackKeepsItsStateBetweenFirings) {
    std::vector<int> counts;
    int calls = 0;
    // The counter is captured by value and lives inside the callable. If the scheduler called a
    // fresh copy on each firing, the result would be 1, 1, 1.
    scheduler.schedule(
        [&counts, calls](float) mutable {
            ++calls;
            counts.push_back(calls);
        },
        &targetA, 0.0f, "count");
    run(3);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    scheduler.schedule([&](float) { log.push_back("timer"); }, &targetA, 0.0f, "t");
    scheduler.scheduleUpdate([&](float) { log.push_back("late"); }, &targetB, 5);
    // Registered last but expected first: priority -1 runs before 5, and the timer follows both
    // updates although it was added before them.
    scheduler.scheduleUpdate([&](float) { log.push_back("early"); }, &targetA, -1);
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, GamePauseAndOffStageAreIndependent) {
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &targetA, 0.0f, "t");
    scheduler.pauseTarget(&targetA);
    // Going off stage and back sets and clears one state, while pauseTarget set another. A single
    // shared flag would be cleared here and the timer would fire.
    scheduler.setTargetOffStage(&targetA, true);
    scheduler.setTargetOffStage(&targetA, false);
    run(2);
    EXPECT_EQ(fired, 0) << "coming back on stage must not undo the game's pause";
    scheduler.resumeTarget(&targetA);
    run(2);
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, PausedTargetsDoNotAccumulateTime) {
    std::vector<int> firedAt;
    scheduler.scheduleOnce([&](float) { firedAt.push_back(frame); }, &targetA, 0.5f, "once");
    run(10);
    scheduler.pauseTarget(&targetA);
    run(100);
    scheduler.resumeTarget(&targetA);
    // Ten frames counted before the pause, so 20 of the 30 are left: 10 + 100 + 20 = 130.
    run(30);
    EXPECT_EQ(firedAt, std::vector<int>{130});
}

TEST_F(SchedulerTest, AReusedAddressStartsClean) {
    scheduler.pauseTarget(&targetA);
    // Must also forget the pause set above. Targets are known by address, so a new object placed
    // at an old address would otherwise start out paused.
    scheduler.unscheduleAllForTarget(&targetA);
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, &targetA, 0.0f, "fresh");
    run(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isTargetPaused(&targetA));
}

TEST_F(SchedulerTest, MainThreadQueueRunsEveryFunctionOnceInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 500;
    // Sized before the threads start. The posted functions alone write to it, and they run on the
    // main thread, so it needs no lock.
    std::vector<std::vector<int>> seen(kThreads);
    const auto mainThread = std::this_thread::get_id();
    bool allOnMainThread = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is copied because the loop changes it while the thread runs. The posted
        // function copies both indexes for the same reason.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                scheduler.performFunctionInMainThread([&, t, i] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Drain while the threads post, as frames would.
    for (int spins = 0; spins < 1000; ++spins) {
        scheduler.runFunctionsQueuedForMainThread();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The loop above may end before the threads have finished posting, so one more run after the
    // joins collects what is left.
    scheduler.runFunctionsQueuedForMainThread();
    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) {
            // The order is checked within one thread's functions; how the threads interleave is
            // left open.
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
        }
    }
}

TEST_F(SchedulerTest, FunctionsQueuedWhileTheQueueRunsWaitForTheNextRun) {
    int outer = 0;
    int inner = 0;
    scheduler.performFunctionInMainThread([&] {
        ++outer;
        // Posting from inside a running function must neither block nor extend the current run. If
        // it extended the run, a function that keeps posting itself would hold up the frame for
        // good.
        scheduler.performFunctionInMainThread([&] { ++inner; });
    });
    scheduler.runFunctionsQueuedForMainThread();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    scheduler.runFunctionsQueuedForMainThread();
    EXPECT_EQ(inner, 1);
}

}  // namespace
