#pragma once

#include "shell/Popup.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The offer when the player is out of cakes: fill the energy to its cap for gems, or, while
// the ad network has one, get twenty cakes for watching a rewarded video.
class RestoreEnergyPopup : public Popup {
public:
    static constexpr int kRefillPrice = 10;
    static constexpr int kVideoReward = 20;
    static constexpr int kCheatGems = 999;
    static constexpr const char* kWatchVideoEvent = "SuperSonicWatchVideoEvent";

    static RestoreEnergyPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    // Logs the close and hides the popup.
    virtual void close();

    bool hasVideoOption() const { return videoButton_ != nullptr; }
    bool isVideoRequested() const { return videoRequested_; }
    PushButton* getGemsButton() const { return gemsButton_; }
    PushButton* getVideoButton() const { return videoButton_; }
    LabelNode* getTitleLabel() const { return titleLabel_; }
    LabelNode* getCapLabel() const { return capLabel_; }
    LabelNode* getFreeLabel() const { return freeLabel_; }

    RestoreEnergyPopup() = default;
    ~RestoreEnergyPopup() override;

private:
    // The marker with a cake and the number of cakes an option gives.
    LabelNode* addCakesMarker(float x, int cakes);
    void buildGemsOption(float x);
    void buildVideoOption();
    void useGems();
    void watchVideo();
    void videoEvent(eng::EventCustom* event);
    void videoFinished(int status);
    void showVideoMessage(int type);

    PushButton* gemsButton_ = nullptr;
    PushButton* videoButton_ = nullptr;
    LabelNode* titleLabel_ = nullptr;
    LabelNode* capLabel_ = nullptr;
    LabelNode* freeLabel_ = nullptr;
    bool videoRequested_ = false;
};

}  // namespace Bolo
