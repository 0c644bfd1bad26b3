/*
 * Answers HTTP requests on the loopback address with replies prepared by a test. The constructor
 * opens the listening socket before it starts the thread, which runs serve() and passes one
 * connection at a time to answer(). The mutex guards the stop flag and the list of targets, both
 * shared with the test's thread, while the replies are constant and need no lock. The destructor
 * sets the flag, wakes a delayed reply and joins the thread before closing the socket it uses.
 */
#include "tests/common/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace test_common {

namespace {

// Also roughly how long an idle server takes to notice that it should stop.
constexpr int kAcceptPollMilliseconds = 20;
constexpr int kRequestPollMilliseconds = 2000;
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

// Sends everything or gives up (the client may have closed the connection on purpose).
bool sendAll(int connection, const char* data, std::size_t length) {
    while (length > 0) {
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE and by default
        // end the whole test process.
        const ssize_t sent = ::send(connection, data, length, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        length -= static_cast<std::size_t>(sent);
    }
    return true;
}

// The request head, up to its blank line; empty when none came in time.
std::string readHead(int connection) {
    std::string head;
    char buffer[1024];
    // The whole head is searched each time, because the blank line may be split between two reads.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestBytes) {
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, kRequestPollMilliseconds) <= 0) {
            return {};
        }
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return {};
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    return head;
}

// "GET /a/b?c HTTP/1.1" gives "/a/b?c".
std::string targetOf(const std::string& head) {
    const std::size_t first = head.find(' ');
    // Passes npos on when there is no first space; npos + 1 would wrap to 0 and search from the
    // start.
    const std::size_t second = first == std::string::npos ? first : head.find(' ', first + 1);
    if (second == std::string::npos) {
        return {};
    }
    // In "GET /a/b?c HTTP/1.1" the spaces are at 3 and 10, which gives 10 - 3 - 1 = 6 characters
    // from index 4.
    return head.substr(first + 1, second - first - 1);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::map<std::string, Reply> replies)
    : replies_(std::move(replies)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        throw std::runtime_error("no socket for the loopback server");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        // The socket is closed by hand just before, since a constructor that throws gets no
        // destructor call.
        throw std::runtime_error("the loopback server cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, so the thread finds the socket and port already set.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Changed under the lock, so that a waiting reply cannot miss the wake-up between checking
        // the flag and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> LoopbackHttpServer::targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

void LoopbackHttpServer::serve() {
    std::size_t served = 0;
    while (served < kMaxConnections) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                return;
            }
        }
        pollfd ready{listener_, POLLIN, 0};
        // Polling with a limit, instead of blocking in accept, brings the loop back to the stop
        // flag.
        if (::poll(&ready, 1, kAcceptPollMilliseconds) <= 0) {
            continue;
        }
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            continue;
        }
        // A client that stops reading cannot hold the server.
        timeval sendLimit{2, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        answer(connection);
        ::close(connection);
        ++served;
    }
}

void LoopbackHttpServer::answer(int connection) {
    const std::string target = targetOf(readHead(connection));
    if (target.empty()) {
        return;
    }
    {
        // The target is recorded before the delay, so a test can see a request whose reply is
        // still pending. The lock ends with this block because waitFor takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(target);
    }
    const auto found = replies_.find(target);
    const Reply reply = found != replies_.end() ? found->second : Reply(404, "not found");
    if (!waitFor(reply.delay)) {
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\n";
    if (reply.declareLength) {
        // The length covers all repeats: a body of 1000 bytes sent 3 times declares 3000.
        head += "Content-Length: " + std::to_string(reply.body.size() * reply.bodyRepeats) + "\r\n";
    }
    for (const std::string& header : reply.headers) {
        head += header + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    if (!sendAll(connection, head.data(), head.size())) {
        return;
    }
    for (std::size_t i = 0; i < reply.bodyRepeats; ++i) {
        if (!sendAll(connection, reply.body.data(), reply.body.size())) {
            return;
        }
    }
}

bool LoopbackHttpServer::waitFor(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait releases the mutex meanwhile, so targets() and the destructor are not held up. It
    // returns the flag's state, hence the negation.
    return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

}  // namespace test_common
