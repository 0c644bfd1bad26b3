/*
 * Records where a node has been as a list of timestamped points, for a trail that fades with age.
 * Both creation paths end in the init that takes a texture, which cleans the limits, sizes the
 * list and schedules the updates. Each update first advances the streak's own clock, then expires
 * old points, and only then decides whether the present position becomes a new point.
 */
#include "engine/nodes/MotionStreak.h"

#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
// The most points one second of trail may keep: one a frame at the usual rate.
constexpr float kPointsPerSecond = 60.0f;
// However long the fade, a trail never keeps more than this.
constexpr std::size_t kPointLimit = 4096;
}  // namespace

MotionStreak::MotionStreak() = default;
MotionStreak::~MotionStreak() = default;

MotionStreak* MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    using Init = bool (MotionStreak::*)(float, float, float, const Color3B&, const std::string&);
    return createObjectWith(static_cast<Init>(&MotionStreak::initWithFade), fadeTime, minSegment,
                            strokeWidth, color, textureFile);
}

MotionStreak* MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                   const Color3B& color, Texture2D* texture) {
    using Init = bool (MotionStreak::*)(float, float, float, const Color3B&, Texture2D*);
    return createObjectWith(static_cast<Init>(&MotionStreak::initWithFade), fadeTime, minSegment,
                            strokeWidth, color, texture);
}

bool MotionStreak::initWithFade(float fadeTime, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& textureFile) {
    // The texture is not checked, so a null one does not fail the init; the file name is recorded
    // only once the init has succeeded.
    if (!initWithFade(fadeTime, minSegment, strokeWidth, color,
                      TextureCache::getInstance()->addImage(textureFile))) {
        return false;
    }
    textureFileName_ = textureFile;
    return true;
}

bool MotionStreak::initWithFade(float fadeTime, float minSegment, float strokeWidth,
                                const Color3B& color, Texture2D* texture) {
    if (!Node::init()) {
        return false;
    }
    // NaN, infinite and negative values become 0. With a fade time of 0 a point lives only until
    // the next update.
    fadeTime_ = std::isfinite(fadeTime) && fadeTime > 0.0f ? fadeTime : 0.0f;
    minSegment_ = std::isfinite(minSegment) && minSegment > 0.0f ? minSegment : 0.0f;
    strokeWidth_ = strokeWidth;
    setColor(color);
    texture_ = texture;
    // A fade of 0.5 s gives ceil(30) + 2 = 32 points; one of 100 s would give 6002 and is cut to
    // 4096.
    maxPoints_ = std::min(kPointLimit,
                          static_cast<std::size_t>(std::ceil(fadeTime_ * kPointsPerSecond)) + 2);
    scheduleUpdate();
    return true;
}

void MotionStreak::setTexture(Texture2D* texture) {
    texture_ = texture;
}

// The streak clock runs on, and the vector keeps its capacity for the next points.
void MotionStreak::reset() {
    points_.clear();
    first_ = 0;
}

// Needs at least one live point. Clearing on the last one keeps the rule that an empty trail has
// `first_` and the size both at 0.
void MotionStreak::dropOldest() {
    if (++first_ == points_.size()) {
        points_.clear();
        first_ = 0;
    }
}

void MotionStreak::update(float dt) {
    time_ += std::max(0.0f, dt);
    // Points are stored in time order, so the loop can stop at the first one that is young enough.
    while (first_ < points_.size() && time_ - points_[first_].time >= fadeTime_) {
        dropOldest();
    }
    const Vec2& position = getPosition();
    // Squares are compared to spare the root: with a minimum of 3, a move by (2,2) gives 8 < 9 and
    // adds nothing. With a minimum of 0 even a node at rest adds a point every update. The empty
    // test comes first because `back()` needs an element.
    const bool moved = first_ == points_.size() || points_.back().position.distanceSquared(
                                                       position) >= minSegment_ * minSegment_;
    if (!moved) {
        return;
    }
    if (points_.size() - first_ == maxPoints_) {
        dropOldest();
    }
    // Dead points are moved out only when the push would otherwise reallocate, so the cost of
    // shifting is paid rarely.
    if (points_.size() == points_.capacity() && first_ > 0) {
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    points_.push_back({position, time_});
}

std::string MotionStreak::describe() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " points=%zu", points_.size() - first_);
    std::string out = Node::describe() + buffer;
    if (!textureFileName_.empty()) {
        out += " texture=\"" + textureFileName_ + "\"";
    }
    return out;
}

}  // namespace eng
