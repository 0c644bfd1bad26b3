#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/VideoPlayerBackend.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

// Plays one video file over its content rectangle.
//
// The calls only request: `play()` and the others change the recorded state and pass the request
// to the backend, and send no event themselves. Events come from the backend (or from tests)
// through `onPlayEvent`, which records the state the event implies and then calls the listener.
// Without a backend (headless) the player is thus a recorder that the caller drives.
// Leaving the stage stops playback.
class VideoPlayer : public Widget {
public:
    enum class EventType { PLAYING, PAUSED, STOPPED, COMPLETED };
    enum class State { IDLE, PLAYING, PAUSED, STOPPED, COMPLETED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    using BackendFactory = std::function<std::unique_ptr<VideoPlayerBackend>(VideoPlayer&)>;

    // Makes the backend of every player created afterwards; none by default. Answers the
    // factory it replaces, so that whoever installs one can put the previous one back.
    static BackendFactory setBackendFactory(BackendFactory factory);

    static VideoPlayer* create();
    bool init() override;

    void setFileName(const std::string& fileName) { fileName_ = fileName; }
    const std::string& getFileName() const { return fileName_; }

    // Starts from the beginning; needs a file name.
    void play();
    void pause() override;
    void resume() override;
    void stop();
    bool isPlaying() const { return state_ == State::PLAYING; }
    State getState() const { return state_; }

    void setKeepAspectRatioEnabled(bool enabled);
    bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }
    void setFullScreenEnabled(bool enabled);
    bool isFullScreenEnabled() const { return fullScreen_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }
    // What the backend saw happen; also how tests play the platform's part.
    void onPlayEvent(EventType type);

    // Replaces the backend; null leaves the player without one.
    void setBackend(std::unique_ptr<VideoPlayerBackend> backend);
    VideoPlayerBackend* getBackend() const { return backend_.get(); }

    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string describe() const override;

    VideoPlayer();
    ~VideoPlayer() override;

private:
    std::string fileName_;
    State state_ = State::IDLE;
    bool keepAspectRatio_ = false;
    bool fullScreen_ = false;
    EventCallback eventCallback_;
    std::unique_ptr<VideoPlayerBackend> backend_;
    Rect lastFrame_;
};

}  // namespace eng
