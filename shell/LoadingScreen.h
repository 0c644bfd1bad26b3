#pragma once

#include <string>

#include "shell/UIScreenLayer.h"

namespace LL {
class ScreenLayer;
}  // namespace LL

namespace Bolo {

// The one road into every heavy screen: it is asked for by the name of the screen that
// follows, shows the loading frog, and a tenth of a second after its own fade-in has
// finished it builds that screen and fades over to it. A name it does not know, or a screen
// that cannot be built, leaves it on stage. It takes no input.
class LoadingScreen : public UIScreenLayer {
public:
    static constexpr const char* kScheduleKey = "LoadingScreen::onEnterTransitionDidFinish";
    static constexpr float kDelaySeconds = 0.1f;
    static constexpr const char* kBackgroundSheet = "interface_bg.plist";

    // Null when the screen cannot be initialised.
    static LoadingScreen* createWithNextScreen(std::string name);

    bool init() override;
    void onEnterTransitionDidFinish() override;

    const std::string& getNextScreenName() const { return nextScreenName_; }

    LoadingScreen() = default;

private:
    void switchToNextScreen();
    // The screen the name asks for, ready to be shown; null when there is none.
    LL::ScreenLayer* buildNextScreen();
    LL::ScreenLayer* buildLevel(bool kidsMode);

    std::string nextScreenName_;
};

}  // namespace Bolo
