#pragma once

#include <cstdint>

#include "engine/base/Value.h"
#include "state/Card.h"

namespace eng {
class Node;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;
class UIScreenLayer;

// The badge on a menu screen's cards button, following the card upgrade slot: a hint when
// cards can be paired, the countdown of a running upgrade, a check mark once it is done. The
// badge is always the button's child named "timer". While a countdown runs the screen's
// per-frame update is scheduled and must call `updateCardTimer()`.
class CardsTimer {
public:
    static constexpr const char* kBadgeName = "timer";
    static constexpr const char* kCardsSheet = "cards.plist";
    static constexpr const char* kPairsFrame = "cards_timer_cards.png";
    static constexpr const char* kCheckFrame = "cards_timer_chek.png";
    static constexpr const char* kPlateFrame = "timer_bg.png";

    CardsTimer(UIScreenLayer* screen, PushButton* button);
    // Unschedules the screen's update when both screen and button are set.
    ~CardsTimer();

    CardsTimer(const CardsTimer&) = delete;
    CardsTimer& operator=(const CardsTimer&) = delete;

    // False removes the badge; true puts up the one the upgrade slot calls for.
    void makeCardTimer(bool show);
    // The countdown's tick: the time left, or the check mark once it has run out.
    void updateCardTimer();
    void addCardsTimer();
    void addCardsTimerCheck();
    void addTimerBgWithLabel();
    void addCardsSpriteFrames();
    void stopTimer();
    void scheduleUpdateCardTimer();
    // False when there is no countdown label.
    bool setTimerLabel(long seconds);

    // The parts of a stored upgrade slot ([type, level, end time as text]).
    static int firstIntFromUpgradeCard(const eng::ValueVector& value);
    // Seconds from now to the stored end time; negative once it has passed.
    static std::int64_t timeFromUpgradeCard(const eng::ValueVector& value);
    static Card createCard(const eng::ValueVector& value);

    LabelNode* getTimerLabel() const { return timerLabel_; }

private:
    // Puts `badge` on the button as the one "timer" child, growing in.
    void placeBadge(eng::Node* badge);
    void addPulsingBadge(const char* frameName);

    UIScreenLayer* screen_;
    PushButton* button_;
    LabelNode* timerLabel_ = nullptr;
};

}  // namespace Bolo
