#pragma once

#include "shell/ll/Popup.h"

namespace Bolo {

class LabelNode;

// The modal "waiting" notice shown while a host operation runs. Its opener hides it when
// the operation reports back: newer popups do not cover it, and the back key cannot close it.
class WaitingPopup : public LL::Popup {
public:
    static constexpr std::uint8_t kOpacity = 180;

    static WaitingPopup* create();

    bool init() override;
    virtual LabelNode* getWaitingLabel() const;
    void backKeyHandler() override;

    WaitingPopup() = default;

private:
    LabelNode* waitingLabel_ = nullptr;
};

}  // namespace Bolo
