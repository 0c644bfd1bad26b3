#pragma once

#include "engine/base/Math.h"
#include "engine/ui/VideoPlayback.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/VideoPlayerBackend.h"
#include "platform/SdlOverlay.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;

namespace platform {

class SdlRenderer;
class VideoDecoder;

// Plays a video file for a `VideoPlayer`: decodes it with libavcodec into a streaming SDL
// texture and draws it over the scene at the player's rectangle (the whole window in full
// screen), fitted inside when the aspect ratio is kept. Playback time is the engine's wall
// clock, so it goes on while the director is paused (the intro pauses it).
//
// Events reach the player on the main thread at the start of the next frame, and only while
// the player is on stage: "playing" when playback starts or resumes, "paused", "stopped", and
// "completed" at the end of the file. A file that cannot be played completes at once, so a
// screen waiting for the end goes on.
class SdlVideoBackend : public eng::VideoPlayerBackend, public SdlOverlay {
public:
    SdlVideoBackend(eng::VideoPlayer& player, SdlRenderer& renderer);
    ~SdlVideoBackend() override;

    void play(const std::string& fileName) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void setFrame(const eng::Rect& worldRect) override;
    void setKeepAspectRatio(bool keep) override { keepAspectRatio_ = keep; }
    void setFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }

    void drawOverlay(SdlRenderer& renderer) override;
    void overlaySkipped() override;
    void rendererGone() override;

    bool isShowingPicture() const { return texture_ != nullptr && decoder_ != nullptr; }
    // Pictures shown so far in this playback.
    int getPicturesShown() const { return picturesShown_; }

private:
    void finish(eng::VideoPlayer::EventType type);
    void catchUp();
    void showPicture();

    eng::VideoPlayback playback_;
    SdlRenderer* renderer_;
    std::unique_ptr<VideoDecoder> decoder_;
    SDL_Texture* texture_ = nullptr;
    std::vector<unsigned char> pending_;
    double pendingSeconds_ = 0.0;
    bool hasPending_ = false;
    double shownSeconds_ = 0.0;
    // Once the last picture is decoded: when it has been shown for its time.
    std::optional<double> endsAt_;
    int picturesShown_ = 0;
    eng::Rect frame_;
    bool keepAspectRatio_ = false;
    bool fullScreen_ = false;
};

}  // namespace platform
