#pragma once

#include "shell/Popup.h"

namespace eng {
class GafAnimation;
}  // namespace eng

namespace Bolo {

// The level's help: its animation and instruction text.
class TipPopup : public Popup {
public:
    static TipPopup* create();

    using Popup::init;
    bool init() override;
    void backKeyHandler() override;
    // Hides the popup, animated; the level resumes in its did-hide callback.
    virtual void close();

    TipPopup() = default;

private:
    eng::GafAnimation* helpAnimation_ = nullptr;
};

}  // namespace Bolo
