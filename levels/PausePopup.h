#pragma once

#include "shell/Popup.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

class PushButton;

// The popup a level opens when it pauses: resume, leave for the menu, and the sound and music
// switches, which take effect at once.
class PausePopup : public Popup {
public:
    static constexpr const char* kSheet = "popup_pause.plist";

    static PausePopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    // Hides the popup, animated; the level resumes in its did-hide callback.
    virtual void close();

    PausePopup() = default;

private:
    void clickSound();
    void clickMusic();
    void updateSwitches();

    PushButton* soundButton_ = nullptr;
    PushButton* musicButton_ = nullptr;
    eng::Sprite* soundOffSprite_ = nullptr;
    eng::Sprite* musicOffSprite_ = nullptr;
};

}  // namespace Bolo
