#pragma once

#include "shell/Popup.h"

namespace Bolo {

class LabelNode;
class PushButton;

// Asks whether to quit the game. Yes refreshes the reminders, puts the game away as going to
// the background does, writes the profile out and ends the application; no (or close, or
// the back key) keeps the player where they are.
class QuitPopup : public Popup {
public:
    static constexpr const char* kBoardPicture = "watch_video_popup_bg.png";

    static QuitPopup* create();

    using Popup::init;
    bool init() override;
    void close();
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;

    PushButton* getYesButton() const { return yesButton_; }
    PushButton* getNoButton() const { return noButton_; }
    PushButton* getCloseButton() const override { return closeButton_; }
    LabelNode* getQuestionLabel() const { return questionLabel_; }

    QuitPopup() = default;

private:
    void quit();

    PushButton* yesButton_ = nullptr;
    PushButton* noButton_ = nullptr;
    PushButton* closeButton_ = nullptr;
    LabelNode* questionLabel_ = nullptr;
};

}  // namespace Bolo
