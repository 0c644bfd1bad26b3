#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClientSettings.h"
#include "engine/network/HttpResponse.h"

namespace eng {

// The transfers of one network client, run by libcurl on a thread of their own. Only plain
// data crosses threads: a request is an id, a URL and a tag; its answer goes to `deliver`,
// which is called on the transfer thread.
class CurlTransfers {
public:
    using Deliver = std::function<void(std::uint64_t id, HttpResponse response)>;

    CurlTransfers(const HttpClientSettings& settings, Deliver deliver);
    // Aborts the transfers in progress and drops the waiting ones without delivering them.
    ~CurlTransfers();
    CurlTransfers(const CurlTransfers&) = delete;
    CurlTransfers& operator=(const CurlTransfers&) = delete;

    // Any thread. The URL's scheme must already have been checked.
    void start(std::uint64_t id, std::string url, std::string tag);
    // True once nothing waits or runs (every answer delivered); false after `limit`.
    bool waitUntilIdle(std::chrono::milliseconds limit);

private:
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::string tag;
    };
    struct Transfer;

    void run();
    // A transfer waits and a slot is free: the thread must not sleep.
    bool canStartMore();
    std::size_t concurrency() const;
    void begin(Job job);
    void finish(Transfer* transfer, int result);
    // Delivers a failure for a request that never ran, and counts it finished.
    void fail(std::uint64_t id, std::string tag, std::string errorText);
    void markFinished();

    const HttpClientSettings settings_;
    const Deliver deliver_;
    void* multi_ = nullptr;

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> waiting_;
    // Waiting plus running.
    std::size_t unfinished_ = 0;
    bool stopping_ = false;

    // Touched only by the transfer thread.
    std::vector<std::unique_ptr<Transfer>> running_;

    std::thread thread_;
};

}  // namespace eng
