#pragma once

#include "shell/Popup.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;

// A short message about a rewarded video's outcome: something went wrong (0), the video was
// cancelled (1), or thanks for watching with the prize, the cake or the time it gave (2–4).
class VideoWatchedPopup : public Popup {
public:
    static constexpr const char* kBackgroundPicture = "watch_video_popup_bg.png";
    // The types `setPopupType` knows: what a rewarded video ended with.
    static constexpr int kVideoFailed = 0;
    static constexpr int kVideoCancelled = 1;
    static constexpr int kPrizeReceived = 2;
    static constexpr int kCakeReceived = 3;
    static constexpr int kTimeReceived = 4;

    static VideoWatchedPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;
    // Fills the popup with the picture, title and text of that type, replacing those of a type
    // set before; an unknown type shows none of them.
    virtual void setPopupType(int type);
    virtual void close();

    PushButton* getOkButton() const { return okButton_; }
    eng::Sprite* getPicture() const { return picture_; }
    LabelNode* getTitleLabel() const { return titleLabel_; }
    LabelNode* getTextLabel() const { return textLabel_; }

    VideoWatchedPopup() = default;

private:
    void clearType();

    PushButton* okButton_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    LabelNode* titleLabel_ = nullptr;
    LabelNode* textLabel_ = nullptr;
};

}  // namespace Bolo
