#pragma once

#include <string>

#include "shell/Popup.h"

namespace eng {
class GafAnimation;
}  // namespace eng

namespace Bolo {

class LabelNode;

// The level's help: its animation and instruction text.
class TipPopup : public Popup {
public:
    static constexpr const char* kStartSequence = "start";
    static constexpr const char* kCycleSequence = "cycle";

    static TipPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;
    // Hides the popup, animated; the level resumes in its did-hide callback.
    virtual void close();

    // Null when the level's animation could not be loaded.
    eng::GafAnimation* getHelpAnimation() const { return helpAnimation_; }
    LabelNode* getInstructionLabel() const { return instructionLabel_; }

    TipPopup() = default;

private:
    // The level the player is in: of the kids-mode slot in kids mode.
    static std::string currentLevelName();

    eng::GafAnimation* helpAnimation_ = nullptr;
    LabelNode* instructionLabel_ = nullptr;
};

}  // namespace Bolo
