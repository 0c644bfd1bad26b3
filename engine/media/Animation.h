#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace eng {

class AnimationFrame;
class SpriteFrame;

// A frame animation: pictures, each shown for its delay units × the delay per unit, played
// `loops` times. An animation may have no frames at all; playing it then ends at once.
class Animation : public Ref {
public:
    Animation();
    ~Animation() override;

    static Animation* create();
    // One delay unit per frame; null entries are left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);
    // Names looked up in the sprite-frame cache; names it lacks are left out (it warns).
    static Animation* createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                 float delayPerUnit, unsigned loops = 1);

    bool init() { return true; }
    bool init(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops);

    // Appends a frame of one delay unit; null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    void addFrame(AnimationFrame* frame);

    const RefVector<AnimationFrame>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }
    // The first frame's picture; null for an empty animation.
    SpriteFrame* getFirstSpriteFrame() const;

    float getDelayPerUnit() const { return delayPerUnit_; }
    // Negative or NaN delays count as none.
    void setDelayPerUnit(float delayPerUnit);
    float getTotalDelayUnits() const;
    // One loop, in seconds: total delay units × delay per unit.
    double getDuration() const;

    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its earlier picture again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

    // The same frames (shared) and settings.
    Animation* clone() const;

private:
    RefVector<AnimationFrame> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
