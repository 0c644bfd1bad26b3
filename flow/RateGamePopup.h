#pragma once

#include "shell/Popup.h"

namespace Bolo {

class LabelNode;
class PushButton;

// Asks the player to rate the game. Rating opens the store's page of the game and ends the
// prompts for good; closing brings the prompt back after ten more visits of the main screen.
class RateGamePopup : public Popup {
public:
    static constexpr const char* kBoardPicture = "popups_bg.png";
    // The main-screen visits before the prompt returns after a cancel.
    static constexpr int kVisitsAfterCancel = 10;

    static RateGamePopup* create();

    using Popup::init;
    bool init() override;
    // Logs the cancel and asks again later.
    void close();
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;

    PushButton* getRateButton() const { return rateButton_; }
    PushButton* getCloseButton() const override { return closeButton_; }
    LabelNode* getMessageLabel() const { return messageLabel_; }

    RateGamePopup() = default;

private:
    void rate();

    PushButton* rateButton_ = nullptr;
    PushButton* closeButton_ = nullptr;
    LabelNode* messageLabel_ = nullptr;
};

}  // namespace Bolo
