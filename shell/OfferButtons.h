#pragma once

#include <string>

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The pieces the offers for gems or a rewarded video share (the extra time, the cakes): the
// texts in the offers' colour, the marker above an option, the gems button with its price and
// the video button marked "free". Positions are shares of the popup content's size.

// Null when the text cannot be made.
LabelNode* addOfferText(eng::Node* parent, const std::string& text, float scale, float x, float y);
// The marker "popups_marker_bg.png" over an option at `x`; null without its picture.
eng::Sprite* addOfferMarker(eng::Node* content, float x);
// "popups_button.png" at `x` with the gem and the price.
PushButton* addGemsOfferButton(eng::Node* content, float x, int price);
// "popups_button_video.png" on the right with the localised "free"; `freeLabel` gets the text.
PushButton* addVideoOfferButton(eng::Node* content, LabelNode*& freeLabel);

}  // namespace Bolo
