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
    static constexpr const char* kSoundOffEvent = "SoundOff";
    static constexpr const char* kSoundOnEvent = "SoundOn";

    static PausePopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;
    // Hides the popup, animated; the level resumes in its did-hide callback.
    virtual void close();

    PushButton* getPlayButton() const { return playButton_; }
    PushButton* getHomeButton() const { return homeButton_; }
    PushButton* getSoundButton() const { return soundButton_; }
    PushButton* getMusicButton() const { return musicButton_; }
    eng::Sprite* getSoundOffSprite() const { return soundOffSprite_; }
    eng::Sprite* getMusicOffSprite() const { return musicOffSprite_; }

    PausePopup() = default;

private:
    void clickHome();
    void clickSound();
    void clickMusic();
    void updateSwitches();

    PushButton* playButton_ = nullptr;
    PushButton* homeButton_ = nullptr;
    PushButton* soundButton_ = nullptr;
    PushButton* musicButton_ = nullptr;
    eng::Sprite* soundOffSprite_ = nullptr;
    eng::Sprite* musicOffSprite_ = nullptr;
};

}  // namespace Bolo
