#include "state/CardDecks.h"

#include <algorithm>
#include <map>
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
        order.emplace_back(priority == map.end() ? 0 : priority->second.asInt(),
                           type->second.asInt());
    }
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
        types.push_back(Card::kFirstExtraCardType + i);
    }
    return types;
}

std::vector<CardDeck> makeCardDecks(const std::vector<Card>& cards,
                                    const std::vector<Card>& extraCards) {
    std::vector<CardDeck> decks;
    std::vector<CardDeck> singles;
    auto kinds = byKind(cards);
    for (int type : levelCardTypesByPriority()) {
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            const auto found = kinds.find({type, level});
            if (found != kinds.end()) {
                (found->second.size() == 1 ? singles : decks).push_back(std::move(found->second));
            }
        }
    }
    std::move(singles.begin(), singles.end(), std::back_inserter(decks));
    auto extraKinds = byKind(extraCards);
    for (int type : extraCardTypes()) {
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            const auto found = extraKinds.find({type, level});
            if (found == extraKinds.end()) {
                continue;
            }
            for (Card& card : found->second) {
                card.setCardState(1);
            }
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
        if (deck.size() == 1 && deck.front().getCardLevel() == 1) {
            return deck.front();
        }
    }
    return Card::createWithType(0);
}

}  // namespace Bolo
