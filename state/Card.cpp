/*
 * Stores a card as four integers without range checks, so code that indexes by level or type must
 * check them itself.
 */
#include "state/Card.h"

namespace Bolo {

Card Card::createWithType(int type) {
    // Value 1, level 1 and state 0 come from the member defaults.
    Card card;
    card.setCardType(type);
    return card;
}

Card::~Card() = default;

int Card::getCardType() const {
    return type_;
}

void Card::setCardType(int type) {
    type_ = type;
}

int Card::getCardValue() const {
    return value_;
}

void Card::setCardValue(int value) {
    value_ = value;
}

int Card::getCardLevel() const {
    return level_;
}

void Card::setCardLevel(int level) {
    level_ = level;
}

int Card::getCardState() const {
    return state_;
}

void Card::setCardState(int state) {
    state_ = state;
}

// Equality covers all four numbers, so cards differing only in state are unequal.
bool Card::operator==(const Card& other) const {
    return getCardType() == other.getCardType() && getCardValue() == other.getCardValue() &&
           getCardLevel() == other.getCardLevel() && getCardState() == other.getCardState();
}

}  // namespace Bolo
