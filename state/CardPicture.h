#pragma once

#include <string>

#include "engine/base/Math.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class Card;
class LabelNode;

// The pieces every view of a card shares: its picture and the plate with its level.

// The name of the level plate on a card.
inline constexpr const char* kCardPlateName = "plate";

// The plate's text: the level, or a star for the top level.
std::string cardLevelText(int level);
// The plate "card_label_%i.png" of `level` on the upper right of `card` with its text; null
// without its picture.
eng::Sprite* addCardLevelPlate(eng::Node* card, int level);
// The card's picture with its plate; an empty sprite when the picture is missing.
eng::Sprite* makeCardPicture(const Card& card);
// The localised name of the level a level card of `type` belongs to.
std::string cardLevelDisplayName(int type);
// "+%i %s" of a time bonus in seconds, as whole milliseconds (cut towards zero).
std::string cardBonusText(float seconds);

}  // namespace Bolo
