#pragma once

#include "flow/KidsModePopupFrame.h"

namespace Bolo {

class LabelNode;

// Asks whether to switch kids mode on; the opener's will-hide callback runs only on a yes.
class KidsModePopup : public KidsModePopupFrame {
public:
    static KidsModePopup* create();

    using Popup::init;
    bool init() override;
    // Logs the close before closing.
    void close() override;

    PushButton* getSwitchButton() const { return switchButton_; }
    LabelNode* getSwitchLabel() const { return switchLabel_; }
    LabelNode* getDescriptionLabel() const { return descriptionLabel_; }

    KidsModePopup() = default;

private:
    void confirm();

    PushButton* switchButton_ = nullptr;
    LabelNode* switchLabel_ = nullptr;
    LabelNode* descriptionLabel_ = nullptr;
};

}  // namespace Bolo
