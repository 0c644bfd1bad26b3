#pragma once

#include <array>
#include <vector>

#include "flow/KidsModePopupFrame.h"

namespace Bolo {

class LabelNode;

// Leaves kids mode once a grown-up has pressed the four number buttons in the order spelled out
// in words; the opener's will-hide callback runs only then. Each popup draws a code of its own.
class KidsModeExitPopup : public KidsModePopupFrame {
public:
    static constexpr unsigned kCodeLength = 4;

    static KidsModeExitPopup* create();

    using Popup::init;
    bool init() override;
    // Number button `number` (1 to 4) was pressed.
    void action(int number);

    const std::array<int, kCodeLength>& getExitCode() const { return exitCode_; }
    unsigned getCodeProgress() const { return codeProgress_; }
    LabelNode* getCodeLabel() const { return codeLabel_; }
    // The buttons of the digits 1 to 4, in that order.
    const std::vector<PushButton*>& getNumberButtons() const { return numberButtons_; }

    KidsModeExitPopup() = default;

private:
    void buildNumberButtons(eng::Node* board);

    std::array<int, kCodeLength> exitCode_{1, 1, 1, 1};
    unsigned codeProgress_ = 0;
    LabelNode* codeLabel_ = nullptr;
    std::vector<PushButton*> numberButtons_;
};

}  // namespace Bolo
