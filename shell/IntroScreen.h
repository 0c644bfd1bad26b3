#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/VideoPlayer.h"
#include "shell/UIScreenLayer.h"

namespace eng {
class Scene;
}  // namespace eng

namespace Bolo {

// The intro film, shown once per profile on its first launch. The main screen is built
// before the film starts, so that it still sees the first launch and fades in complete. The
// film ends the intro when it completes or pauses; a tap or the back key skips it. The
// director is paused while the film plays.
class IntroScreen : public UIScreenLayer {
public:
    static constexpr const char* kVideoFile = "media_android/intro.mp4";
    static constexpr const char* kBackgroundSheet = "main_screen_bg.plist";

    static IntroScreen* create();

    ~IntroScreen() override;

    bool init() override;
    // The video player's events: paused and completed end the intro.
    virtual void videoEventCallback(eng::Ref* sender, eng::VideoPlayer::EventType type);
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void backKeyHandler() override;
    // Fades to the main screen built in advance.
    void goToMainScreen();
    // Lets the director run again and leaves; later requests are ignored.
    void stopVideo();

    eng::VideoPlayer* getVideoPlayer() const { return videoPlayer_; }
    eng::Scene* getMainScene() const { return mainScene_.get(); }

    IntroScreen() = default;

private:
    eng::VideoPlayer* videoPlayer_ = nullptr;
    eng::RefPtr<eng::Scene> mainScene_;
    bool leaving_ = false;
};

}  // namespace Bolo
