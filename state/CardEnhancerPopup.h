#pragma once

#include "shell/Popup.h"

namespace Bolo {

// The card enhancer: the collected cards in decks, two equal cards merged into one of the next
// level. Not built yet: creating it logs one line naming it and answers null, so that whatever
// opens it keeps the current scene.
class CardEnhancerPopup : public Popup {
public:
    static CardEnhancerPopup* create();

    using Popup::init;
    bool init() override;

    CardEnhancerPopup() = default;
};

}  // namespace Bolo
