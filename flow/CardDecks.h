#pragma once

#include <vector>

#include "engine/base/Value.h"
#include "state/Card.h"

namespace Bolo {

// The collected level cards grouped into decks: one deck per kind and level, the kinds in the
// catalogue's "ViewPriority" order and the levels from 5 down to 1, then every deck of a single
// card moved behind the others, keeping their order. Cards of a type the catalogue lacks, or of
// a level outside 1 to 5, belong to no deck.
std::vector<std::vector<Card>> makeCardDecks(const eng::ValueVector& catalogue,
                                             const std::vector<Card>& collected);

}  // namespace Bolo
