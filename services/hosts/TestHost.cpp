/*
 * Plays a scripted Java host for tests. A call looks up its method's script, is recorded, gets its
 * answer, and may then start a thread for follow-up work. Those threads wait on one condition
 * variable for their gate, their delay or the shutdown of the host. threadsMutex_ guards the
 * threads, gates and stop flag, and callsMutex_ guards the call record; the scripts have no lock
 * and must stay on one thread.
 */
#include "services/hosts/TestHost.h"

#include <type_traits>
#include <utility>

#include "host/HostMethods.h"

namespace LL {

namespace {

// The empty answer of a method, from the return type that ends its JNI signature.
HostResult emptyAnswerFor(const std::string& signature) {
    // The return type follows the last parenthesis: "(I)Z" leaves "Z" and answers false, while
    // "(I)V" falls through to the empty variant. Both "I" and "J" answer a 64-bit zero.
    const std::size_t close = signature.rfind(')');
    const std::string returned = close == std::string::npos ? "" : signature.substr(close + 1);
    if (returned == "Ljava/lang/String;") {
        return std::string();
    }
    if (returned == "Z") {
        return false;
    }
    if (returned == "I" || returned == "J") {
        return std::int64_t{0};
    }
    return std::monostate();
}

// Escapes quotes and backslashes only, so a"b becomes "a\"b"; a line break is kept as it is.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

TestHost::~TestHost() {
    {
        // The flag is set under the lock so that a thread which has just tested its condition, but
        // is not yet asleep, cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(threadsMutex_);
        stopping_ = true;
    }
    threadsChanged_.notify_all();
    // The threads use this object's mutex and condition variable, so they must end before the
    // members are destroyed. Work already running is waited for, not interrupted.
    joinHostThreads();
}

bool TestHost::hasStaticMethod(const HostMethod& method) const {
    return scripts_.count(method) != 0;
}

std::optional<HostResult> TestHost::callStaticMethod(const HostMethod& method,
                                                     const Arguments& arguments) {
    const auto script = scripts_.find(method);
    {
        std::lock_guard<std::mutex> lock(callsMutex_);
        // Recorded before the answer is computed, so calls made from inside an answer come later
        // in the list. Calls to absent methods are recorded too, marked as not answered.
        calls_.push_back(Call{method, arguments, script != scripts_.end()});
    }
    if (script == scripts_.end()) {
        return std::nullopt;
    }
    // Copies: the answer may re-script this very method.
    const Script current = script->second;
    HostResult result = current.answer ? current.answer(arguments) : HostResult();
    // The thread starts after the answer is computed, but with no delay or gate its work may run
    // before the caller has received the result.
    if (current.later) {
        startHostThread([work = current.later, arguments] { work(arguments); }, current.timing);
    }
    return result;
}

void TestHost::setAbsent(const HostMethod& method) {
    scripts_.erase(method);
}

void TestHost::setAnswer(const HostMethod& method, HostResult result) {
    scripts_[method] = Script{[result](const Arguments&) { return result; }, nullptr, {}};
}

void TestHost::setAnswer(const HostMethod& method, Answer answer) {
    scripts_[method] = Script{std::move(answer), nullptr, {}};
}

void TestHost::setAnswerLater(const HostMethod& method, HostWork work, Timing timing,
                              HostResult result) {
    scripts_[method] =
        Script{[result](const Arguments&) { return result; }, std::move(work), timing};
}

void TestHost::offerEveryMethod() {
    for (const HostMethod& method : HostMethods::all()) {
        setAnswer(method, emptyAnswerFor(method.signature));
    }
}

void TestHost::runOnHostThread(std::function<void()> work, Timing timing) {
    startHostThread(std::move(work), timing);
}

// Numbers count up from 1 and are not reused, and an opened gate stays open for work that is
// started later.
TestHost::GateId TestHost::addGate() {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    return nextGate_++;
}

void TestHost::openGate(GateId gate) {
    {
        std::lock_guard<std::mutex> lock(threadsMutex_);
        openGates_.insert(gate);
    }
    threadsChanged_.notify_all();
}

void TestHost::joinHostThreads() {
    // Host work may start more host threads while the first ones are joined.
    for (;;) {
        std::vector<std::thread> started;
        {
            std::lock_guard<std::mutex> lock(threadsMutex_);
            // Takes the list out under the lock and joins without it, because the threads need the
            // same mutex to get past their waits. The loop ends when a pass finds no newly started
            // threads.
            started.swap(threads_);
        }
        if (started.empty()) {
            return;
        }
        for (std::thread& thread : started) {
            thread.join();
        }
    }
}

void TestHost::startHostThread(std::function<void()> work, Timing timing) {
    std::lock_guard<std::mutex> lock(threadsMutex_);
    threads_.emplace_back([this, work = std::move(work), timing] {
        {
            // A new thread cannot pass this point until startHostThread() has stored it and
            // released the mutex.
            std::unique_lock<std::mutex> wait(threadsMutex_);
            // Without a gate the condition holds at once. Otherwise each notification makes the
            // thread check its own gate, so opening gate 1 does not release work waiting on gate
            // 2.
            threadsChanged_.wait(wait, [this, &timing] {
                return stopping_ || !timing.gate || openGates_.count(*timing.gate) != 0;
            });
            // The delay counts from the opening of the gate, not from the call. Notifications for
            // other gates do not cut it short; only stopping does.
            if (timing.delay.count() > 0) {
                threadsChanged_.wait_for(wait, timing.delay, [this] { return stopping_; });
            }
            if (stopping_) {
                return;
            }
        }
        // Runs with the mutex released, so the work may itself open gates or start further host
        // threads.
        work();
    });
}

std::vector<TestHost::Call> TestHost::calls() const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    return calls_;
}

std::vector<TestHost::Call> TestHost::callsTo(const std::string& name) const {
    std::vector<Call> matching;
    // calls() returns a copy, so moving entries out of it leaves the record intact.
    for (Call& call : calls()) {
        if (call.answered && call.method.name == name) {
            matching.push_back(std::move(call));
        }
    }
    return matching;
}

void TestHost::clearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.clear();
}

