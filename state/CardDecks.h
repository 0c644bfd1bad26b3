#pragma once

#include <vector>

#include "engine/base/Value.h"
#include "state/Card.h"

namespace Bolo {

// A deck: collected cards of one type and level.
using CardDeck = std::vector<Card>;

// The level-card types in their catalogue "ViewPriority" order.
std::vector<int> levelCardTypesByPriority();
// The extra-card types in catalogue order.
std::vector<int> extraCardTypes();

// The decks of the `collected` level cards: for each entry of `catalogue` in "ViewPriority" order
// (an entry without a rank of 1 to N shows nowhere) and each level from 5 down, the cards of
// that type and level; the decks of a single card moved behind the others in their order.
std::vector<CardDeck> makeLevelCardDecks(const eng::ValueVector& catalogue,
                                         const std::vector<Card>& collected);
// The decks of `cards` by type (in view priority) and level (5 down to 1), the decks of a single
// card moved behind the others in their order; then one deck per kind of `extraCards`, whose
// cards get state 1.
std::vector<CardDeck> makeCardDecks(const std::vector<Card>& cards,
                                    const std::vector<Card>& extraCards = {});
// Some deck holds two cards or more.
bool hasPairedDeck(const std::vector<CardDeck>& decks);
// The card of the first deck holding exactly one level-1 card; a type-0 card when none does.
Card unpairedCard(const std::vector<CardDeck>& decks);

}  // namespace Bolo
