#pragma once

#include <functional>
#include <string>

#include "shell/Popup.h"

namespace eng {
class EventCustom;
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
//
// The opener counts the offer (the game context's go-on popup count) right after showing it:
// the price shown is that of the count when the popup is built, the price charged that of the
// count minus one when the gems are paid.
class GoOnPopup : public Popup {
public:
    static constexpr float kClockSeconds = 5.0f;
    static constexpr int kExtraSeconds = 5;
    static constexpr float kPopInDelaySeconds = 0.5f;
    static constexpr float kPopInSeconds = 0.2f;
    static constexpr const char* kWatchVideoEvent = "SuperSonicWatchVideoEvent";

    static GoOnPopup* create();
    // max(10, 10 × 2^offersBefore) gems; it saturates instead of overflowing.
    static int priceForOffer(int offersBefore);
    // The text with its first integer placeholder ("%i" or "%d") replaced by `number` and
    // "%%" by "%"; any other "%" stays as it is. Translations are never used as printf formats.
    static std::string formatWithNumber(const std::string& text, int number);

    using Popup::init;
    bool init() override;
    eng::FiniteTimeAction* actionForPopUpShow() override;
    void didShowed() override;
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;

    virtual bool getGoOn() const;
    // Logs the cancel and leaves for the score screen; the level's did-hide callback is not
    // reached on this path. While the score screen cannot be built the offer stays as it is.
    // Once the offer is hiding it does nothing.
    virtual void close();
    void pauseTimerActions();
    void resumeTimerActions();

    bool hasVideoOption() const { return videoButton_ != nullptr; }
    // The price printed on the gems button.
    int getShownPrice() const { return shownPrice_; }
    PushButton* getGemsButton() const { return gemsButton_; }
    PushButton* getVideoButton() const { return videoButton_; }
    LabelNode* getFreeLabel() const { return freeLabel_; }
    LabelNode* getHeadlineLabel() const { return headlineLabel_; }
    eng::ProgressTimer* getClockProgress() const { return clockProgress_; }
    eng::Sprite* getClockHand() const { return clockHand_; }

    GoOnPopup() = default;
    ~GoOnPopup() override;

private:
    static bool videoOffered();
    void buildClock();
    void buildGemsOption(float x);
    void buildVideoOption();
    // The "+5 sec" marker above an option's button.
    void addSecondsMarker(float x);
    void useGems();
    void watchVideo();
    void videoEvent(eng::EventCustom* event);
    void videoFinished(int status);
    // Shows the message about the video; `then` runs once it has closed.
    void showVideoMessage(int type, std::function<void()> then);

    bool goOn_ = false;
    bool leaving_ = false;
    int shownPrice_ = 0;
    eng::ProgressTimer* clockProgress_ = nullptr;
    eng::Sprite* clockHand_ = nullptr;
    PushButton* gemsButton_ = nullptr;
    PushButton* videoButton_ = nullptr;
    LabelNode* freeLabel_ = nullptr;
    LabelNode* headlineLabel_ = nullptr;
};

}  // namespace Bolo
