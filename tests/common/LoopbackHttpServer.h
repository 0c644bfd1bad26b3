#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace test_common {

// A small HTTP server on 127.0.0.1, on a port of its own, for tests of network clients. One
// thread answers the connections one after the other, each with the reply of its request
// target (path and query as sent) or a 404. Everything it does is bounded: the number of
// connections, the time it waits for a request, and the delay of a slow reply, which the
// server's destruction cuts short.
class LoopbackHttpServer {
public:
    struct Reply {
        explicit Reply(int replyStatus = 200, std::string replyBody = {})
            : status(replyStatus), body(std::move(replyBody)) {}
        Reply&& repeated(std::size_t times) && {
            bodyRepeats = times;
            return std::move(*this);
        }
        Reply&& withoutLength() && {
            declareLength = false;
            return std::move(*this);
        }
        Reply&& after(std::chrono::milliseconds wait) && {
            delay = wait;
            return std::move(*this);
        }
        Reply&& withHeader(std::string line) && {
            headers.push_back(std::move(line));
            return std::move(*this);
        }

        int status;
        std::string body;
        // Sent this many times: large answers without a large string.
        std::size_t bodyRepeats = 1;
        // Without a declared length the body ends when the connection closes.
        bool declareLength = true;
        // Waited before anything is sent.
        std::chrono::milliseconds delay{0};
        // Extra header lines, such as "Location: ...", without their line ends.
        std::vector<std::string> headers;
    };

    static constexpr std::size_t kMaxConnections = 64;

    // Throws when no socket can be bound.
    explicit LoopbackHttpServer(std::map<std::string, Reply> replies);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT" followed by `target`.
    std::string url(const std::string& target) const;
    // The request targets received so far, in order.
    std::vector<std::string> targets() const;

private:
    void serve();
    void answer(int connection);
    // False when the server stopped during the wait.
    bool waitFor(std::chrono::milliseconds delay);

    const std::map<std::string, Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<std::string> targets_;
    std::thread thread_;
};

}  // namespace test_common
