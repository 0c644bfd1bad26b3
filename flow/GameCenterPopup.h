#pragma once

#include "engine/base/Ref.h"
#include "shell/Popup.h"

namespace Bolo {

class PushButton;
class WaitingPopup;

// The game services' three doors: achievements, leaderboards and the saved games. Picking a
// saved game shows the waiting popup until the synchronisation it starts has finished.
class GameCenterPopup : public Popup {
public:
    static constexpr const char* kBackgroundPicture = "watch_video_popup_bg.png";

    static GameCenterPopup* create();
    // A new one on the running scene, animated.
    static void showOnRunningScene();

    using Popup::init;
    bool init() override;
    virtual void close();
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;

    PushButton* getAchievementsButton() const { return achievementsButton_; }
    PushButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    PushButton* getSavedGamesButton() const { return savedGamesButton_; }
    PushButton* getPopupCloseButton() const { return closeButton_; }
    WaitingPopup* getWaitingPopup() const { return waitingPopup_.get(); }

    GameCenterPopup() = default;

private:
    PushButton* addButton(const char* frame, const eng::Vec2& anchor, float x);
    void showSavedGames();

    PushButton* achievementsButton_ = nullptr;
    PushButton* leaderboardsButton_ = nullptr;
    PushButton* savedGamesButton_ = nullptr;
    PushButton* closeButton_ = nullptr;
    eng::RefPtr<WaitingPopup> waitingPopup_;
};

}  // namespace Bolo
