#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/Host.h"

namespace LL {

// When the test host's work on a host thread runs: after the gate (if any) opens, then after
// the delay.
struct TestHostTiming {
    std::chrono::milliseconds delay{0};
    std::optional<int> gate;
};

// A host for tests. Every method is scripted on its own: absent (the default), answering at
// once with a typed value, or answering and then doing more on a host thread of its own — at
// once, after a delay, or when the test opens a gate — as a real host calls the native
// callbacks from its threads. Every call is recorded, in order, with its arguments.
//
// Scripting and calls belong to the main thread; only the work handed to host threads runs
// elsewhere. The destructor cancels work that has not started (threads waiting on a delay or
// on a gate that was never opened) and joins every host thread.
class TestHost : public Host {
public:
    using Arguments = std::vector<HostArgument>;
    // Computes the answer of a call from its arguments.
    using Answer = std::function<HostResult(const Arguments&)>;
    // Runs on a host thread with a copy of the call's arguments.
    using HostWork = std::function<void(const Arguments&)>;
    using GateId = int;

    using Timing = TestHostTiming;
    static Timing after(std::chrono::milliseconds delay) { return Timing{delay, std::nullopt}; }
    static Timing whenOpen(GateId gate) { return Timing{std::chrono::milliseconds(0), gate}; }

    struct Call {
        HostMethod method;
        Arguments arguments;
        // False for a call to a method the host lacked.
        bool answered = false;
    };

    TestHost() = default;
    ~TestHost() override;

    bool hasStaticMethod(const HostMethod& method) const override;
    std::optional<HostResult> callStaticMethod(const HostMethod& method,
                                               const Arguments& arguments) override;

    // --- scripting, per method (class path, name and signature all count) ----------------
    void setAbsent(const HostMethod& method);
    void setAnswer(const HostMethod& method, HostResult result = {});
    void setAnswer(const HostMethod& method, Answer answer);
    // Present, answering `result`; each call then starts a host thread that runs `work`.
    void setAnswerLater(const HostMethod& method, HostWork work, Timing timing = {},
                        HostResult result = {});
    // Every method of the bridge's table present, answering the empty value of its result
    // type: "" for a string, false, 0, none for void. Scripts set before are replaced.
    void offerEveryMethod();

    // --- host threads ---------------------------------------------------------------------
    // Work the host does unprompted, such as a callback nobody asked for.
    void runOnHostThread(std::function<void()> work, Timing timing = {});
    GateId addGate();
    void openGate(GateId gate);
    // Waits until every host thread started so far has ended. Open their gates first.
    void joinHostThreads();

    // --- what was called ------------------------------------------------------------------
    std::vector<Call> calls() const;
    // Answered calls of the method with that name (any class, any signature), in order.
    std::vector<Call> callsTo(const std::string& name) const;
    std::size_t callCount(const std::string& name) const { return callsTo(name).size(); }
    void clearCalls();
    // The notifications the answered calls leave scheduled, by name in the order they were
    // scheduled: a schedule under a name already there replaces it, a cancel removes it.
    std::vector<std::string> scheduledNotifications() const;

    // "com/x/Y.name(sig)(\"text\", 3, 4L, true)" — a 64-bit integer with "L", as Java writes a
    // long. For failure messages and tables of expected calls.
    static std::string describe(const Call& call);
    static std::string describe(const HostArgument& argument);

private:
    struct Script {
        Answer answer;
        HostWork later;
        Timing timing;
    };

    void startHostThread(std::function<void()> work, Timing timing);

    std::map<HostMethod, Script> scripts_;
    mutable std::mutex callsMutex_;
    std::vector<Call> calls_;

    std::mutex threadsMutex_;
    std::condition_variable threadsChanged_;
    bool stopping_ = false;
    std::set<GateId> openGates_;
    GateId nextGate_ = 1;
    std::vector<std::thread> threads_;
};

}  // namespace LL
