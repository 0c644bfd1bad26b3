/*
 * Checks how a friend record becomes a friend object and how that friend's picture ends up as an
 * icon. Creating a FacebookFriend from a record starts a transfer in HttpClient, and its answer
 * takes effect only in a later Director frame, on the friends that the mocked backend lists at
 * that moment. A test therefore places the picture, creates a friend from a record to trigger the
 * request, calls deliverAnswers and then looks at the icons of the listed friends. The service
 * base is a directory under the writable path, unless a test moves it to a loopback HTTP server
 * before the first request.
 */
#include "services/FriendPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Sprite.h"
#include "services/FacebookFriend.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

namespace game_test {
namespace {

using Reply = test_common::LoopbackHttpServer::Reply;
using ::testing::HasSubstr;
using ::testing::Return;

using Record = std::map<std::string, std::string>;

// All five keys are filled in, so a test that erases or overwrites one can put the outcome down to
// that key alone.
Record recordOf(const std::string& id, const std::string& score = "0") {
    return {{"facebookId", id},
            {"first_name", "Ada"},
            {"score", score},
            {"rank", "3"},
            {"current_rank_progress", "40"}};
}

class FriendPictureTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        graph_ = writable_ / "graph";
        LL::FriendPicture::setServiceBase("file://" + graph_.string());
        eng::GLView* view = eng::GLView::createWithRect("test", eng::Rect(0, 0, 1000, 800));
        // The view is 1000 × 800, so filling it without borders takes the larger scale, 800 / 640
        // = 1.25. The visible width is then 1000 / 1.25 = 800 of the 1136 design units, starting
        // at (1136 - 800) / 2 = 168, which puts the visible centre at 168 + 400 = 568 and 320.
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::NO_BORDER);
        eng::Director::getInstance()->setOpenGLView(view);
        // The lambda reads friends_ on each call, so friends added after the set-up are listed
        // too.
        ON_CALL(*backend_, getFriendsData()).WillByDefault([this] { return friends(); });
    }

    void TearDown() override {
        // Each person came from a plain new in addFriend, so the fixture still owns one reference
        // to it and gives it back here.
        for (LL::FacebookFriend* person : friends_) {
            person->release();
        }
        GameStateTest::TearDown();
    }

    // A loaded friend of the backend, made without asking for its picture.
    LL::FacebookFriend* addFriend(const std::string& id) {
        auto* person = new LL::FacebookFriend();
        person->setFacebookId(id);
        friends_.push_back(person);
        return person;
    }
    std::vector<LL::FacebookFriend*> friends() const { return friends_; }

    // A picture of `width` × 2 pixels where the graph service keeps the friend's picture.
    void putPicture(const std::string& id, int width) {
        std::filesystem::create_directories(graph_ / id);
        // Four bytes per pixel: a width of 3 needs 3 × 2 × 4 = 24 bytes.
        eng::Image* image = eng::Image::createWithRawData(
            width, 2, std::vector<unsigned char>(static_cast<std::size_t>(width) * 2 * 4, 200));
        // Saved under a .png name and renamed afterwards, because the address asked for ends in a
        // bare "picture".
        ASSERT_TRUE(image->saveToFile((graph_ / id / "picture").string() + ".png", false));
        std::filesystem::rename(graph_ / id / "picture.png", graph_ / id / "picture");
    }

    // Waits for the transfers, then runs the frame where their answers arrive.
    void deliverAnswers() {
        // A timeout fails the test but leaves only this helper: the frame is not run and the
        // calling test goes on with its own checks.
        ASSERT_TRUE(
            eng::HttpClient::getInstance()->waitUntilTransfersEnd(std::chrono::seconds(20)));
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }

    std::filesystem::path graph_;
    // Holds one reference to each friend and doubles as the list the backend answers with.
    std::vector<LL::FacebookFriend*> friends_;
    eng::test::WarningCapture warnings_;
};

TEST_F(FriendPictureTest, ARecordBecomesAFriendWithItsNumbersReadAsAtoiReadsThem) {
    // Leading blanks and a sign are accepted and reading stops at the first other character, so "
    // -7 points" gives -7. Text without leading digits gives 0, and numbers beyond the int range
    // stop at INT_MAX or INT_MIN.
    const struct {
        const char* text;
        int number;
    } numbers[] = {
        {"42", 42},
        {"  -7 points", -7},
        {"+15", 15},
        {"abc", 0},
        {"", 0},
        {"12abc", 12},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        Record record = recordOf("7", n.text);
        record["rank"] = n.text;
        record["current_rank_progress"] = n.text;
        LL::FacebookFriend* person = LL::FacebookFriend::create(record);
        ASSERT_NE(person, nullptr);
        EXPECT_EQ(person->getScore(), n.number);
        EXPECT_EQ(person->getRank(), n.number);
        EXPECT_EQ(person->getCurrentRankProgress(), n.number);
    }
    // Unlike the number fields, the id is kept letter for letter, blanks included.
    LL::FacebookFriend* person = LL::FacebookFriend::create(recordOf(" 100 2", "5"));
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->getFacebookId(), " 100 2");
    EXPECT_EQ(person->getName(), "Ada");
    EXPECT_EQ(person->getIcon(), nullptr) << "the picture arrives later, never inside create";
    // The single reference belongs to the autorelease pool, so a caller that wants to keep the
    // friend past the next drain must retain it.
    EXPECT_EQ(person->getReferenceCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(person));
}

