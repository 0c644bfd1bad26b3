/*
 * Exercises the fake platform host that stands in for the Java side, so that other tests can rely
 * on its scripting and its call log. A test scripts an answer for a method, calls it directly or
 * through the static LL::Host helpers, then reads the recorded calls. Work scripted to run later
 * goes to host threads, which must be joined before its results are read. Installing a host
 * changes a process-wide current host, so a test that does so has to put the previous one back.
 */
#include "services/hosts/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/HostMethods.h"

namespace game_test {
namespace {

using LL::HostArgument;
using LL::HostMethods;
using LL::HostResult;
using LL::TestHost;

// The attempt is logged with answered false, so calls() holds one entry while callCount stays at
// 0. A test can therefore tell a method that was tried from one that was served.
TEST(TestHostTest, AnUnscriptedMethodIsAbsentAndTheAttemptIsRecorded) {
    TestHost host;
    EXPECT_FALSE(host.hasStaticMethod(HostMethods::hasVideo));
    EXPECT_FALSE(host.callStaticMethod(HostMethods::hasVideo, {}).has_value());
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_FALSE(host.calls()[0].answered);
    EXPECT_EQ(host.callCount("hasVideo"), 0u) << "only answered calls count";
}

TEST(TestHostTest, AMethodIsKnownByItsClassNameAndSignature) {
    TestHost host;
    host.setAnswer(HostMethods::logEvent);
    EXPECT_TRUE(host.hasStaticMethod(HostMethods::logEvent));
    EXPECT_FALSE(host.hasStaticMethod(HostMethods::logEventWithParameters))
        << "same name, other signature";
    // The name and signature are those of the scripted logEvent and only the class differs, so a
    // lookup that skipped the class would fail here.
    EXPECT_FALSE(host.hasStaticMethod(
        {HostMethods::kAdSupersonic, "logEvent", HostMethods::logEvent.signature}));
    host.setAbsent(HostMethods::logEvent);
    EXPECT_FALSE(host.hasStaticMethod(HostMethods::logEvent));
}

TEST(TestHostTest, AnswersAreTypedAndMayDependOnTheArguments) {
    TestHost host;
    host.setAnswer(HostMethods::appVersion, HostResult(std::string("2.5")));
    host.setAnswer(HostMethods::getInternetConnection,
                   [](const TestHost::Arguments&) { return HostResult(std::int64_t{1}); });
    // The answer depends only on whether arguments were passed: the call without any gives true,
    // and the call with one gives false although that argument is itself true.
    host.setAnswer(HostMethods::isAuthenticated, [](const TestHost::Arguments& arguments) {
        return HostResult(arguments.empty());
    });

    EXPECT_EQ(LL::Host::current().callStaticMethod(HostMethods::appVersion, {}), std::nullopt)
        << "not installed yet";
    // The host is a local object, so the previous one must be restored before the test ends, or
    // current() would point at a destroyed host. The checks in between are EXPECT and not ASSERT,
    // as a fatal failure would return before the restore.
    LL::Host* previous = LL::Host::setCurrent(&host);
    EXPECT_EQ(LL::Host::callString(HostMethods::appVersion), "2.5");
    EXPECT_EQ(LL::Host::callInteger(HostMethods::getInternetConnection), 1);
    EXPECT_TRUE(LL::Host::callBool(HostMethods::isAuthenticated));
    EXPECT_FALSE(LL::Host::callBool(HostMethods::isAuthenticated, {HostArgument(true)}));
    EXPECT_EQ(LL::Host::callString(HostMethods::getInternetConnection), std::nullopt)
        << "an integer is no string";
    LL::Host::setCurrent(previous);
}

TEST(TestHostTest, EveryMethodOfTheTableCanBeOfferedWithTheEmptyAnswerOfItsType) {
    TestHost host;
    // The empty answer follows the return type: an empty string, false, a 64-bit zero, or a
    // HostResult without a value for a method that returns nothing. Each is still an answer,
    // unlike the nullopt of an absent method.
    host.offerEveryMethod();
    for (const LL::HostMethod& method : HostMethods::all()) {
        EXPECT_TRUE(host.hasStaticMethod(method)) << method.name;
    }
    EXPECT_EQ(host.callStaticMethod(HostMethods::buildVersion, {}), HostResult(std::string()));
    EXPECT_EQ(host.callStaticMethod(HostMethods::hasOfferwall, {}), HostResult(false));
    EXPECT_EQ(host.callStaticMethod(HostMethods::getInternetConnection, {}),
              HostResult(std::int64_t{0}));
    EXPECT_EQ(host.callStaticMethod(HostMethods::watchVideo, {}), HostResult());
}

TEST(TestHostTest, CallsAreRecordedInOrderWithTheirArguments) {
    TestHost host;
    host.offerEveryMethod();
    host.callStaticMethod(HostMethods::submitScore,
                          {HostArgument(std::string("board")), HostArgument(std::int64_t{250})});
    host.callStaticMethod(HostMethods::logEventWithParameters,
                          {HostArgument(std::string("level")),
                           HostArgument(std::map<std::string, std::string>{{"a", "1"}})});
    const std::vector<TestHost::Call> calls = host.calls();
    ASSERT_EQ(calls.size(), 2u);
    // The text is class, name, signature and then the arguments: strings are quoted and a 64-bit
    // integer gets an L suffix, so 250 reads 250L.
    EXPECT_EQ(TestHost::describe(calls[0]),
              "com/quillory/bolo3/VindletActivity.submitScore(Ljava/lang/String;J)V(\"board\", "
              "250L)");
    EXPECT_EQ(TestHost::describe(calls[1].arguments[1]), "{\"a\": \"1\"}");
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

TEST(TestHostTest, WorkAfterACallRunsOnAHostThreadWithTheCallsArguments) {
    TestHost host;
    std::atomic<bool> onOtherThread{false};
    std::string seen;
    // Taken outside the callback, since inside it get_id() would name the host thread and the
    // comparison would prove nothing.
    const std::thread::id main = std::this_thread::get_id();
    host.setAnswerLater(HostMethods::loadScores, [&](const TestHost::Arguments& arguments) {
        onOtherThread = std::this_thread::get_id() != main;
        seen = std::get<std::string>(arguments.at(0));
    });
    host.callStaticMethod(HostMethods::loadScores, {HostArgument(std::string("board"))});
    // The join must come before the checks: the callback writes seen, a plain string, from another
    // thread.
    host.joinHostThreads();
    EXPECT_TRUE(onOtherThread);
    EXPECT_EQ(seen, "board");
}

TEST(TestHostTest, AGateHoldsHostWorkUntilTheTestOpensIt) {
    TestHost host;
    const TestHost::GateId gate = host.addGate();
    std::atomic<int> runs{0};
    host.runOnHostThread([&runs] { ++runs; }, TestHost::whenOpen(gate));
    // The pause gives work that ignores the gate time to show itself. A slow machine can't make
    // this check fail wrongly, because nothing opens the gate before line's end of the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(runs, 0);
    host.openGate(gate);
    host.joinHostThreads();
    EXPECT_EQ(runs, 1);
}

TEST(TestHostTest, DestructionCancelsWorkStillWaiting) {
    // Declared outside the inner block so that the counter outlives the host and its threads, and
    // can be read after the destructor has run.
    std::atomic<int> runs{0};
    {
        TestHost host;
        // The gate's id is not kept, so nothing can ever open it, and the second piece of work
        // waits an hour. The destructor has to drop both without waiting for them.
        host.runOnHostThread([&runs] { ++runs; }, TestHost::whenOpen(host.addGate()));
        host.runOnHostThread([&runs] { ++runs; }, TestHost::after(std::chrono::hours(1)));
    }
    EXPECT_EQ(runs, 0);
}

TEST(TestHostTest, ScheduledNotificationsFollowTheSchedulesAndCancels) {
    TestHost host;
    host.offerEveryMethod();
    auto show = [&host](const std::string& name) {
        host.callStaticMethod(HostMethods::showLocalNotification,
                              {HostArgument(std::string("text")), HostArgument(std::int32_t{60}),
                               HostArgument(name)});
    };
    auto cancel = [&host](const std::string& name) {
        host.callStaticMethod(HostMethods::cancelLocalNotification, {HostArgument(name)});
    };
    show("Day 1");
    show("Day 2");
    // Scheduling a name again replaces its earlier entry and moves it to the end, which is why Day
    // 1 is listed once and after Day 2.
    show("Day 1");
    EXPECT_EQ(host.scheduledNotifications(), (std::vector<std::string>{"Day 2", "Day 1"}));
    cancel("Day 2");
    EXPECT_EQ(host.scheduledNotifications(), (std::vector<std::string>{"Day 1"}));
    host.callStaticMethod(HostMethods::cancelAllLocalNotifications, {});
    EXPECT_TRUE(host.scheduledNotifications().empty());
}

}  // namespace
}  // namespace game_test
