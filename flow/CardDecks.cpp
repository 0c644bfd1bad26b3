/*
 * Three passes lead from the catalogue to the decks. Catalogue entries give card types a
 * zero-based rank, cards are then copied into a flat array of buckets indexed by rank and level,
 * and the buckets that hold something are moved out. Nothing needs sorting, because the bucket
 * order already is the deck order, and cards within a deck keep their order from `collected`.
 */
#include "flow/CardDecks.h"

#include <algorithm>
#include <unordered_map>

namespace Bolo {

namespace {

constexpr int kLevels = 5;

int intMember(const eng::ValueMap& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() ? found->second.asInt() : 0;
}

}  // namespace

std::vector<std::vector<Card>> makeCardDecks(const eng::ValueVector& catalogue,
                                             const std::vector<Card>& collected) {
    // The types in view order; an entry without a rank of 1 to N shows nowhere.
    const int kinds = static_cast<int>(catalogue.size());
    // A 0 marks a rank as free: when two entries claim the same rank, the first with a nonzero
    // type keeps it.
    std::vector<int> typeAtRank(kinds, 0);
    std::unordered_map<int, int> rankOfType;
    for (const eng::Value& value : catalogue) {
        const eng::ValueMap& entry = value.asValueMap();
        const int rank = intMember(entry, "ViewPriority");
        const int type = intMember(entry, "Type");
        if (rank >= 1 && rank <= kinds && typeAtRank[rank - 1] == 0) {
            typeAtRank[rank - 1] = type;
            rankOfType.emplace(type, rank - 1);
        }
    }

    // One bucket per rank and level, levels from 5 down, so that the buckets are in deck order.
    std::vector<std::vector<Card>> buckets(static_cast<std::size_t>(kinds) * kLevels);
    for (const Card& card : collected) {
        const int level = card.getCardLevel();
        const auto rank = rankOfType.find(card.getCardType());
        if (rank == rankOfType.end() || level < 1 || level > kLevels) {
            continue;
        }
        // Zero-based rank 1 at level 3 goes to bucket 1 * 5 + (5 - 3) = 7; level 5 opens each
        // rank's block of five and level 1 ends it.
        buckets[static_cast<std::size_t>(rank->second) * kLevels + (kLevels - level)].push_back(
            card);
    }

    std::vector<std::vector<Card>> decks;
    std::vector<std::vector<Card>> singles;
    for (std::vector<Card>& bucket : buckets) {
        if (bucket.size() == 1) {
            singles.push_back(std::move(bucket));
        } else if (!bucket.empty()) {
            decks.push_back(std::move(bucket));
        }
    }
    std::move(singles.begin(), singles.end(), std::back_inserter(decks));
    return decks;
}

}  // namespace Bolo
