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

// The pieces of the small menu popups built on a board of their own (the quit question, the
// rate prompt, the game services; the board comes from `Popup::initWithPictureFile`): a picture
// and the close button on it, the message and the captioned buttons. Positions are shares of the
// board's size.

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
