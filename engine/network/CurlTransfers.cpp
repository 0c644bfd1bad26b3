/*
 * Runs transfers on one thread that drives a curl multi handle. `start` queues a job and wakes the
 * thread; `run` turns jobs into easy handles up to the concurrency limit, drives them and passes
 * each completed one to `finish`, which builds the response and delivers it. `unfinished_` rises
 * in `start` and falls only after delivery, and `waitUntilIdle` waits for it to reach zero. The
 * mutex guards the queue, the counter and the stop flag, and is not held while an answer is
 * delivered.
 */
#include "engine/network/CurlTransfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Schemes a request may use, and those a redirect may lead to: an answer from the network
// never makes the client read a local file.
constexpr const char* kAllowedProtocols = "http,https,file";
constexpr const char* kAllowedRedirectProtocols = "http,https";
// Stops being idle this often even without a wake-up, so a lost wake-up costs no more.
constexpr int kPollMilliseconds = 1000;

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

// libcurl's process-wide set-up, once, before the first handle; it is never undone, as
// clients come and go for the whole run.
void* initialisedMulti() {
    // A function-local static is initialised once even when several threads arrive together. A
    // failure is remembered as well and not tried again.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised ? curl_multi_init() : nullptr;
}

}  // namespace

// libcurl holds raw pointers to this object and its error buffer, so it must stay at one address
// while the handle is in use; that is why it is kept in a unique_ptr. The handle must leave the
// multi handle before the destructor cleans it up.
struct CurlTransfers::Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    std::string tag;
    std::vector<unsigned char> body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        // Comparing with the room left avoids a sum that could overflow, and the body never
        // exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes held, 10
        // more are taken and 16 abort.
        if (length > transfer->maxBodyBytes - transfer->body.size()) {
            // Lets `finish` tell this abort from other write errors.
            transfer->tooLarge = true;
            return 0;  // anything but `length` aborts the transfer
        }
        transfer->body.insert(transfer->body.end(), data, data + length);
        return length;
    }
};

CurlTransfers::CurlTransfers(const HttpClientSettings& settings, Deliver deliver)
    : settings_(settings), deliver_(std::move(deliver)), multi_(initialisedMulti()) {
    if (multi_ == nullptr) {
        logWarning("network: libcurl could not start; every request will fail");
        return;
    }
    curl_multi_setopt(multiOf(multi_), CURLMOPT_MAX_TOTAL_CONNECTIONS,
                      static_cast<long>(concurrency()));
    // Started last, because the thread uses the other members at once.
    thread_ = std::thread([this] { run(); });
}

// The order matters: set the flag, wake the thread so that it need not sit out its poll, join it,
// and only then free the multi handle it was using.
CurlTransfers::~CurlTransfers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (multi_ != nullptr) {
        curl_multi_wakeup(multiOf(multi_));
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    if (multi_ != nullptr) {
        curl_multi_cleanup(multiOf(multi_));
    }
}

void CurlTransfers::start(std::uint64_t id, std::string url, std::string tag) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counted before the job can be seen by the transfer thread; otherwise a quick answer
        // could lower the unsigned counter below zero.
        ++unfinished_;
    }
    if (multi_ == nullptr) {
        // Without a multi handle there is no transfer thread, so this answer is delivered on the
        // caller's thread before `start` returns.
        fail(id, std::move(tag), "the network client could not start");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(Job{id, std::move(url), std::move(tag)});
    }
    curl_multi_wakeup(multiOf(multi_));
}

// Must not be called from inside `deliver`: the answer being delivered still counts as unfinished,
// so the wait would last the whole limit.
bool CurlTransfers::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return unfinished_ == 0; });
}

void CurlTransfers::run() {
    CURLM* multi = multiOf(multi_);
    for (;;) {
        std::vector<Job> starting;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            // Jobs picked in this pass count as well. With a limit of 4, 3 running and 2 waiting,
            // one starts and the other stays queued.
            while (!waiting_.empty() && running_.size() + starting.size() < concurrency()) {
                starting.push_back(std::move(waiting_.front()));
                waiting_.pop_front();
            }
        }
        for (Job& job : starting) {
            begin(std::move(job));
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // `finish` removes the easy handle, which invalidates `message`, so the result is
            // passed by value and the message is not read again.
            finish(transfer, message->data.result);
        }
        // A transfer that has just finished may have freed a slot for a waiting job; then the loop
        // goes round at once instead of sleeping.
        if (!canStartMore()) {
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
    }
    // Handles leave the multi handle before clearing the list destroys them. Nothing is delivered
    // for them.
    for (const std::unique_ptr<Transfer>& transfer : running_) {
        curl_multi_remove_handle(multi, transfer->easy);
    }
    running_.clear();
}

