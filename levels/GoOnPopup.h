#pragma once

#include "shell/Popup.h"

namespace eng {
class EventListenerCustom;
class ProgressTimer;
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The extra-time offer when a level's time runs out: a five-second clock, five more seconds
// for gems (10, 20, 40, … per offer of the run) or, at the run's first offer, for a rewarded
// video. Accepting sets `getGoOn()` and hides the popup; the clock running out hides it
// without; cancelling ends the run on the score screen at once.
class GoOnPopup : public Popup {
public:
    static constexpr float kClockSeconds = 5.0f;
    static constexpr int kExtraSeconds = 5;
    static constexpr const char* kWatchVideoEvent = "SuperSonicWatchVideoEvent";

    static GoOnPopup* create();
    // max(10, 10 × 2^offersBefore) gems.
    static int priceForOffer(int offersBefore);

    using Popup::init;
    bool init() override;
    eng::FiniteTimeAction* actionForPopUpShow() override;
    void didShowed() override;
    void backKeyHandler() override;

    virtual bool getGoOn() const;
    // Logs the cancel and leaves for the score screen; the level's did-hide callback is not
    // reached on this path.
    virtual void close();
    void pauseTimerActions();
    void resumeTimerActions();

    bool hasVideoOption() const { return videoButton_ != nullptr; }

    GoOnPopup() = default;
    ~GoOnPopup() override;

private:
    void useGems();
    void watchVideo();
    void videoFinished(int status);

    bool goOn_ = false;
    eng::ProgressTimer* clockProgress_ = nullptr;
    eng::Sprite* clockHand_ = nullptr;
    PushButton* videoButton_ = nullptr;
    LabelNode* freeLabel_ = nullptr;
    eng::EventListenerCustom* videoListener_ = nullptr;
};

}  // namespace Bolo
