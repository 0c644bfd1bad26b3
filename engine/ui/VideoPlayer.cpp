/*
 * Keeps the recorded state of a video and forwards requests to an optional backend. Requests run
 * from the game to the backend, while events run back through `onPlayEvent` to the listener; both
 * paths write the same state. Visiting the node tells the backend where the picture belongs. Each
 * backend call is guarded, so a player without one still tracks its state.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/base/Log.h"

#include <utility>

namespace eng {

namespace {

VideoPlayer::BackendFactory& backendFactory() {
    // Built on first use, so a factory can be installed even while other files' statics are still
    // being initialised.
    static VideoPlayer::BackendFactory factory;
    return factory;
}

const char* stateName(VideoPlayer::State state) {
    switch (state) {
        case VideoPlayer::State::IDLE:
            return "idle";
        case VideoPlayer::State::PLAYING:
            return "playing";
        case VideoPlayer::State::PAUSED:
            return "paused";
        case VideoPlayer::State::STOPPED:
            return "stopped";
        case VideoPlayer::State::COMPLETED:
            return "completed";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace

VideoPlayer::BackendFactory VideoPlayer::setBackendFactory(BackendFactory factory) {
    return std::exchange(backendFactory(), std::move(factory));
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

VideoPlayer* VideoPlayer::create() {
    return createObject<VideoPlayer>();
}

bool VideoPlayer::init() {
    if (!Widget::init()) {
        return false;
    }
    // An empty factory tests false, which leaves the player without a backend; that does not fail
    // the init.
    if (const BackendFactory& factory = backendFactory()) {
        backend_ = factory(*this);
    }
    return true;
}

void VideoPlayer::setBackend(std::unique_ptr<VideoPlayerBackend> backend) {
    backend_ = std::move(backend);
}

void VideoPlayer::play() {
    if (fileName_.empty()) {
        logWarning("VideoPlayer: play() without a file name");
        return;
    }
    state_ = State::PLAYING;
    if (backend_) {
        // The setters reach only the backend present when they are called, so one installed later
        // through `setBackend` learns both settings here, before it starts.
        backend_->setKeepAspectRatio(keepAspectRatio_);
        backend_->setFullScreen(fullScreen_);
        backend_->play(fileName_);
    }
}

void VideoPlayer::pause() {
    if (state_ != State::PLAYING) {
        return;
    }
    state_ = State::PAUSED;
    if (backend_) {
        backend_->pause();
    }
}

void VideoPlayer::resume() {
    if (state_ != State::PAUSED) {
        return;
    }
    state_ = State::PLAYING;
    if (backend_) {
        backend_->resume();
    }
}

void VideoPlayer::stop() {
    // Idle, stopped and completed players ignore the call, so a film that ran to its end stays
    // completed when the player leaves the stage.
    if (state_ != State::PLAYING && state_ != State::PAUSED) {
        return;
    }
    state_ = State::STOPPED;
    if (backend_) {
        backend_->stop();
    }
}

void VideoPlayer::setKeepAspectRatioEnabled(bool enabled) {
    keepAspectRatio_ = enabled;
    if (backend_) {
        backend_->setKeepAspectRatio(enabled);
    }
}

void VideoPlayer::setFullScreenEnabled(bool enabled) {
    fullScreen_ = enabled;
    if (backend_) {
        backend_->setFullScreen(enabled);
    }
}

// Never calls the backend, so a report cannot come back to it as a new request.
void VideoPlayer::onPlayEvent(EventType type) {
    switch (type) {
        case EventType::PLAYING:
            state_ = State::PLAYING;
            break;
        case EventType::PAUSED:
            state_ = State::PAUSED;
            break;
        case EventType::STOPPED:
            state_ = State::STOPPED;
            break;
        case EventType::COMPLETED:
            state_ = State::COMPLETED;
            break;
    }
    if (eventCallback_) {
        // Listeners commonly remove the player from inside the callback.
        RefPtr<VideoPlayer> keepAlive(this);
        // The copy keeps the running function in existence if the listener installs another one.
        EventCallback callback = eventCallback_;
        callback(this, type);
    }
}

void VideoPlayer::onExit() {
    RefPtr<VideoPlayer> keepAlive(this);
    stop();
    Widget::onExit();
}

void VideoPlayer::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (backend_ && isVisible()) {
        const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
        // The backend gets its rectangle in world space, and only when it differs from the last
        // one sent; a still player costs one comparison per visit.
        const Rect frame = nodeToWorld.applyToRect(Rect(Vec2(), getContentSize()));
        if (!(frame == lastFrame_)) {
            lastFrame_ = frame;
            backend_->setFrame(frame);
        }
    }
    Widget::visit(renderer, parentToWorld);
}

std::string VideoPlayer::describe() const {
    return Widget::describe() + " file=\"" + fileName_ + "\" " + stateName(state_);
}

}  // namespace eng
