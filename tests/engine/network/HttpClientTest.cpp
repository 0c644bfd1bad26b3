/*
 * Runs HttpClient against local files and a loopback server and checks when, where and with what
 * its completions are called. Transfers go on in the background, but an answer is delivered only
 * while the harness steps a frame. The helpers follow that order: get() sends a request whose
 * completion appends to answers_, settle() waits for the transfers and then steps once, and
 * fetch() does both for a single request. Later tests cover the limits on size, time, schemes and
 * request count, and what happens to open requests when the client or its director is destroyed.
 */
#include "engine/network/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/testing/Harness.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

using eng::HttpClient;
using eng::HttpClientSettings;
using eng::HttpResponse;
using test_common::LoopbackHttpServer;
using Reply = test_common::LoopbackHttpServer::Reply;
using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Long enough for any transfer of these tests on a loaded machine; only a failure waits it out.
constexpr auto kTransferLimit = 20s;

// A picture's worth of bytes, with the zeros and high bytes a text API would lose.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18);

struct Answer {
    HttpResponse response;
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    // The 5 s limit ends a stuck transfer well before kTransferLimit does, so a slow server shows
    // up as an answer with an error and not as a failed wait.
    HttpClientSettings quickSettings() const {
        HttpClientSettings settings;
        settings.connectTimeout = 2s;
        settings.totalTimeout = 5s;
        return settings;
    }

    // Sends a request whose answer is recorded in `answers_`.
    void get(HttpClient& client, const std::string& url, const std::string& tag = "tag") {
        client.send({url, tag, [this](const HttpResponse& response) {
                         answers_.push_back({response, std::this_thread::get_id()});
                     }});
    }

    // Waits for the transfers, then runs one frame, where the answers arrive.
    void settle(HttpClient& client) {
        // An ASSERT in a helper leaves only the helper: after a failed wait no frame runs here,
        // and the caller goes on.
        ASSERT_TRUE(client.waitUntilTransfersEnd(kTransferLimit));
        harness_.step();
    }

    // The one answer of a request sent alone.
    HttpResponse fetch(HttpClient& client, const std::string& url) {
        answers_.clear();
        get(client, url);
        settle(client);
        EXPECT_EQ(answers_.size(), 1u) << url;
        // After a failed wait answers_ can be empty, and calling front() on it would be undefined.
        return answers_.empty() ? HttpResponse{} : answers_.front().response;
    }

    static std::vector<unsigned char> bytes(const std::string& text) {
        return {text.begin(), text.end()};
    }

    eng::testing::Harness harness_{nullptr};
    test_common::TemporaryDirectory directory_;
    std::vector<Answer> answers_;
};

TEST_F(HttpClientTest, AFileAnswersOnTheMainThreadOnlyWhenAFrameRuns) {
    const std::string path = directory_.write("picture.png", kPicture);
    HttpClient client(quickSettings());
    get(client, "file://" + path, "friend-7");

    ASSERT_TRUE(client.waitUntilTransfersEnd(kTransferLimit));
    EXPECT_TRUE(answers_.empty()) << "an answer arrived outside a frame";
    // A finished transfer stays pending until its completion has run.
    EXPECT_EQ(client.getPendingCount(), 1u);

    harness_.step();
    ASSERT_EQ(answers_.size(), 1u);
    const HttpResponse& response = answers_[0].response;
    EXPECT_TRUE(response.succeeded) << response.errorText;
    // A file has no HTTP status, so success comes with code 0 here.
    EXPECT_EQ(response.responseCode, 0);
    EXPECT_EQ(response.body, bytes(kPicture));
    EXPECT_EQ(response.tag, "friend-7");
    EXPECT_TRUE(response.errorText.empty());
    EXPECT_EQ(answers_[0].thread, std::this_thread::get_id());
    EXPECT_EQ(client.getPendingCount(), 0u);

    harness_.step(3);
    EXPECT_EQ(answers_.size(), 1u) << "a completion ran twice";
}

