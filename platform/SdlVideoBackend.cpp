/*
 * Each drawn or skipped frame drives playback here: `drawOverlay` and `overlaySkipped` both go
 * through `catchUp`, which compares the playback clock with the time of one decoded picture held
 * in `pending_`. A picture that is due goes to the texture, and one that is early waits for a
 * later frame. `decoder_` exists only between a successful `play` and `finish`, so its absence
 * also hides the last picture while the texture stays allocated.
 */
#include "platform/SdlVideoBackend.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "platform/SdlLibrary.h"
#include "platform/SdlRenderer.h"
#include "platform/VideoDecoder.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

// Pictures decoded in one frame at most when playback falls behind; the rest are skipped by
// time rather than decoded in a burst.
constexpr int kMostPicturesPerFrame = 8;

}  // namespace

SdlVideoBackend::SdlVideoBackend(eng::VideoPlayer& player, SdlRenderer& renderer)
    : playback_(player), renderer_(&renderer) {
    renderer_->addOverlay(this);
}

SdlVideoBackend::~SdlVideoBackend() {
    if (renderer_ != nullptr) {
        renderer_->removeOverlay(this);
        if (texture_ != nullptr) {
            sdl().SDL_DestroyTexture(texture_);
        }
    }
}

// The texture belongs to the renderer, so it goes first. With both pointers null the destructor
// has nothing left to release or unregister, and a later `play` runs without a picture.
void SdlVideoBackend::rendererGone() {
    if (texture_ != nullptr) {
        sdl().SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    renderer_ = nullptr;
}

void SdlVideoBackend::play(const std::string& fileName) {
    decoder_.reset();
    hasPending_ = false;
    picturesShown_ = 0;
    shownSeconds_ = 0.0;
    endsAt_.reset();
    const std::string path = eng::FileUtils::getInstance().fullPathForFilename(fileName);
    std::string error;
    if (path.empty()) {
        error = "video \"" + fileName + "\" not found";
    } else {
        decoder_ = VideoDecoder::open(path, error);
    }
    // With no decoder the old texture may remain, but `isShowingPicture` is false without a
    // decoder, so nothing stale is drawn.
    if (!decoder_) {
        eng::logWarning("video: %s", error.c_str());
        finish(eng::VideoPlayer::EventType::COMPLETED);
        return;
    }
    if (renderer_ != nullptr) {
        if (texture_ != nullptr) {
            sdl().SDL_DestroyTexture(texture_);
        }
        texture_ = sdl().SDL_CreateTexture(renderer_->sdl(), SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STREAMING, decoder_->width(),
                                           decoder_->height());
        // Not fatal: playback still starts, pictures are decoded and counted, and the completed
        // event comes on time.
        if (texture_ == nullptr) {
            eng::logWarning("video: cannot show \"%s\": %s", fileName.c_str(),
                            sdl().SDL_GetError());
        }
    }
    playback_.start();
}

void SdlVideoBackend::pause() {
    playback_.pause();
}

void SdlVideoBackend::resume() {
    playback_.resume();
}

// An idle or already finished player gets no second event.
void SdlVideoBackend::stop() {
    if (playback_.isPlaying() || playback_.isPaused()) {
        finish(eng::VideoPlayer::EventType::STOPPED);
    }
}

void SdlVideoBackend::finish(eng::VideoPlayer::EventType type) {
    decoder_.reset();
    hasPending_ = false;
    playback_.finish(type);
}

void SdlVideoBackend::setFrame(const eng::Rect& worldRect) {
    frame_ = worldRect;
}

// Rows are tightly packed at four bytes a pixel, so a picture 640 wide has a pitch of 2560. The
// count rises even without a texture.
void SdlVideoBackend::showPicture() {
    if (texture_ != nullptr) {
        sdl().SDL_UpdateTexture(texture_, nullptr, pending_.data(), decoder_->width() * 4);
    }
    hasPending_ = false;
    ++picturesShown_;
}

// Callers check that `decoder_` is set. If 20 pictures are due at once, one call passes 8 of them
// and leaves the last of those in the texture.
void SdlVideoBackend::catchUp() {
    const double now = playback_.playedSeconds();
    for (int decoded = 0; decoded < kMostPicturesPerFrame && !endsAt_; ++decoded) {
        if (!hasPending_) {
            if (!decoder_->nextFrame(pending_, pendingSeconds_)) {
                // The last picture keeps its full time: shown at 9.96 s with 0.04 s a frame,
                // playback ends at 10.0 s.
                endsAt_ = shownSeconds_ + decoder_->frameSeconds();
                break;
            }
            hasPending_ = true;
        }
        if (pendingSeconds_ > now) {
            return;
        }
        shownSeconds_ = pendingSeconds_;
        showPicture();
    }
    if (endsAt_ && now >= *endsAt_) {
        finish(eng::VideoPlayer::EventType::COMPLETED);
    }
}

void SdlVideoBackend::overlaySkipped() {
    // Pictures are decoded and events come on time, drawn or not.
    if (playback_.isPlaying() && decoder_) {
        catchUp();
    }
}

void SdlVideoBackend::drawOverlay(SdlRenderer& renderer) {
    if (playback_.isPlaying() && decoder_) {
        catchUp();
    }
    // `catchUp` may just have finished playback and dropped the decoder, which is used below. A
    // new streaming texture has no defined content until the first picture is uploaded.
    if (!isShowingPicture() || picturesShown_ == 0) {
        return;
    }
    SDL_FRect target = renderer.designToScreen(frame_);
    if (fullScreen_) {
        int width = 0;
        int height = 0;
        sdl().SDL_GetRendererOutputSize(renderer.sdl(), &width, &height);
        target = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    // The smaller ratio fits both sides: a 400x300 picture in an 800x300 target gets scale 1 and
    // moves right by 200.
    if (keepAspectRatio_ && target.w > 0 && target.h > 0) {
        const float scale = std::min(target.w / static_cast<float>(decoder_->width()),
                                     target.h / static_cast<float>(decoder_->height()));
        const float w = static_cast<float>(decoder_->width()) * scale;
        const float h = static_cast<float>(decoder_->height()) * scale;
        target = {target.x + (target.w - w) / 2, target.y + (target.h - h) / 2, w, h};
    }
    sdl().SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    sdl().SDL_RenderCopyF(renderer.sdl(), texture_, nullptr, &target);
}

}  // namespace platform
