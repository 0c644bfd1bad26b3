#pragma once

#include "engine/actions/Action.h"

#include <vector>

namespace eng {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite. Frame k is shown from k × delay on (with frames of
// several delay units, from the sum of the earlier frames' delays), so the first step shows
// frame 0; at the end the last frame stays, or the sprite's earlier frame comes back when the
// animation asks for that. Loops repeat the frames within the action's duration of
// loops × the animation's duration. An animation without frames ends at once and changes
// nothing. On a node that is not a sprite the action only takes its time.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    Animate();
    ~Animate() override;

    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_.get(); }
    // The index of the frame shown last; -1 before the first step.
    int getCurrentFrameIndex() const { return shownIndex_; }

protected:
    // Frames follow the seconds, each shown from the frame it is due.
    void advanceInTime(double time) override;

private:
    void showFrameAt(double time, bool atEnd);
    void show(int index);

    RefPtr<Animation> animation_;
    // When each frame starts within one loop, in seconds.
    std::vector<double> frameStarts_;
    double loopDuration_ = 0.0;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;
};

}  // namespace eng
