#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class GafAsset;
class SpriteFrame;

// A node that plays a flipbook (`GafAsset`): it shows one frame of the descriptor at a time,
// centred in its content size, which is the descriptor's width × height (hit tests use it).
// The anchor starts at the middle.
//
// Playing runs through a range of frames at the descriptor's frame rate, advanced by the
// node's per-frame update: frame k of the range shows k / fps after `start`, and the first
// advance comes with the tick after the one `start` ran in. The range is a named sequence,
// or the whole timeline when none is set.
//
// When a tick passes the last frame of the range, the sequence-end callback runs in that
// tick: a looped range goes on from its first frame (the callback runs at each pass), a
// range played once stays on its last frame and is then finished. The callback may start
// another sequence, which then shows its first frame at once.
//
// `pause` and `resume` are the node's own (they also hold its schedules and actions) and
// freeze the frame shown; `start` and `playSequence` resume a paused animation.
class GafAnimation : public Node {
public:
    using SequenceEndCallback =
        std::function<void(GafAnimation* animation, const std::string& sequenceName)>;

    // Null, with one warning, when the descriptor is missing or malformed.
    static GafAnimation* create(const std::string& fileName);
    static GafAnimation* createWithAsset(GafAsset* asset);
    bool initWithFile(const std::string& fileName);
    bool initWithAsset(GafAsset* asset);

    // Makes `name` the range and shows its first frame, without playing. A name the
    // descriptor lacks gives one warning and changes nothing.
    bool setSequence(const std::string& name, bool looped = false);
    // `setSequence`, then `start`.
    bool playSequence(const std::string& name, bool looped = false);
    // Plays the range from its first frame.
    void start();
    // Stops playing; the frame shown stays.
    void stop();
    void pause() override;
    void resume() override;

    // Started, and neither stopped nor finished (a paused animation is still playing).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Only a range played once that reached its end.
    bool isFinished() const { return finished_; }
    bool isLooped() const { return looped_; }
    // "" while the range is the whole timeline.
    const std::string& getSequenceName() const { return sequenceName_; }
    // The frame shown, as a position in the descriptor's "frames".
    std::size_t getCurrentFrameIndex() const { return frame_; }
    // Null when the sheets lacked the frame.
    SpriteFrame* getCurrentSpriteFrame() const;

    // An empty function clears it.
    void setSequenceEndCallback(SequenceEndCallback callback) {
        sequenceEndCallback_ =
            callback ? std::make_shared<const SequenceEndCallback>(std::move(callback)) : nullptr;
    }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    GafAsset* getAsset() const { return asset_.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Appends the sequence, the frame shown and the play state.
    std::string describe() const override;

    GafAnimation();
    ~GafAnimation() override;

private:
    void showFrameAt(double seconds);

    RefPtr<GafAsset> asset_;
    std::string sequenceName_;
    std::size_t rangeStart_ = 0;
    std::size_t rangeEnd_ = 0;
    bool looped_ = false;
    std::size_t frame_ = 0;
    // Seconds into the range.
    double elapsed_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;
    bool flippedX_ = false;
    // Shared, so that the end of each pass holds it through the call without copying it.
    std::shared_ptr<const SequenceEndCallback> sequenceEndCallback_;
};

}  // namespace eng
