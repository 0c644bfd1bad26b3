/*
 * Plays short films through a video player node whose backend draws on an offscreen renderer, then
 * checks the events raised, the pixels on screen and the number of pictures shown. The films are
 * mostly encoded on the spot with libavcodec and libavformat into a temporary directory that
 * serves as the resource root. Time comes from a manual clock that the tests advance before each
 * frame, so playback depends on the steps taken and not on real time. The closing tests compare
 * the length read from an mp4 header with what playback gives.
 */
#include "engine/base/Director.h"
#include "engine/base/ManualClock.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Mp4Length.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/TimedVideoBackend.h"
#include "engine/ui/VideoPlayer.h"
#include "platform/SdlVideoBackend.h"
#include "tests/platform/OffscreenScreen.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::test {
namespace {

namespace fs = std::filesystem;
using EventType = eng::VideoPlayer::EventType;
using eng::Color4B;

// A red MPEG-4 video of `frames` pictures at 10 a second.
bool writeRedVideo(const std::string& path, int frames) {
    AVFormatContext* format = nullptr;
    // With no format named, libavformat picks the container from the path's extension, so the path
    // needs one it knows, such as .mp4.
    if (avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()) < 0) {
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    // If this FFmpeg build has no such encoder, both pointers stay null, `ok` turns false and
    // control falls through to the cleanup, whose free functions accept null.
    AVStream* stream = codec != nullptr ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    bool ok = stream != nullptr && encoder != nullptr;
    if (ok) {
        encoder->width = 64;
        encoder->height = 32;
        // One tick is one picture, so a picture's index serves as its timestamp, and 5 pictures
        // last 5 x 1/10 = 0.5 s.
        encoder->time_base = {1, 10};
        encoder->framerate = {10, 1};
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->gop_size = 5;
        // Containers such as mp4 keep the codec's setup data in their own header. The flag has to
        // be set before the encoder opens, so that the data is there to be copied into the
        // stream's parameters.
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        ok = avcodec_open2(encoder, codec, nullptr) == 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
    }
    if (ok) {
        // This is only a request: writing the header may replace the stream's time base, which is
        // why packets are rescaled later.
        stream->time_base = encoder->time_base;
        ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 &&
             avformat_write_header(format, nullptr) >= 0;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Writes out the packets that are ready. The loop ends both when the encoder wants more input
    // and when it has been flushed. The write takes over the packet's data and leaves the packet
    // blank for the next round.
    auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Without a duration the container's edit list ends at the last picture's start
            // and readers drop that picture.
            packet->duration = 1;
            // Rescales the timestamps and the duration together, so the duration must already be
            // set in encoder ticks. If the muxer chose 1/10240 s, one tick of 1/10 s becomes 1024.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    if (ok) {
        frame->format = encoder->pix_fmt;
        frame->width = encoder->width;
        frame->height = encoder->height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this gives the frame its own
        // copy in that case, so the fill below cannot alter a picture already sent.
        av_frame_make_writable(frame);
        // Red in the studio range: Y 81, Cb 90, Cr 240.
        for (int y = 0; y < frame->height; ++y) {
            std::fill_n(frame->data[0] + y * frame->linesize[0], frame->width, 81);
        }
        // Chroma is stored at half size both ways, 32 by 16 for a picture of 64 by 32. Rows start
        // `linesize` bytes apart, which can be more than the width.
        for (int y = 0; y < frame->height / 2; ++y) {
            std::fill_n(frame->data[1] + y * frame->linesize[1], frame->width / 2, 90);
            std::fill_n(frame->data[2] + y * frame->linesize[2], frame->width / 2, 240);
        }
        frame->pts = i;
        ok = avcodec_send_frame(encoder, frame) >= 0;
        drain();
    }
    if (ok) {
        // A null frame tells the encoder that no more input comes. The packets it held back must
        // be written before the trailer, which completes the file.
        avcodec_send_frame(encoder, nullptr);
        drain();
        ok = av_write_trailer(format) >= 0;
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    // Freeing the format context does not close the file it writes to, so that happens first. The
    // pointer is null when the file was never opened.
    if (format->pb != nullptr) {
        avio_closep(&format->pb);
    }
    avformat_free_context(format);
    return ok;
}

// Puts a player of 100 by 50, anchored at its middle, at (100, 50). It covers x from 50 to 150 and
// y from 25 to 75, which decides the points the tests sample.
class SdlVideoBackendTest : public OffscreenScreen {
protected:
    void SetUp() override {
        OffscreenScreen::SetUp();
        // The clock is a member of the fixture, so the previous one is kept and put back in
        // TearDown before this one is destroyed.
        previousClock = eng::Clock::setCurrent(&clock);
        // The process id keeps test processes running side by side out of each other's directory.
        directory = fs::temp_directory_path() / ("bolo-video-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        eng::FileUtils::getInstance().setResourceRoot(directory.string());
        // The factory captures the fixture, so TearDown clears it before the fixture goes away.
        eng::VideoPlayer::setBackendFactory([this](eng::VideoPlayer& forPlayer) {
            return std::make_unique<SdlVideoBackend>(forPlayer, *renderer);
        });
        eng::Scene* scene = eng::Scene::create();
        player = eng::VideoPlayer::create();
        player->setContentSize({100, 50});
        player->setAnchorPoint({0.5f, 0.5f});
        player->setPosition(100, 50);
        player->addEventListener([this](eng::Ref*, EventType type) { events.push_back(type); });
        scene->addChild(player);
        eng::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        eng::VideoPlayer::setBackendFactory(nullptr);
        OffscreenScreen::TearDown();
        eng::FileUtils::destroyInstance();
        eng::Clock::setCurrent(previousClock);
        // With an error code the removal reports failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }

    // Frames of 1/20 s, the wall clock moving with them.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(0.05);
            frame();
        }
    }
    // Valid only while the player holds an SdlVideoBackend: with another kind of backend the cast
    // gives null.
    SdlVideoBackend& backend() { return *dynamic_cast<SdlVideoBackend*>(player->getBackend()); }

    eng::ManualClock clock{1'700'000'000};
    eng::Clock* previousClock = nullptr;
    fs::path directory;
    eng::VideoPlayer* player = nullptr;
    std::vector<EventType> events;
};

TEST_F(SdlVideoBackendTest, PlaysOverItsRectangleAndCompletes) {
    ASSERT_TRUE(writeRedVideo((directory / "intro.mp4").string(), 5));
    player->setFileName("intro.mp4");
    player->play();
    frames(2);
    EXPECT_EQ(events, std::vector<EventType>{EventType::PLAYING});
    const Color4B inside = at(100, 50);
    // The bounds are loose because lossy coding and colour conversion do not return an exact red.
    EXPECT_GT(inside.r, 180);
    EXPECT_LT(inside.g, 60);
    EXPECT_EQ(at(20, 50), Color4B(0, 0, 0, 255));
    // Five pictures at ten a second: done after half a second.
    frames(12);
    EXPECT_EQ(events, (std::vector<EventType>{EventType::PLAYING, EventType::COMPLETED}));
    EXPECT_EQ(player->getState(), eng::VideoPlayer::State::COMPLETED);
    // The 14 frames so far cover 0.7 s, and a picture lasts two frames, so the count rises per
    // picture and not per frame drawn.
    EXPECT_EQ(backend().getPicturesShown(), 5);
    EXPECT_EQ(at(100, 50), Color4B(0, 0, 0, 255));
}

TEST_F(SdlVideoBackendTest, PausedPlaybackHoldsItsPictureAndTime) {
    ASSERT_TRUE(writeRedVideo((directory / "intro.mp4").string(), 5));
    player->setFileName("intro.mp4");
    player->play();
    frames(3);
    player->pause();
    const int shown = backend().getPicturesShown();
    // Twenty frames are a full second, twice the film's length; a film that kept running would
    // have ended here.
    frames(20);
    EXPECT_EQ(backend().getPicturesShown(), shown);
    EXPECT_GT(at(100, 50).r, 180);
    player->resume();
    frames(20);
    EXPECT_EQ(events, (std::vector<EventType>{EventType::PLAYING, EventType::PAUSED,
                                              EventType::PLAYING, EventType::COMPLETED}));
}

TEST_F(SdlVideoBackendTest, AFileThatCannotPlayCompletesAtOnce) {
    std::FILE* junk = std::fopen((directory / "broken.mp4").string().c_str(), "wb");
    ASSERT_NE(junk, nullptr);
    std::fputs("not a video", junk);
    std::fclose(junk);
    // COMPLETED has to come alone, with no PLAYING before it, whether the file is absent or
    // unreadable.
    for (const char* name : {"missing.mp4", "broken.mp4"}) {
        events.clear();
        player->setFileName(name);
        player->play();
        frames(1);
        EXPECT_EQ(events, std::vector<EventType>{EventType::COMPLETED}) << name;
    }
}

TEST_F(SdlVideoBackendTest, EventsAreDroppedOnceThePlayerLeavesTheStage) {
    ASSERT_TRUE(writeRedVideo((directory / "intro.mp4").string(), 5));
    player->setFileName("intro.mp4");
    player->play();
    // The reference keeps the player alive once its parent lets go of it. No frame runs between
    // play() and the removal, so the empty list also shows that play() does not raise PLAYING on
    // the spot.
    eng::RefPtr<eng::VideoPlayer> kept(player);
    player->removeFromParent();
    frames(3);
    EXPECT_TRUE(events.empty());
}

// Headless runs without a screen play films on a clock for the length the file's header gives;
// the window decodes them. Both must end the film on the same frame.
TEST_F(SdlVideoBackendTest, TheShippedIntroEndsOnTheSameFrameDecodedOrTimed) {
    const std::string intro = "media_android/intro.mp4";
    const std::optional<double> length = eng::readMp4Length(BOLO_RESOURCES_DIR "/" + intro);
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 4.0, 0.1) << "four seconds of film";
    eng::FileUtils::getInstance().setResourceRoot(BOLO_RESOURCES_DIR);
    player->setFileName(intro);
    // Frames of 1/60 s until the film completes.
    const auto framesToTheEnd = [this] {
        events.clear();
        player->play();
        for (int count = 1; count <= 600; ++count) {
            clock.advance(1.0 / 60.0);
            frame();
            if (!events.empty() && events.back() == EventType::COMPLETED) {
                return count;
            }
        }
        return -1;
    };
    const int decoded = framesToTheEnd();
    // Must be read before the backend is replaced, since backend() expects the SDL one.
    EXPECT_GT(backend().getPicturesShown(), 90);
    player->setBackend(
        std::make_unique<eng::testing::TimedVideoBackend>(*player, eng::readMp4Length));
    const int timed = framesToTheEnd();
    EXPECT_EQ(decoded, timed);
    // Seen at the first frame that reaches the length, heard of at the next.
    EXPECT_EQ(timed, static_cast<int>(std::ceil(*length * 60.0 - 1e-9)) + 1);
}

TEST_F(SdlVideoBackendTest, TheHeaderGivesTheLengthOfWhatIsDecoded) {
    ASSERT_TRUE(writeRedVideo((directory / "red.mp4").string(), 5));
    // The half second counts the last picture's own tick; measured only to that picture's start it
    // would be 0.4.
    EXPECT_EQ(eng::readMp4Length((directory / "red.mp4").string()), 0.5);
}

}  // namespace
}  // namespace platform::test