// Replays the recorded calls from the start, so clearCalls() also forgets what was scheduled.
// Calls to absent methods change nothing.
std::vector<std::string> TestHost::scheduledNotifications() const {
    std::vector<std::string> scheduled;
    // A missing argument or one that is not a string reads as an empty name.
    auto nameAt = [](const Call& call, std::size_t index) {
        const std::string* name = index < call.arguments.size()
                                      ? std::get_if<std::string>(&call.arguments[index])
                                      : nullptr;
        return name != nullptr ? *name : std::string();
    };
    for (const Call& call : calls()) {
        if (!call.answered) {
            continue;
        }
        if (call.method == HostMethods::showLocalNotification) {
            const std::string name = nameAt(call, 2);
            // Scheduling a name again moves it to the end: a, b, a leaves b, a.
            std::erase(scheduled, name);
            scheduled.push_back(name);
        } else if (call.method == HostMethods::cancelLocalNotification) {
            std::erase(scheduled, nameAt(call, 0));
        } else if (call.method == HostMethods::cancelAllLocalNotifications) {
            scheduled.clear();
        }
    }
    return scheduled;
}

std::string TestHost::describe(const Call& call) {
    std::string out = call.method.classPath + "." + call.method.name + call.method.signature + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        out += (i == 0 ? "" : ", ") + describe(call.arguments[i]);
    }
    return out + ")" + (call.answered ? "" : " [absent]");
}

std::string TestHost::describe(const HostArgument& argument) {
    // The last branch takes the remaining number types, so a new alternative in HostArgument that
    // std::to_string does not accept needs a branch of its own.
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return quoted(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
                return "bytes[" + std::to_string(value.size()) + "]";
            } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
                std::string out = "{";
                for (const auto& [key, text] : value) {
                    // A size of 1 means that only the opening brace is there, so the first entry
                    // gets no comma.
                    out += (out.size() == 1 ? "" : ", ") + quoted(key) + ": " + quoted(text);
                }
                return out + "}";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // A Java long, so that it reads apart from an int.
                return std::to_string(value) + "L";
            } else {
                return std::to_string(value);
            }
        },
        argument);
}

}  // namespace LL
