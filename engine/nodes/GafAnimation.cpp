/*
 * Plays a range of an asset's frames by elapsed time: `update` adds the tick's seconds,
 * `showFrameAt` turns the total into a frame index, and `draw` submits that frame as a sprite. The
 * range is half open, from `rangeStart_` up to but without `rangeEnd_`. Choosing a sequence,
 * advancing and drawing all read the asset, so an init must have succeeded first.
 */
#include "engine/nodes/GafAnimation.h"

#include "engine/media/GafAsset.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/SpriteFrame.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Float frame times add up to a hair below a frame boundary that they meet exactly.
constexpr double kFrameTolerance = 1e-4;

}  // namespace

GafAnimation::GafAnimation() = default;
GafAnimation::~GafAnimation() = default;

GafAnimation* GafAnimation::create(const std::string& fileName) {
    return createObjectWith(&GafAnimation::initWithFile, fileName);
}

GafAnimation* GafAnimation::createWithAsset(GafAsset* asset) {
    return createObjectWith(&GafAnimation::initWithAsset, asset);
}

bool GafAnimation::initWithFile(const std::string& fileName) {
    // A null asset is refused by `initWithAsset`, so the load needs no check of its own.
    return initWithAsset(GafAsset::create(fileName));
}

bool GafAnimation::initWithAsset(GafAsset* asset) {
    if (asset == nullptr || !Node::init()) {
        return false;
    }
    asset_ = asset;
    rangeStart_ = 0;
    rangeEnd_ = asset->getFrameCount();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(asset->getSize());
    return true;
}

bool GafAnimation::setSequence(const std::string& name, bool looped) {
    // Looked up before anything changes, so an unknown name leaves a running sequence playing.
    const GafAsset::Sequence* sequence = asset_->findSequence(name);
    if (sequence == nullptr) {
        mediaWarning("flipbook " + quoteForWarning(asset_->getFileName()) + ": no sequence " +
                     quoteForWarning(name));
        return false;
    }
    unscheduleUpdate();
    sequenceName_ = name;
    rangeStart_ = sequence->start;
    rangeEnd_ = sequence->end;
    looped_ = looped;
    playing_ = false;
    finished_ = false;
    showFrameAt(0.0);
    return true;
}

bool GafAnimation::playSequence(const std::string& name, bool looped) {
    if (!setSequence(name, looped)) {
        return false;
    }
    start();
    return true;
}

void GafAnimation::start() {
    // A paused node holds its schedules, so the update registered below would not advance the
    // animation without this.
    if (paused_) {
        resume();
    }
    playing_ = true;
    finished_ = false;
    showFrameAt(0.0);
    // Registered anew, so that the first advance comes with the next tick even when this
    // runs inside one.
    scheduleUpdate();
}

// Leaves the elapsed time alone, but `start` sets it to zero; only `pause` and `resume` continue
// from the same place.
void GafAnimation::stop() {
    playing_ = false;
    unscheduleUpdate();
}

void GafAnimation::pause() {
    Node::pause();
    paused_ = true;
}

void GafAnimation::resume() {
    Node::resume();
    paused_ = false;
}

void GafAnimation::showFrameAt(double seconds) {
    elapsed_ = seconds;
    const auto length = static_cast<double>(rangeEnd_ - rangeStart_);
    // For frames 10 to 13 at 10 fps, 0.25 s gives floor(2.5001) = 2 and shows frame 12; 0.4 s
    // gives 4, held at 3, so frame 13. In an empty range the upper bound is -1, which the next
    // line raises to 0.
    const double position =
        std::min(length - 1.0, std::floor(seconds * asset_->getFps() + kFrameTolerance));
    frame_ = rangeStart_ + static_cast<std::size_t>(std::max(0.0, position));
}

void GafAnimation::update(float dt) {
    if (!playing_ || paused_) {
        return;
    }
    const double fps = asset_->getFps();
    const auto length = static_cast<double>(rangeEnd_ - rangeStart_);
    const double seconds = elapsed_ + static_cast<double>(dt);
    const double position = seconds * fps + kFrameTolerance;
    if (position < length) {
        showFrameAt(seconds);
        return;
    }
    if (looped_) {
        // Takes off all whole passes at once: with 4 frames at 10 fps, 0.95 s is position 9.5, two
        // passes, and 0.15 s remains. A long tick thus skips passes, and the callback below runs
        // once for it.
        const double passes = std::floor(position / length);
        // The tolerance can end a pass slightly early, which leaves a tiny negative remainder; it
        // counts as 0.
        showFrameAt(std::max(0.0, seconds - passes * length / fps));
    } else {
        showFrameAt(length / fps);
        // The state is settled before the callback runs, so a sequence started in the callback is
        // not stopped again here.
        playing_ = false;
        finished_ = true;
        unscheduleUpdate();
    }
    if (sequenceEndCallback_) {
        // The callback may clear or replace itself, or take the node off the stage.
        const RefPtr<GafAnimation> keepAlive(this);
        const std::shared_ptr<const SequenceEndCallback> callback = sequenceEndCallback_;
        // A copy, because the callback may set another sequence while it still reads this name.
        const std::string sequence = sequenceName_;
        (*callback)(this, sequence);
    }
}

SpriteFrame* GafAnimation::getCurrentSpriteFrame() const {
    return asset_->getFrame(frame_);
}

void GafAnimation::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const SpriteFrame* frame = getCurrentSpriteFrame();
    if (frame == nullptr || frame->getTexture() == nullptr) {
        return;
    }
    const Size& content = getContentSize();
    const Size& original = frame->getOriginalSize();
    SpriteQuad quad;
    quad.texture = frame->getTexture();
    quad.nodeToWorld = nodeToWorld;
    quad.quad = frame->getTrimmedRectInOriginal();
    // Centres the untrimmed frame: content 100 wide and a frame of 80 shift the quad by 10.
    quad.quad.origin.x += (content.width - original.width) * 0.5f;
    quad.quad.origin.y += (content.height - original.height) * 0.5f;
    if (flippedX_) {
        // Mirrors the box within the content size, as `flippedX` concerns only the image in it: in
        // a width of 100, a quad from 10 to 40 moves to 60 to 90.
        quad.quad.origin.x = content.width - quad.quad.getMaxX();
    }
    quad.textureRect = frame->getRect();
    quad.rotated = frame->isRotated();
    quad.flippedX = flippedX_;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    renderer.drawSprite(quad);
}

std::string GafAnimation::describe() const {
    std::string out = Node::describe();
    if (!sequenceName_.empty()) {
        out += " sequence=" + quoteForWarning(sequenceName_);
    }
    out += " frame=" + std::to_string(frame_);
    if (const SpriteFrame* frame = getCurrentSpriteFrame(); frame != nullptr) {
        out += " " + quoteForWarning(frame->getName());
    }
    if (finished_) {
        out += " finished";
    } else if (playing_) {
        out += paused_ ? " paused" : " playing";
    }
    if (looped_) {
        out += " looped";
    }
    if (flippedX_) {
        out += " flipX";
    }
    return out;
}

}  // namespace eng
