/*
 * Numbers each request, files its completion in a table under that id, and hands accepted URLs to
 * the transfer object. Refusals and transfer results both go through `answerLater`, which queues a
 * main-thread function that looks the id up and runs the completion. That function reaches the
 * table by a weak pointer, so an answer that comes after the client's end finds nothing to call.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/media/CacheLifetime.h"
#include "engine/network/CurlTransfers.h"

namespace eng {

namespace {

HttpClient* gSharedClient = nullptr;

// The URL's scheme in lower case, or nothing when the URL does not parse.
std::optional<std::string> schemeOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> scheme;
    char* text = nullptr;
    // With flags 0 a URL without a scheme is an error; libcurl neither guesses one nor adds a
    // default.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &text, 0) == CURLUE_OK) {
        scheme = text;
        std::transform(scheme->begin(), scheme->end(), scheme->begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    // `text` is still null when either call failed, and `curl_free` accepts null.
    curl_free(text);
    curl_url_cleanup(parsed);
    return scheme;
}

// Why the client refuses the URL; empty when it may be fetched.
std::string refusalOf(const std::string& url) {
    const std::optional<std::string> scheme = schemeOf(url);
    if (!scheme) {
        return "the URL is malformed";
    }
    if (*scheme != "http" && *scheme != "https" && *scheme != "file") {
        return "the URL scheme \"" + *scheme + "\" is not allowed";
    }
    return {};
}

}  // namespace

struct HttpClient::Completions {
    std::map<std::uint64_t, HttpCompletion> byId;
    std::uint64_t lastId = 0;

    void complete(std::uint64_t id, const HttpResponse& response) {
        const auto found = byId.find(id);
        // An id without an entry is ignored, so a second answer to the same request does nothing.
        if (found == byId.end()) {
            return;
        }
        // Taken out first: the completion may send again or destroy the client.
        HttpCompletion completion = std::move(found->second);
        byId.erase(found);
        if (completion) {
            completion(response);
        }
    }
};

HttpClient* HttpClient::getInstance() {
    if (gSharedClient == nullptr) {
        gSharedClient = new HttpClient();
        bindCacheToDirector([] {}, [] { destroyInstance(); });
    }
    return gSharedClient;
}

void HttpClient::destroyInstance() {
    // The pointer is null before the destructor starts, so code reached from the destructor cannot
    // get the dying client. Without a client this deletes null, which does nothing.
    delete std::exchange(gSharedClient, nullptr);
}

HttpClient::HttpClient(HttpClientSettings settings, Scheduler* scheduler)
    : settings_(settings),
      scheduler_(scheduler != nullptr ? scheduler : Director::getInstance()->getScheduler()),
      completions_(std::make_shared<Completions>()) {
    // Made last, because its callback uses the scheduler and the completion table from another
    // thread.
    transfers_ = std::make_unique<CurlTransfers>(
        settings_,
        [this](std::uint64_t id, HttpResponse response) { answerLater(id, std::move(response)); });
}

HttpClient::~HttpClient() {
    // Joins the transfer thread: nothing queues answers after this.
    transfers_.reset();
    // Only after the join, since `answerLater` reads this pointer on the transfer thread.
    completions_.reset();
}

void HttpClient::send(HttpRequest request) {
    const std::uint64_t id = ++completions_->lastId;
    std::string refusal = refusalOf(request.url);
    // Counts the requests before this one: with a limit of 64, the 65th is refused.
    if (refusal.empty() && completions_->byId.size() >= settings_.maxPendingRequests) {
        refusal = "too many requests are pending";
    }
    // Filed for refused requests too, so they count as pending until their answer has run, and
    // before `start`, so the entry exists when an answer comes.
    completions_->byId.emplace(id, std::move(request.completion));
    if (!refusal.empty()) {
        HttpResponse response;
        response.tag = std::move(request.tag);
        response.errorText = std::move(refusal);
        answerLater(id, std::move(response));
        return;
    }
    transfers_->start(id, std::move(request.url), std::move(request.tag));
}

std::size_t HttpClient::getPendingCount() const {
    return completions_->byId.size();
}

bool HttpClient::waitUntilTransfersEnd(std::chrono::milliseconds limit) {
    return transfers_->waitUntilIdle(limit);
}

// Any thread.
void HttpClient::answerLater(std::uint64_t id, HttpResponse response) {
    scheduler_->performFunctionInMainThread([completions = std::weak_ptr<Completions>(completions_),
                                             id, response = std::move(response)] {
        // The lock keeps the table alive through the call, even if the completion destroys the
        // client.
        if (const std::shared_ptr<Completions> alive = completions.lock()) {
            alive->complete(id, response);
        }
    });
}

}  // namespace eng
