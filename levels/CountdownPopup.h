#pragma once

#include "shell/Popup.h"

namespace Bolo {

class LabelNode;

// 3, 2, 1 before play resumes: each number fades within half a second, and the popup closes
// itself three seconds after it opened. The back key does nothing.
class CountdownPopup : public Popup {
public:
    static constexpr const char* kScheduleKey = "timer_countdown";
    static constexpr int kFirstValue = 3;
    static constexpr float kStepSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;

    static CountdownPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;

    int getCountdownValue() const { return countdownValue_; }
    // Null once the count is over.
    LabelNode* getCountdownLabel() const { return countdownLabel_; }

    CountdownPopup() = default;

private:
    void countDown();
    void showValue();

    LabelNode* countdownLabel_ = nullptr;
    int countdownValue_ = kFirstValue;
};

}  // namespace Bolo
