#pragma once

#include "state/CardPopupBase.h"

namespace Bolo {

// The day's free card: its picture and the level it helps. Whoever shows it gives the card
// when it is hidden, by the claim button, the close button or the back key alike.
class DailyRewardPopup : public CardPopupBase {
public:
    static DailyRewardPopup* create();

    using CardPopupBase::init;
    bool init() override;
    void setCard(const Card& card);

    LabelNode* getTextLabel() const { return textLabel_; }

    DailyRewardPopup() = default;

private:
    LabelNode* textLabel_ = nullptr;
};

}  // namespace Bolo