TEST_F(HttpClientTest, AMissingFileFailsWithAReason) {
    HttpClient client(quickSettings());
    const HttpResponse response = fetch(client, "file://" + directory_.file("absent.png"));
    EXPECT_FALSE(response.succeeded);
    EXPECT_FALSE(response.errorText.empty());
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpClientTest, LoopbackAnswersSucceedOnlyWithASuccessStatusAndWithinTheBounds) {
    HttpClientSettings settings = quickSettings();
    // 8 MiB is 8388608 bytes. The 64 KiB chunk sent 8 * 16 = 128 times fills it to the last byte
    // and must pass; 144 times makes 9 MiB and must fail.
    settings.maxBodyBytes = 8 * 1024 * 1024;
    const std::string chunk(64 * 1024, 'x');
    // 9 MiB, once with its length declared and once ending with the connection.
    const std::size_t tooManyChunks = 9 * 16;
    LoopbackHttpServer server({
        {"/picture.png", Reply(200, kPicture)},
        {"/exactly-the-cap", Reply(200, chunk).repeated(8 * 16)},
        {"/too-large", Reply(200, chunk).repeated(tooManyChunks)},
        {"/too-large-undeclared", Reply(200, chunk).repeated(tooManyChunks).withoutLength()},
        {"/slow", Reply(200, "late").after(10s)},
        {"/broken", Reply(500, "server error")},
    });
    struct Case {
        const char* target;
        bool succeeded;
        long status;
        std::string body;
        const char* error;
    };
    // An error status keeps the body the server sent, while a body over the cap is dropped whole
    // although the status was 200. Without a declared length, the excess can be noticed only by
    // counting bytes as they come in.
    const Case cases[] = {
        {"/picture.png", true, 200, kPicture, ""},
        {"/exactly-the-cap", true, 200, std::string(8 * 16 * chunk.size(), 'x'), ""},
        {"/missing", false, 404, "not found", "404"},
        {"/broken", false, 500, "server error", "500"},
        {"/too-large", false, 200, "", "larger than 8388608 bytes"},
        {"/too-large-undeclared", false, 200, "", "larger than 8388608 bytes"},
    };
    HttpClient client(settings);
    // 300 ms is far below the 10 s that /slow waits, so this request ends before any status
    // arrives. That is why its code is 0 and its body empty.
    settings.totalTimeout = 300ms;
    HttpClient impatient(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const HttpResponse response = fetch(client, server.url(c.target));
        EXPECT_EQ(response.succeeded, c.succeeded) << response.errorText;
        EXPECT_EQ(response.responseCode, c.status);
        // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print the bytes of a body
        // that can be megabytes long.
        EXPECT_TRUE(response.body == bytes(c.body)) << response.body.size() << " bytes";
        EXPECT_THAT(response.errorText, HasSubstr(c.error));
    }
    // Last: the server answers one connection after the other.
    const HttpResponse late = fetch(impatient, server.url("/slow"));
    EXPECT_FALSE(late.succeeded);
    EXPECT_EQ(late.responseCode, 0);
    EXPECT_TRUE(late.body.empty());
    EXPECT_THAT(late.errorText, HasSubstr("timed out"));
}

// A refusal needs no transfer, so the test steps a frame straight away without waiting first.
TEST_F(HttpClientTest, OnlyHttpHttpsAndFileUrlsAreFetched) {
    HttpClient client(quickSettings());
    for (const char* url : {"ftp://127.0.0.1/file", "gopher://127.0.0.1/", "dict://127.0.0.1/",
                            "telnet://127.0.0.1/", "no scheme at all", ""}) {
        SCOPED_TRACE(url);
        answers_.clear();
        get(client, url, "refused");
        EXPECT_TRUE(answers_.empty()) << "a refusal must arrive in a frame, as answers do";
        harness_.step();
        ASSERT_EQ(answers_.size(), 1u);
        EXPECT_FALSE(answers_[0].response.succeeded);
        EXPECT_EQ(answers_[0].response.tag, "refused");
        EXPECT_FALSE(answers_[0].response.errorText.empty());
    }
}

// A file URL is accepted when the caller sends it, but not as the target of a redirect from HTTP.
// The second route shows that redirects as such are still followed.
TEST_F(HttpClientTest, ARedirectMayNotLeadToALocalFile) {
    const std::string secret = directory_.write("secret.txt", "local only");
    LoopbackHttpServer server({
        {"/to-file", Reply(302).withHeader("Location: file://" + secret)},
        {"/to-picture", Reply(302).withHeader("Location: /picture.png")},
        {"/picture.png", Reply(200, kPicture)},
    });
    HttpClient client(quickSettings());

    const HttpResponse refused = fetch(client, server.url("/to-file"));
    EXPECT_FALSE(refused.succeeded);
    // The first letter is left out so that both Protocol and protocol match.
    EXPECT_THAT(refused.errorText, HasSubstr("rotocol"));
    EXPECT_TRUE(refused.body.empty());

    const HttpResponse followed = fetch(client, server.url("/to-picture"));
    EXPECT_TRUE(followed.succeeded) << followed.errorText;
    EXPECT_EQ(followed.body, bytes(kPicture));
}

