#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"

namespace eng {
class Node;
}  // namespace eng

namespace LL {
class Popup;
}  // namespace LL

namespace Bolo {

class LabelNode;
class PushButton;

// The pieces of the small menu popups built without the standard frame (the quit question,
// the rate prompt): a board from a picture file, a picture and the close button on it, the
// message and the captioned buttons. Positions are shares of the board's size.

// Loads the popups' and the buttons' sheets and makes the board the popup's content; the board
// is an empty node when the picture is missing.
eng::Node* setUpBoard(LL::Popup& popup, const std::string& pictureFile);
// The sprite frame `frame` on the board; null when the frame is missing.
eng::Node* addBoardPicture(eng::Node* board, const std::string& frame, eng::Vec2 anchor,
                           eng::Vec2 at);
// "popups_close_button.png" in the board's top-right corner.
PushButton* addBoardCloseButton(eng::Node* board, std::function<void()> onClick);
// The localised text at `at`, with a line height of `lineShare` of the popup layer's height.
LabelNode* addBoardMessage(const LL::Popup& popup, eng::Node* board, const std::string& key,
                           eng::Vec2 at, float lineShare);
// A button of that frame captioned with the localised `key` at the middle of its picture.
PushButton* addCaptionedButton(eng::Node* board, const std::string& frame, const std::string& key,
                               eng::Vec2 at, eng::Color3B colour, std::function<void()> onClick);

}  // namespace Bolo