std::size_t CurlTransfers::concurrency() const {
    // At least one, or nothing would ever run.
    return std::max<std::size_t>(1, settings_.maxConcurrentTransfers);
}

bool CurlTransfers::canStartMore() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !waiting_.empty() && running_.size() < concurrency();
}

void CurlTransfers::begin(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->tag = std::move(job.tag);
    transfer->maxBodyBytes = settings_.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        fail(job.id, std::move(transfer->tag), "the network client could not start a transfer");
        return;
    }
    // libcurl copies string options, so the URL may go away with `job` when this method returns.
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedRedirectProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
    // Certificates are always checked: the libcurl defaults, stated so that no one turns
    // them off by accident.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals from a thread that is not the main one.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    // A declared length above the cap fails before any byte; an undeclared one is cut by the
    // write function.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::write);
    // The raw pointer stays good when the unique_ptr is moved into `running_`, since the object
    // itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    const CURLMcode added = curl_multi_add_handle(multiOf(multi_), easy);
    if (added != CURLM_OK) {
        // The handle never joined the multi handle, so the local unique_ptr can clean it up on
        // return.
        fail(job.id, std::move(transfer->tag), curl_multi_strerror(added));
        return;
    }
    running_.push_back(std::move(transfer));
}

void CurlTransfers::finish(Transfer* transfer, int result) {
    const auto found = std::find_if(
        running_.begin(), running_.end(),
        [transfer](const std::unique_ptr<Transfer>& t) { return t.get() == transfer; });
    if (found == running_.end()) {
        return;
    }
    // Taken out of the list before the erase, so that the transfer lives until the end of this
    // method while its slot is already free.
    std::unique_ptr<Transfer> done = std::move(*found);
    running_.erase(found);
    curl_multi_remove_handle(multiOf(multi_), done->easy);

    HttpResponse response;
    response.tag = std::move(done->tag);
    const auto code = static_cast<CURLcode>(result);
    const char* scheme = nullptr;
    curl_easy_getinfo(done->easy, CURLINFO_SCHEME, &scheme);
    // A file transfer has no status code, so for it a clean curl result is enough. The scheme is
    // compared without regard to case.
    const bool isHttp = scheme != nullptr &&
                        (curl_strequal(scheme, "http") != 0 || curl_strequal(scheme, "https") != 0);
    if (isHttp) {
        curl_easy_getinfo(done->easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
    }
    // Comes first because the abort in `write` also sets an error code, whose general text would
    // hide the real cause. Both ways of exceeding the cap give the same message.
    if (done->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.errorText =
            "the answer is larger than " + std::to_string(settings_.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // libcurl does not fill the error buffer for every failure, so the general text for the
        // code stands in when it is empty.
        response.errorText = done->error[0] != '\0' ? done->error : curl_easy_strerror(code);
    } else {
        response.body = std::move(done->body);
        // 204 succeeds and 404 does not, but the body is handed over in both cases.
        response.succeeded =
            !isHttp || (response.responseCode >= 200 && response.responseCode < 300);
        if (!response.succeeded) {
            response.errorText = "HTTP status " + std::to_string(response.responseCode);
        }
    }
    // Delivered before it is counted as finished, so an idle client has no answer still on its
    // way. As the mutex is free, `deliver` may call `start`.
    deliver_(done->id, std::move(response));
    markFinished();
}

void CurlTransfers::fail(std::uint64_t id, std::string tag, std::string errorText) {
    HttpResponse response;
    response.tag = std::move(tag);
    response.errorText = std::move(errorText);
    deliver_(id, std::move(response));
    markFinished();
}

void CurlTransfers::markFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    --unfinished_;
    // Wakes the waiters after each answer; they test the counter again and go back to waiting
    // unless it is zero.
    idle_.notify_all();
}

}  // namespace eng
