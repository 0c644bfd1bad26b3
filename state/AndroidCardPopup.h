#pragma once

#include "state/CardPopupBase.h"

namespace Bolo {

// The energy card given on the main screen: its picture and what it does. Whoever shows it
// gives the card when it closes.
class AndroidCardPopup : public CardPopupBase {
public:
    static constexpr int kCardType = 100;

    static AndroidCardPopup* create();

    using CardPopupBase::init;
    bool init() override;

    LabelNode* getTextLabel() const { return textLabel_; }

    AndroidCardPopup() = default;

private:
    LabelNode* textLabel_ = nullptr;
};

}  // namespace Bolo
