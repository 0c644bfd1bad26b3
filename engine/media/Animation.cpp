/*
 * Builds frame animations from ready frames, from sprite frames or from cached frame names, and
 * computes their length. The name factory looks up pictures and hands them to the sprite-frame
 * factory, which starts from an empty animation and appends pictures one by one. Every frame
 * enters the list through `addFrame`, the one place where null is dropped.
 */
#include "engine/media/Animation.h"

#include "engine/media/AnimationFrame.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"

namespace eng {

Animation::Animation() = default;
Animation::~Animation() = default;

Animation* Animation::create() {
    return createObject<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create(std::vector<AnimationFrame*>(), delayPerUnit, loops);
    if (animation != nullptr) {
        for (SpriteFrame* frame : frames) {
            animation->addSpriteFrame(frame);
        }
    }
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops) {
    return createObject<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                 float delayPerUnit, unsigned loops) {
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        // Skipping a missing name closes the gap: three names with the second unknown give two
        // frames, so the animation also gets shorter.
        if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    return createWithSpriteFrames(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                     unsigned loops) {
    for (AnimationFrame* frame : frames) {
        addFrame(frame);
    }
    setDelayPerUnit(delayPerUnit);
    loops_ = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A null picture makes `create` answer null, which `addFrame` then ignores.
    addFrame(AnimationFrame::create(frame, 1.0f));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (frame != nullptr) {
        frames_.pushBack(frame);
    }
}

SpriteFrame* Animation::getFirstSpriteFrame() const {
    return frames_.empty() ? nullptr : frames_.front()->getSpriteFrame();
}

void Animation::setDelayPerUnit(float delayPerUnit) {
    // NaN fails the comparison, so it becomes 0 just as a negative delay does.
    delayPerUnit_ = delayPerUnit > 0.0f ? delayPerUnit : 0.0f;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    for (const auto& frame : frames_) {
        total += frame->getDelayUnits();
    }
    return total;
}

double Animation::getDuration() const {
    // Loops are not counted: four frames of one unit at 0.25 last 1.0 second, whatever `loops_`
    // says.
    return static_cast<double>(getTotalDelayUnits()) * static_cast<double>(delayPerUnit_);
}

Animation* Animation::clone() const {
    // The copy has its own list but points to the same frame objects, so changing a frame's delay
    // units shows in both animations.
    Animation* copy = create(frames_.snapshot(), delayPerUnit_, loops_);
    if (copy != nullptr) {
        copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    }
    return copy;
}

}  // namespace eng