// Each file holds its own name, which is also the request's tag, so a body paired with the wrong
// request would show. Two transfers at a time may end in either order, hence the unordered
// comparison.
TEST_F(HttpClientTest, RequestsBeyondTheConcurrencyWaitAndAllArriveWithTheirTags) {
    HttpClientSettings settings = quickSettings();
    settings.maxConcurrentTransfers = 2;
    HttpClient client(settings);
    std::vector<std::string> sent;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "file-" + std::to_string(i);
        get(client, "file://" + directory_.write(name, name), name);
        sent.push_back(name);
    }
    settle(client);
    ASSERT_EQ(answers_.size(), sent.size());
    std::vector<std::string> tags;
    for (const Answer& answer : answers_) {
        EXPECT_TRUE(answer.response.succeeded) << answer.response.errorText;
        EXPECT_EQ(answer.response.body, bytes(answer.response.tag));
        tags.push_back(answer.response.tag);
    }
    EXPECT_THAT(tags, ::testing::UnorderedElementsAreArray(sent));
}

// A request counts as pending until its answer is delivered, so the third is refused even if the
// first two files have already been read. The refusal arrives through the completion, as other
// answers do.
TEST_F(HttpClientTest, AFullClientRefusesFurtherRequests) {
    HttpClientSettings settings = quickSettings();
    settings.maxPendingRequests = 2;
    HttpClient client(settings);
    const std::string url = "file://" + directory_.write("a", "a");
    get(client, url, "first");
    get(client, url, "second");
    get(client, url, "third");
    settle(client);
    ASSERT_EQ(answers_.size(), 3u);
    for (const Answer& answer : answers_) {
        const bool refused = answer.response.tag == "third";
        EXPECT_EQ(answer.response.succeeded, !refused) << answer.response.tag;
        if (refused) {
            EXPECT_THAT(answer.response.errorText, HasSubstr("too many"));
        }
    }
}

// The first settle delivers the first answer, whose completion sends the second request; the
// second settle waits for that one and delivers it. The lambdas capture locals by reference, which
// works because these outlive both frames.
TEST_F(HttpClientTest, ACompletionMaySendTheNextRequest) {
    HttpClient client(quickSettings());
    const std::string url = "file://" + directory_.write("a", "a");
    std::vector<std::string> tags;
    client.send({url, "first", [&](const HttpResponse& response) {
                     tags.push_back(response.tag);
                     client.send({url, "second",
                                  [&tags](const HttpResponse& next) { tags.push_back(next.tag); }});
                 }});
    settle(client);
    settle(client);
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HttpClientTest, DestroyingTheClientInFlightAbortsWithoutACallbackOrALeak) {
    LoopbackHttpServer server({{"/slow", Reply(200, "late").after(10s)}});
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    bool called = false;
    {
        HttpClient client(quickSettings());
        client.send(
            {server.url("/slow"), "slow", [held, &called](const HttpResponse&) { called = true; }});
        client.send({"file://" + directory_.write("a", "a"), "quick",
                     [held, &called](const HttpResponse&) { called = true; }});
        // From here on the two completions hold the last references to the integer, so watch
        // expires once both have been destroyed.
        held.reset();
        // The quick answer may already wait in the main-thread queue.
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(watch.expired()) << "the destroyed client kept its completions";
    // These frames would run a completion that was still waiting in the queue.
    harness_.step(3);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, TheEngineClientGoesWithItsDirector) {
    LoopbackHttpServer server({{"/slow", Reply(200, "late").after(10s)}});
    bool called = false;
    HttpClient* shared = HttpClient::getInstance();
    EXPECT_EQ(HttpClient::getInstance(), shared);
    shared->send({server.url("/slow"), "slow", [&called](const HttpResponse&) { called = true; }});

    // The shared client goes with the director, unfinished request included. The pointer in shared
    // must not be used after this, which is why the code below asks getInstance again.
    eng::Director::destroyInstance();
    harness_.step(3);
    EXPECT_FALSE(called);

    // The next director's client works.
    answers_.clear();
    get(*HttpClient::getInstance(), "file://" + directory_.write("a", "a"));
    settle(*HttpClient::getInstance());
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(answers_[0].response.succeeded);
}

}  // namespace
