#pragma once

#include "engine/base/Ref.h"
#include "shell/UIScreenLayer.h"

namespace eng {
class GafAnimation;
class Sprite;
}  // namespace eng

namespace Bolo {

class PushButton;

// The cheerful end of a kids-mode level: the frog cheers under rising balloons; the child
// replays the same level or goes back to the choice.
class KidsModeScoreScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "kids_mode_bg.plist";
    static constexpr const char* kBackground = "kids_mode_bg.png";
    static constexpr const char* kBalloonsFile = "kids_mode_baloon.gaf";
    static constexpr const char* kBalloonsKey = "start_ballons";

    static KidsModeScoreScreen* create();

    bool init() override;
    void onEnter() override;
    void goToKidsModeLevelsScreen();
    void backKeyHandler() override;
    // The same kids-mode item again, straight away.
    void replay();

    eng::GafAnimation* getBalloonsAnimation() const { return balloonsAnimation_.get(); }
    PushButton* getBackButton() const { return backButton_; }
    PushButton* getReplayButton() const { return replayButton_; }
    eng::Sprite* getFrogSprite() const { return frogSprite_; }

    KidsModeScoreScreen() = default;

private:
    void buildButtons();
    void buildFrog();
    void buildBalloons();

    eng::RefPtr<eng::GafAnimation> balloonsAnimation_;
    PushButton* backButton_ = nullptr;
    PushButton* replayButton_ = nullptr;
    eng::Sprite* frogSprite_ = nullptr;
};

}  // namespace Bolo
