#pragma once

#include "shell/UIScreenLayer.h"

namespace Bolo {

// The title screen, where every session starts and every run ends. For now it is the menu
// screen itself: its background and the header.
class MainScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "main_screen_bg.plist";

    static MainScreen* create();

    bool init() override;

    MainScreen() = default;
};

}  // namespace Bolo
