// Host callbacks from several host threads at once reach the game on the main thread only, in
// each thread's order, each exactly once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "host/HostMethods.h"
#include "services/AdSupersonicCallbacks.h"
#include "services/GameCenterManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchOfferwallEvent.h"
#include "services/VindletActivityCallbacks.h"

namespace game_test {
namespace {

// Posts numbered offerwall rewards from several host threads and checks what a listener on the
// game side hears. The rewards pass through the static callbacks, wait until the test runs a
// frame, and then come out as custom events that read the amount back from the manager. A second
// test uses the same route for a list of scores whose owner changes it right after the call.
class HostCallbackThreadsTest : public HostedServicesTest {};

TEST_F(HostCallbackThreadsTest, ReportsFromSeveralThreadsArriveOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kReportsPerThread = 50;
    const std::thread::id mainThread = std::this_thread::get_id();
    const int gemsBefore = context().getGemsCount();

    // With the offerwall closed, every reward is announced as it arrives; the announced reward
    // tells which report it was.
    LL::SuperSonicManager::shared();
    LL::AdSupersonicCallbacks::offerwallClosedCallback();
    // The close has to be handled before the rewards, so it gets a frame of its own before the
    // threads start.
    frame();
    std::vector<int> announced;
    bool elsewhere = false;
    eng::EventListenerCustom* listener =
        eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LL::SuperSonicManagerWatchOfferwallEvent::kEventName, [&](eng::EventCustom*) {
                // Sticky: one call on another thread keeps it true to the end.
                elsewhere = elsewhere || std::this_thread::get_id() != mainThread;
                // Read while the event is dispatched, because the manager holds a single last
                // reward that the next one replaces.
                announced.push_back(LL::SuperSonicManager::shared()->lastOfferwallReward());
            });

    // Rewards of 1000 t + i + 1 gems: thread t, report i.
    const LL::TestHost::GateId start = host_.addGate();
    for (int thread = 0; thread < kThreads; ++thread) {
        host_.runOnHostThread(
            [thread] {
                for (int report = 0; report < kReportsPerThread; ++report) {
                    // Thread 2, report 7 sends 2008. The added 1 keeps the first reward of thread
                    // 0 above zero.
                    LL::AdSupersonicCallbacks::offerwallRewardedCallback(1000 * thread + report +
                                                                         1);
                }
            },
            LL::TestHost::whenOpen(start));
    }
    host_.openGate(start);
    host_.joinHostThreads();
    EXPECT_TRUE(announced.empty()) << "nothing reaches the game before the main thread runs";
    EXPECT_EQ(context().getGemsCount(), gemsBefore);

    frame();
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(announced.size(), static_cast<std::size_t>(kThreads * kReportsPerThread));
    std::map<int, std::vector<int>> byThread;
    long long credited = 0;
    for (const int gems : announced) {
        // Undoes the numbering: 2008 gives thread 2007 / 1000 = 2 and report 2007 % 1000 = 7. This
        // holds while a thread sends at most 1000 reports.
        byThread[(gems - 1) / 1000].push_back((gems - 1) % 1000);
        credited += gems;
    }
    for (int thread = 0; thread < kThreads; ++thread) {
        std::vector<int> expected;
        for (int report = 0; report < kReportsPerThread; ++report) {
            expected.push_back(report);
        }
        // Comparing whole lists catches a lost, doubled or swapped report, while the threads may
        // interleave freely.
        EXPECT_EQ(byThread[thread], expected) << "thread " << thread;
    }
    EXPECT_EQ(context().getGemsCount(), gemsBefore + credited);

    // Another frame would bring out anything still queued or delivered twice.
    frame();
    EXPECT_EQ(announced.size(), static_cast<std::size_t>(kThreads * kReportsPerThread))
        << "each report once";
    // The lambda refers to locals of this test, so the listener must not outlive them.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(HostCallbackThreadsTest, ArgumentsAreCopiedBeforeTheHostThreadLetsThemGo) {
    setSignedIn(true);
    host_.setAnswer(LL::HostMethods::loadScores);
    std::vector<LL::GameCenterScore> heard;
    LL::GameCenterManager::shared()->loadScores(
        "board", [&heard](LL::GameCenterManager*, const std::vector<LL::GameCenterScore>& scores,
                          bool) { heard = scores; });
    host_.runOnHostThread([] {
        std::vector<LL::GameCenterScore> scores(1);
        // Long enough that common string implementations keep it on the heap, so a shared buffer
        // would show the later change.
        scores[0].name = std::string(64, 'x');
        LL::VindletActivityCallbacks::loadScoresCallback(scores, false);
        scores[0].name = "changed after the call";
    });
    deliver();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, std::string(64, 'x'));
}

}  // namespace
}  // namespace game_test
