/*
 * Groups collected cards into decks of one type and level and puts the decks in display order.
 * makeCardDecks() takes the level cards' decks from makeLevelCardDecks(), which ranks types by the
 * catalogue, and appends the extra cards' decks. hasPairedDeck() and unpairedCard() then query
 * such a list. The functions keep no state of their own and work on copies, so the callers' cards
 * stay unchanged.
 */
#include "state/CardDecks.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "state/GameContext.h"

namespace Bolo {

namespace {

// (type, level) -> the cards of that kind, in list order.
std::map<std::pair<int, int>, CardDeck> byKind(const std::vector<Card>& cards) {
    std::map<std::pair<int, int>, CardDeck> kinds;
    for (const Card& card : cards) {
        kinds[{card.getCardType(), card.getCardLevel()}].push_back(card);
    }
    return kinds;
}

constexpr int kLevels = 5;

int intMember(const eng::ValueMap& entry, const char* key) {
    const auto found = entry.find(key);
    // A missing key reads as 0, which as a rank lies outside 1 to N and hides the entry.
    return found != entry.end() ? found->second.asInt() : 0;
}

}  // namespace

std::vector<int> levelCardTypesByPriority() {
    std::vector<std::pair<int, int>> order;
    for (const eng::Value& entry : GameContext::shared()->getCardsRef()) {
        if (entry.getType() != eng::Value::Type::Map) {
            continue;
        }
        const eng::ValueMap& map = entry.asValueMap();
        const auto type = map.find("Type");
        const auto priority = map.find("ViewPriority");
        if (type == map.end()) {
            continue;
        }
        // An entry without a priority counts as 0 and so sorts ahead of the positive ones, whereas
        // makeLevelCardDecks() drops it.
        order.emplace_back(priority == map.end() ? 0 : priority->second.asInt(),
                           type->second.asInt());
    }
    // The stable sort keeps catalogue order among equal priorities.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> types;
    types.reserve(order.size());
    for (const auto& item : order) {
        types.push_back(item.second);
    }
    return types;
}

std::vector<int> extraCardTypes() {
    std::vector<int> types;
    const int count = GameContext::shared()->getExtraCardTypesCount();
    for (int i = 0; i < count; ++i) {
        // Extra types are consecutive: a count of 4 gives 100, 101, 102 and 103.
        types.push_back(Card::kFirstExtraCardType + i);
    }
    return types;
}

std::vector<CardDeck> makeLevelCardDecks(const eng::ValueVector& catalogue,
                                         const std::vector<Card>& collected) {
    // The types in view order; an entry without a rank of 1 to N shows nowhere.
    const int kinds = static_cast<int>(catalogue.size());
    std::vector<int> typeAtRank(kinds, 0);
    std::unordered_map<int, int> rankOfType;
    for (const eng::Value& value : catalogue) {
        const eng::ValueMap& entry = value.asValueMap();
        const int rank = intMember(entry, "ViewPriority");
        const int type = intMember(entry, "Type");
        // With three entries, rank 4 is rejected because it would index past the end. A rank
        // already taken by a nonzero type stays with the earlier entry.
        if (rank >= 1 && rank <= kinds && typeAtRank[rank - 1] == 0) {
            typeAtRank[rank - 1] = type;
            // emplace keeps the first rank of a type that is listed again.
            rankOfType.emplace(type, rank - 1);
        }
    }

    // One bucket per rank and level, levels from 5 down, so that the buckets are in deck order.
    std::vector<std::vector<Card>> buckets(static_cast<std::size_t>(kinds) * kLevels);
    for (const Card& card : collected) {
        const int level = card.getCardLevel();
        const auto rank = rankOfType.find(card.getCardType());
        // Unranked types and levels outside 1 to 5 are dropped here, which keeps the bucket index
        // below in range.
        if (rank == rankOfType.end() || level < 1 || level > kLevels) {
            continue;
        }
        // For rank index 2, level 5 lands in bucket 2 * 5 + 0 = 10 and level 1 in bucket 14.
        buckets[static_cast<std::size_t>(rank->second) * kLevels + (kLevels - level)].push_back(
            card);
    }

    std::vector<std::vector<Card>> decks;
    std::vector<std::vector<Card>> singles;
    // Bucket sizes 1, 3, 0, 2 give decks of 3, 2 and then 1; empty buckets make no deck.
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

std::vector<CardDeck> makeCardDecks(const std::vector<Card>& cards,
                                    const std::vector<Card>& extraCards) {
    std::vector<CardDeck> decks =
        makeLevelCardDecks(GameContext::shared()->getCardsCatalogue(), cards);
    auto extraKinds = byKind(extraCards);
    for (int type : extraCardTypes()) {
        // Extra decks stay in type and level order even when they hold one card; types or levels
        // outside these loops are left out.
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            const auto found = extraKinds.find({type, level});
            if (found == extraKinds.end()) {
                continue;
            }
            // byKind() copied the cards, so the new state does not reach the caller's list.
            for (Card& card : found->second) {
                card.setCardState(1);
            }
            // Each type and level pair is visited once, so the emptied deck is not read again.
            decks.push_back(std::move(found->second));
        }
    }
    return decks;
}

bool hasPairedDeck(const std::vector<CardDeck>& decks) {
    return std::any_of(decks.begin(), decks.end(),
                       [](const CardDeck& deck) { return deck.size() >= 2; });
}

Card unpairedCard(const std::vector<CardDeck>& decks) {
    for (const CardDeck& deck : decks) {
        // A lone card of level 2 or higher is passed over, while a lone level-1 extra card counts
        // too.
        if (deck.size() == 1 && deck.front().getCardLevel() == 1) {
            return deck.front();
        }
    }
    return Card::createWithType(0);
}

}  // namespace Bolo
