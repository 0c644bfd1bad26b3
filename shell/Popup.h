#pragma once

#include <string>

#include "shell/ll/Popup.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class PushButton;

// The game's popup: with its frame, a picture with a close button in the top-right corner
// and a round base for the popup's icon at the top.
class Popup : public LL::Popup {
public:
    static constexpr const char* kPopupsSheet = "popups.plist";

    using LL::Popup::init;

    virtual PushButton* getCloseButton() const;
    virtual eng::Sprite* getIconBase() const;
    // Without the frame the derived popup builds its own content. A derived popup that
    // overrides init() brings this one back into view with `using Popup::init;`.
    virtual bool init(bool withFrame);
    // Without the frame, on a picture file of its own (an empty node where the file is missing:
    // the texture cache has named it), the popups' and the buttons' sheets loaded.
    bool initWithPictureFile(const std::string& fileName);

    Popup() = default;

protected:
    // A board taller than a wide screen as the popup's content: shrunk until its part from
    // `bottom` to `top` (in the board's space) fills at most `screenShare` of the screen's
    // height, that part centred on the screen.
    void setBoardFittedOnScreen(eng::Node* board, float bottom, float top, float screenShare);

private:
    PushButton* closeButton_ = nullptr;
    eng::Sprite* iconBase_ = nullptr;
};

}  // namespace Bolo
