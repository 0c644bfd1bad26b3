#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace eng {
class ProgressTimer;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The player's rank as a bar: the holder, the progress filling it from the left, the
// progress in numbers ("max rank" once the top rank is full) and the rank's number and name.
// The node is the holder's size, anchored at its middle.
class RankBar : public eng::Node {
public:
    static constexpr const char* kSheet = "ranks_bar.plist";
    static constexpr float kLabelScale = 0.23f;
    static constexpr float kAnimationSeconds = 0.5f;

    static RankBar* create();

    bool init() override;

    // The bar shows the stored progress of the current rank.
    virtual void updateProgressTimer();
    // The progress label and the rank label show the stored values.
    virtual void updateLabels();
    // The bar goes to the stored progress plus `added`, animated or at once, and the labels
    // follow (the progress label stops at the rank's maximum).
    virtual void updateRankValue(bool animated, int added);
    virtual eng::ProgressTimer* getProgressTimer() const;
    virtual void setProgressTimer(eng::ProgressTimer* timer);

    LabelNode* getProgressLabel() const { return progressLabel_; }
    LabelNode* getRankLabel() const { return rankLabel_; }
    PushButton* getHolder() const { return holder_; }

    // "%i/%i" of (progress, max), or the localised "max rank" once it is achieved.
    void showProgress(int progress, int max);
    // "%s %i: %s" of (localised "rank", the rank, the rank's name).
    void showRank();

    RankBar() = default;

private:
    // `progress` of `max` as a percentage; 0 when the rank has no maximum.
    static float percentOf(int progress, int max);

    PushButton* holder_ = nullptr;
    eng::RefPtr<eng::ProgressTimer> progressTimer_;
    LabelNode* progressLabel_ = nullptr;
    LabelNode* rankLabel_ = nullptr;
};

}  // namespace Bolo
