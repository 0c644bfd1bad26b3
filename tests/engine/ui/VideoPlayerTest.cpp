/*
 * Checks the states of a VideoPlayer, first without a backend and then with a fake one. Requests
 * such as play and pause change the state at once, while the listener hears of what arrives
 * through onPlayEvent. FakeBackend writes the calls it gets into a vector owned by the test, and
 * the order of that vector is what gets compared. The backend factory is static, so the fixture
 * clears it after each test.
 */
#include "engine/ui/VideoPlayer.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

#include <memory>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using EventType = VideoPlayer::EventType;
using State = VideoPlayer::State;

class FakeBackend : public VideoPlayerBackend {
public:
    explicit FakeBackend(std::vector<std::string>* calls) : calls_(calls) {}
    void play(const std::string& fileName) override { calls_->push_back("play " + fileName); }
    void pause() override { calls_->push_back("pause"); }
    void resume() override { calls_->push_back("resume"); }
    void stop() override { calls_->push_back("stop"); }
    void setFrame(const Rect& rect) override {
        // Only x and width are written, cut to whole numbers, which keeps the expected text short
        // and free of decimals.
        calls_->push_back("frame " + std::to_string(static_cast<int>(rect.origin.x)) + "," +
                          std::to_string(static_cast<int>(rect.size.width)));
    }
    void setKeepAspectRatio(bool keep) override {
        calls_->push_back(keep ? "keep aspect" : "stretch");
    }
    void setFullScreen(bool fullScreen) override {
        calls_->push_back(fullScreen ? "full screen" : "windowed");
    }

private:
    // Not owned: the vector has to outlive the player that holds this backend.
    std::vector<std::string>* calls_;
};

class VideoPlayerTest : public UiTestScene {
protected:
    // Runs before the base destructor takes down the director. Without the reset, players in later
    // tests would still be built with a factory whose captured vector is gone.
    ~VideoPlayerTest() override { VideoPlayer::setBackendFactory({}); }

    VideoPlayer* addPlayer() {
        VideoPlayer* player = VideoPlayer::create();
        // With the anchor in the middle, 200 by 100 at (100, 50) covers (0..200, 0..100).
        player->setContentSize(Size(200.0f, 100.0f));
        player->setPosition(Vec2(100.0f, 50.0f));
        player->setFileName("media_android/intro.mp4");
        player->addEventListener([this](Ref* sender, EventType type) {
            EXPECT_NE(sender, nullptr);
            events.push_back(type);
        });
        scene->addChild(player);
        return player;
    }

    std::vector<EventType> events;
};

TEST_F(VideoPlayerTest, HeadlessPlayerRecordsRequestsAndSendsNothingByItself) {
    VideoPlayer* player = addPlayer();
    EXPECT_EQ(player->getState(), State::IDLE);
    player->play();
    // No event arrives during these frames, so the playing state checked next rests on the request
    // alone.
    frames(10);
    EXPECT_TRUE(player->isPlaying());
    player->pause();
    EXPECT_EQ(player->getState(), State::PAUSED);
    player->resume();
    EXPECT_TRUE(player->isPlaying());
    player->stop();
    EXPECT_EQ(player->getState(), State::STOPPED);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(player->isTouchEnabled()) << "touches go to the screen underneath";
}

TEST_F(VideoPlayerTest, EventsSetTheStateAndReachTheListener) {
    VideoPlayer* player = addPlayer();
    player->play();
    // Events are fed in by hand here, in the place of a backend reporting progress.
    player->onPlayEvent(EventType::PLAYING);
    player->onPlayEvent(EventType::PAUSED);
    EXPECT_EQ(player->getState(), State::PAUSED);
    player->onPlayEvent(EventType::COMPLETED);
    EXPECT_EQ(player->getState(), State::COMPLETED);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_THAT(events, ElementsAre(EventType::PLAYING, EventType::PAUSED, EventType::COMPLETED));
}

TEST_F(VideoPlayerTest, ListenerMayRemoveThePlayerItIsCalledFor) {
    VideoPlayer* player = addPlayer();
    player->addEventListener(
        [](Ref* sender, EventType) { static_cast<VideoPlayer*>(sender)->removeFromParent(); });
    frames();  // only the scene holds the player now
    player->play();
    // The listener drops the last reference while onPlayEvent is still running, so the player has
    // to stay alive until that call has finished.
    player->onPlayEvent(EventType::COMPLETED);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(VideoPlayerTest, BackendGetsEveryRequestAndLeavingTheStageStops) {
    std::vector<std::string> calls;
    // Installed before the player is made, and it captures `calls` by reference.
    VideoPlayer::setBackendFactory(
        [&calls](VideoPlayer&) { return std::make_unique<FakeBackend>(&calls); });
    // Holds the player past removeFromParent so its state can still be read. Declared after
    // `calls`, it is also released before the vector goes.
    RefPtr<VideoPlayer> player = addPlayer();
    player->setKeepAspectRatioEnabled(true);
    player->play();
    player->pause();
    player->pause();  // not playing any more: nothing to pass on
    player->resume();
    frames();
    // Leaving the scene while playing is what adds the closing "stop"; the test never calls stop()
    // itself. In the line before it, x is 100 - 200 / 2 = 0.
    player->removeFromParent();
    EXPECT_EQ(player->getState(), State::STOPPED);
    // The frame is the content rectangle in world space, anchored in the middle.
    EXPECT_THAT(
        calls, ElementsAre("keep aspect", "keep aspect", "windowed", "play media_android/intro.mp4",
                           "pause", "resume", "frame 0,200", "stop"));
}

TEST_F(VideoPlayerTest, PlayWithoutAFileIsRefusedWithAWarning) {
    VideoPlayer* player = addPlayer();
    player->setFileName("");
    // Must exist before play(), or the warning would not be captured.
    LogCapture capture;
    player->play();
    EXPECT_EQ(player->getState(), State::IDLE);
    EXPECT_THAT(capture.warnings(), ElementsAre("VideoPlayer: play() without a file name"));
}

}  // namespace
}  // namespace eng::test
