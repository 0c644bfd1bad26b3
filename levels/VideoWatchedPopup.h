#pragma once

#include "shell/Popup.h"

namespace Bolo {

// A short message about a rewarded video's outcome: something went wrong (0), the video was
// cancelled (1), or thanks for watching with the prize, the cake or the time it gave (2–4).
class VideoWatchedPopup : public Popup {
public:
    static constexpr const char* kBackgroundPicture = "watch_video_popup_bg.png";

    static VideoWatchedPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    // Fills the popup with the picture, title and text of that type; an unknown type shows
    // none of them.
    virtual void setPopupType(int type);
    virtual void close();

    VideoWatchedPopup() = default;
};

}  // namespace Bolo
