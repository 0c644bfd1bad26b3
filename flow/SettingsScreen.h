#pragma once

#include "engine/ui/VideoPlayer.h"
#include "shell/UIScreenLayer.h"

namespace eng {
class Sprite;
class Touch;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// Language, sound, music, the credits and the intro video again. The screen is built anew in
// the chosen language whenever the languages popup closes. While the intro video plays every
// button is off and so is the menu music; a touch, the back key or the video's own end stops
// it and brings both back.
class SettingsScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "interface_bg.plist";
    static constexpr const char* kLanguageSheet = "language.plist";
    static constexpr const char* kVideoFile = "media_android/intro.mp4";
    static constexpr const char* kSoundOffEvent = "SoundOff";
    static constexpr const char* kSoundOnEvent = "SoundOn";

    static SettingsScreen* create();

    bool init() override;
    void goToMainScreen();
    // Replaces the scene with a new settings screen, no transition.
    void languageIsChanged() override;
    void stopVideo();
    void videoEventCallback(eng::Ref* sender, eng::VideoPlayer::EventType type);
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // Stops a playing video; otherwise home.
    void backKeyHandler() override;

    PushButton* getLanguageButton() const { return languageButton_; }
    PushButton* getSoundButton() const { return soundButton_; }
    PushButton* getMusicButton() const { return musicButton_; }
    PushButton* getCreditsButton() const { return creditsButton_; }
    PushButton* getHomeButton() const { return homeButton_; }
    PushButton* getIntroVideoButton() const { return introVideoButton_; }
    LabelNode* getLanguageLabel() const { return languageLabel_; }
    eng::Sprite* getLanguageFlag() const { return languageFlag_; }
    eng::Node* getLanguageHolder() const { return languageHolder_; }
    LabelNode* getSoundLabel() const { return soundLabel_; }
    LabelNode* getMusicLabel() const { return musicLabel_; }
    LabelNode* getCreditsLabel() const { return creditsLabel_; }
    eng::VideoPlayer* getVideoPlayer() const { return videoPlayer_; }
    bool getIsVideoPlaying() const { return isVideoPlaying_; }

    SettingsScreen() = default;

private:
    void buildButtons();
    void buildLanguageCaption();
    void openLanguages();
    void switchSound();
    void switchMusic();
    void openCredits();
    void playIntroVideo();
    void enableButtons(bool enabled);

    PushButton* languageButton_ = nullptr;
    PushButton* soundButton_ = nullptr;
    PushButton* musicButton_ = nullptr;
    PushButton* creditsButton_ = nullptr;
    LabelNode* languageLabel_ = nullptr;
    eng::Sprite* languageFlag_ = nullptr;
    eng::Node* languageHolder_ = nullptr;
    LabelNode* soundLabel_ = nullptr;
    LabelNode* musicLabel_ = nullptr;
    LabelNode* creditsLabel_ = nullptr;
    PushButton* homeButton_ = nullptr;
    PushButton* introVideoButton_ = nullptr;
    eng::VideoPlayer* videoPlayer_ = nullptr;
    bool isVideoPlaying_ = false;
};

}  // namespace Bolo
