/*
 * Turns elapsed time into a frame index and puts that frame on a sprite. init lays out the start
 * times of the frames within one loop, and startWithTarget remembers the sprite and the frame it
 * has then. update, given a fraction, and advanceInTime, given seconds, both end in showFrameAt,
 * which picks the index and hands it to show.
 */
#include "engine/actions/Animate.h"

#include "engine/media/Animation.h"
#include "engine/media/AnimationFrame.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animate::Animate() {
    setFollowsTime();
}
Animate::~Animate() = default;

Animate* Animate::create(Animation* animation) {
    return createObject<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr) {
        return false;
    }
    animation_ = animation;
    const double delay = animation->getDelayPerUnit();
    double units = 0.0;
    frameStarts_.clear();
    for (const auto& frame : animation->getFrames()) {
        // Each start is stored before the frame's own units are added, so frame 0 starts at 0.
        // With a delay of 0.1 and units 1, 2, 1 the starts are 0, 0.1, 0.3 and the loop lasts 0.4.
        frameStarts_.push_back(units * delay);
        units += frame->getDelayUnits();
    }
    loopDuration_ = units * delay;
    const double total =
        animation->getFrames().empty() ? 0.0 : loopDuration_ * animation->getLoops();
    return initWithDuration(static_cast<float>(total));
}

Animate* Animate::clone() const {
    return create(animation_->clone());
}

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames = animation_->getFrames().snapshot();
    std::reverse(frames.begin(), frames.end());
    Animation* backwards =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    if (backwards == nullptr) {
        return nullptr;
    }
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ != nullptr ? sprite_->getSpriteFrame() : nullptr;
    // No frame has index -1, so the first show of every run sets the sprite.
    shownIndex_ = -1;
}

void Animate::update(float t) {
    showFrameAt(std::max(0.0, static_cast<double>(t) * getDuration()), t >= 1.0f);
}

void Animate::advanceInTime(double time) {
    showFrameAt(std::max(0.0, time), reachesEnd(time));
}

void Animate::showFrameAt(double time, bool atEnd) {
    if (frameStarts_.empty() || getTarget() == nullptr) {
        return;
    }
    const int last = static_cast<int>(frameStarts_.size()) - 1;
    if (atEnd) {
        if (animation_->getRestoreOriginalFrame() && sprite_ != nullptr) {
            sprite_->setSpriteFrame(originalFrame_.get());
            shownIndex_ = last;
            return;
        }
        show(last);
        return;
    }
    // A loop without length cannot be divided by below.
    if (loopDuration_ <= 0.0) {
        show(last);
        return;
    }
    // The slack lets a frame due at exactly this time win over float rounding of the frame
    // times that led here.
    const double loop = std::floor((time + kTimeSlack) / loopDuration_);
    const double local = std::max(0.0, time - loop * loopDuration_);
    // The first start later than the local time is one past the due frame. With starts 0, 0.1, 0.3
    // and a loop of 0.4, time 0.75 is 0.35 into loop 1, which gives index 2.
    const auto next =
        std::upper_bound(frameStarts_.begin(), frameStarts_.end(), local + kTimeSlack);
    show(std::clamp(static_cast<int>(next - frameStarts_.begin()) - 1, 0, last));
}

void Animate::show(int index) {
    if (index == shownIndex_) {
        return;
    }
    shownIndex_ = index;
    if (sprite_ != nullptr) {
        sprite_->setSpriteFrame(
            animation_->getFrames()[static_cast<std::size_t>(index)]->getSpriteFrame());
    }
}

}  // namespace eng