TEST_F(FriendPictureTest, ARecordWithoutOneOfTheFiveKeysMakesNoFriendAndAsksNothing) {
    for (const char* key : {"facebookId", "first_name", "score", "rank", "current_rank_progress"}) {
        SCOPED_TRACE(key);
        // Cleared on each pass, so the count of one below covers this key's warning only.
        warnings_.clear();
        Record record = recordOf("7");
        record.erase(key);
        EXPECT_EQ(LL::FacebookFriend::create(record), nullptr);
        ASSERT_EQ(warnings_.lines().size(), 1u);
        EXPECT_THAT(warnings_.lines()[0], HasSubstr(key));
    }
    EXPECT_EQ(eng::HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(FriendPictureTest, ThePictureBecomesTheIconOfEveryFriendWithThatIdOnly) {
    LL::FacebookFriend* first = addFriend("1001");
    LL::FacebookFriend* other = addFriend("2002");
    LL::FacebookFriend* second = addFriend("1001");
    putPicture("1001", 3);

    // This friend is not in friends_; it only sets off the request, and the icon goes to the
    // listed friends with the same id.
    ASSERT_NE(LL::FacebookFriend::create(recordOf("1001")), nullptr);
    ASSERT_TRUE(eng::HttpClient::getInstance()->waitUntilTransfersEnd(std::chrono::seconds(20)));
    EXPECT_EQ(first->getIcon(), nullptr) << "answers arrive in a frame";
    deliverAnswers();

    eng::Sprite* icon = first->getIcon();
    ASSERT_NE(icon, nullptr) << warnings_.text();
    EXPECT_EQ(second->getIcon(), icon);
    EXPECT_EQ(other->getIcon(), nullptr);
    EXPECT_EQ(icon->getTexture()->getContentSize(), eng::Size(3, 2));
    // The centre of the visible part of the 1136 × 640 design.
    EXPECT_EQ(icon->getPosition(), eng::Vec2(568, 320));

    // Dropping the pool's references leaves those of first and second, hence 2.
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(icon->getReferenceCount(), 2u) << "the friends hold the sprite, nothing else";
}

TEST_F(FriendPictureTest, AFailedOrUnreadableAnswerOrAnUnknownFriendChangesNothing) {
    LL::FacebookFriend* known = addFriend("1001");
    eng::Sprite* before = eng::Sprite::create();
    // An icon set beforehand shows that a failed answer does not clear it either.
    known->setIcon(before);
    putPicture("3003", 2);
    std::filesystem::create_directories(graph_ / "4004");
    std::ofstream(graph_ / "4004" / "picture") << "not a picture";

    // No file for 1001; 4004 is no picture; 3003 is nobody loaded.
    for (const char* id : {"1001", "4004", "3003"}) {
        ASSERT_NE(LL::FacebookFriend::create(recordOf(id)), nullptr);
    }
    deliverAnswers();
    EXPECT_EQ(known->getIcon(), before);
    // This friend is listed only after the answer for 3003 was handled: a picture that finds
    // nobody is not kept for later.
    EXPECT_EQ(addFriend("3003")->getIcon(), nullptr);
}

TEST_F(FriendPictureTest, TheIdStaysOnePathSegmentOfTheGraphAddress) {
    test_common::LoopbackHttpServer server({});
    LL::FriendPicture::setServiceBase(server.url("/v1"));
    for (const char* id : {"1001", "../../admin", "a/b?x=1#y", "50% off"}) {
        ASSERT_NE(LL::FacebookFriend::create(recordOf(id)), nullptr);
    }
    deliverAnswers();
    // Transfers may reach the server in any order. Slashes, dots, "?" and "#" in an id are all
    // escaped, so it can add no segment, query or fragment; in "50% off" the percent sign becomes
    // %25 and the blank %20.
    EXPECT_THAT(server.targets(), ::testing::UnorderedElementsAre(
                                      "/v1/1001/picture?width=100&height=100",
                                      "/v1/%2E%2E%2F%2E%2E%2Fadmin/picture?width=100&height=100",
                                      "/v1/a%2Fb%3Fx%3D1%23y/picture?width=100&height=100",
                                      "/v1/50%25%20off/picture?width=100&height=100"));
    EXPECT_EQ(LL::FriendPicture::urlFor("1001"),
              server.url("/v1") + "/1001/picture?width=100&height=100");
}

TEST_F(FriendPictureTest, APictureFromTheGraphServiceOverLoopbackBecomesTheIcon) {
    // Used here only to produce encoded image bytes; the request itself goes to the server set as
    // service base below.
    putPicture("1001", 4);
    const std::string bytes = test_common::readBytes((graph_ / "1001" / "picture").string());
    test_common::LoopbackHttpServer server(
        {{"/1001/picture?width=100&height=100", Reply(200, bytes)}});
    LL::FriendPicture::setServiceBase(server.url(""));
    LL::FacebookFriend* person = addFriend("1001");

    ASSERT_NE(LL::FacebookFriend::create(recordOf("1001")), nullptr);
    deliverAnswers();
    ASSERT_NE(person->getIcon(), nullptr);
    EXPECT_EQ(person->getIcon()->getTexture()->getContentSize(), eng::Size(4, 2));
}

}  // namespace
}  // namespace game_test
