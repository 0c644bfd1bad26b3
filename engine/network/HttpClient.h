#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpClientSettings.h"
#include "engine/network/HttpRequest.h"

namespace eng {

class CurlTransfers;
class Scheduler;

// GET requests over http, https and file URLs, run on a thread of the client's own. Each
// answer goes through the scheduler's main-thread queue, so a completion runs on the main
// thread during a frame, never inside `send`. Certificates are always verified; the settings
// bound the time, the size and the number of requests.
//
// Destroying the client aborts what is in flight: no completion runs afterwards, and the
// completions still held are destroyed on the calling thread.
//
// All members are for the main thread.
class HttpClient {
public:
    // The engine's client: made on first use for the director that exists then, and gone
    // with that director.
    static HttpClient* getInstance();
    static void destroyInstance();

    // Answers through `scheduler` (retained), or the current director's when null.
    explicit HttpClient(HttpClientSettings settings = {}, Scheduler* scheduler = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A URL that does not parse, has a scheme other than http, https or file, or finds the
    // client full fails; its completion still runs later, on the main thread.
    void send(HttpRequest request);

    // Requests whose completion has not run yet.
    std::size_t getPendingCount() const;
    // Blocks until every transfer has ended and its answer waits in the main-thread queue;
    // false when `limit` passed first.
    bool waitUntilTransfersEnd(std::chrono::milliseconds limit);

    const HttpClientSettings& getSettings() const { return settings_; }

private:
    struct Completions;

    void answerLater(std::uint64_t id, HttpResponse response);

    const HttpClientSettings settings_;
    // Kept alive while transfers may still queue answers on it, whatever the director does.
    RefPtr<Scheduler> scheduler_;
    // Held on the main thread only; the queued answers see it through weak references, which
    // expire with the client.
    std::shared_ptr<Completions> completions_;
    std::unique_ptr<CurlTransfers> transfers_;
};

}  // namespace eng
