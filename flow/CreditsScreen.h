#pragma once

#include "shell/UIScreenLayer.h"

namespace eng {
class ScrollView;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The credits with the game's version, rolling slowly upwards a second after the screen has
// come in; the player may drag them at any time. Back leads to the settings.
class CreditsScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "interface_bg.plist";
    static constexpr const char* kVersionMarker = "<*version*>";
    static constexpr const char* kScrollKey = "scrollView";
    static constexpr float kScrollDelaySeconds = 1.0f;
    static constexpr float kScrollSeconds = 15.0f;

    static CreditsScreen* create();

    bool init() override;
    void goToSettingsScreen();
    void backKeyHandler() override;

    LabelNode* getCreditsText() const { return creditsText_; }
    eng::ScrollView* getScrollView() const { return scrollView_; }
    PushButton* getBackButton() const { return backButton_; }

    CreditsScreen() = default;

private:
    void buildScroller();

    LabelNode* creditsText_ = nullptr;
    eng::ScrollView* scrollView_ = nullptr;
    PushButton* backButton_ = nullptr;
};

}  // namespace Bolo
