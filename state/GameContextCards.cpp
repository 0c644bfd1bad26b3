// Cards: the two catalogues, the collections and their storage, the weighted draw, the card
// effects and the upgrade slot.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "services/GameCenterManager.h"
#include "services/ParseManager.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

namespace Bolo {

namespace {

constexpr const char* kCardsFile = "Cards.plist";
constexpr const char* kExtraCardsFile = "ExtraCards.plist";
constexpr int kFirstExtraCardType = Card::kFirstExtraCardType;
constexpr int kCraftTimeCardType = 102;
constexpr int kRankBoostCardType = 103;
constexpr int kMaxCardLevel = Card::kMaxCardLevel;
constexpr int kFullSetOfType = Card::kFullSetOfType;
// Indexed by card level minus 1: the factor falls from 0.95 at level 1 to 0.75 at level 5.
constexpr std::array<float, kMaxCardLevel> kCraftTimeByLevel = {0.95f, 0.90f, 0.85f, 0.80f, 0.75f};
constexpr std::array<float, kMaxCardLevel> kRankBoostByLevel = {1.05f, 1.10f, 1.15f, 1.20f, 1.25f};

// Looks the key up without inserting it. The result refers into the map, so the map must outlive
// it.
const eng::Value& member(const eng::ValueMap& map, const char* key) {
    const auto entry = map.find(key);
    return entry == map.end() ? eng::Value::null() : entry->second;
}

// Callers pass computed indexes that may fall outside the vector, such as level - 2, which is -1
// for a level 1 card; those get the null value.
const eng::Value& elementAt(const eng::ValueVector& vector, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= vector.size()) {
        return eng::Value::null();
    }
    return vector[static_cast<std::size_t>(index)];
}

// A card of the stored [type, level] pair.
Card cardFromRecord(const eng::Value& record) {
    const eng::ValueVector& pair = record.asValueVector();
    Card card = Card::createWithType(elementAt(pair, 0).asInt());
    card.setCardLevel(elementAt(pair, 1).asInt());
    return card;
}

// Factors are not multiplied together: the last matching card decides, and setExtraCard replaces
// the held card of the same type. Without a card of the type, or with a level out of range, the
// result is 1. A level 3 card of type 102 reads index 2, 0.85.
float multiplierOf(const std::vector<Card>& cards, int type,
                   const std::array<float, kMaxCardLevel>& byLevel) {
    float multiplier = 1.0f;
    for (const Card& card : cards) {
        const int level = card.getCardLevel();
        if (card.getCardType() == type && level >= 1 && level <= kMaxCardLevel) {
            multiplier = byLevel[static_cast<std::size_t>(level - 1)];
        }
    }
    return multiplier;
}

float rarityFactor(int rarity) {
    switch (rarity) {
        case 1:
            return 0.2f;
        case 2:
            return 0.25f;
        case 3:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace

void GameContext::initCards() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // A filled catalogue marks this half as loaded, so calling again does not append the stored
    // cards a second time. The extra cards below have their own mark.
    if (cardsCatalogue_.empty()) {
        cardsCatalogue_ = files.getValueVectorFromFile(kCardsFile);
        const eng::Value stored = getValue(ProfileKeys::kCollectedCards);
        for (const eng::Value& record : stored.asValueVector()) {
            const Card card = cardFromRecord(record);
            // Type 0 stands for no card; addCard refuses it as well.
            if (card.getCardType() != 0) {
                collectedCards_.push_back(card);
            }
        }
    }
    if (extraCardsCatalogue_.empty()) {
        extraCardsCatalogue_ = files.getValueVectorFromFile(kExtraCardsFile);
        const eng::Value stored = getValue(ProfileKeys::kCollectedExtraCards);
        for (const eng::Value& record : stored.asValueVector()) {
            collectedExtraCards_.push_back(cardFromRecord(record));
        }
    }
}

const eng::ValueMap& GameContext::cardEntry(int type) const {
    // Static, so that the reference returned for an unknown type stays valid after the call.
    static const eng::ValueMap none;
    const bool extra = type >= kFirstExtraCardType;
    const eng::ValueVector& catalogue = extra ? extraCardsCatalogue_ : cardsCatalogue_;
    // Each catalogue is indexed from 0: level card type 7 is entry 6, and the first extra type is
    // entry 0. Type 0 gives -1 and ends in the warning below.
    const int index = extra ? type - kFirstExtraCardType : type - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= catalogue.size()) {
        eng::logWarning("%s: no card of type %d", extra ? kExtraCardsFile : kCardsFile, type);
        return none;
    }
    return catalogue[static_cast<std::size_t>(index)].asValueMap();
}

eng::ValueMap GameContext::cardMapAtType(int index) {
    return elementAt(cardsCatalogue_, index).asValueMap();
}

std::string GameContext::cardNameAtType(int type) {
    return member(cardEntry(type), "Name").asString();
}

std::string GameContext::cardFileIconAtType(int type) {
    return member(cardEntry(type), "IconFile").asString();
}

std::string GameContext::cardLevelNameAtType(int type) {
    return member(cardEntry(type), "Level").asString();
}

// Builds the list of [type, level] pairs that cardFromRecord reads back. The order within a pair
// is the storage format, so changing it here alone would make saved collections unreadable.
eng::Value GameContext::collectionValue(const std::vector<Card>& cards) const {
    eng::ValueVector records;
    records.reserve(cards.size());
    for (const Card& card : cards) {
        records.emplace_back(
            eng::ValueVector{eng::Value(card.getCardType()), eng::Value(card.getCardLevel())});
    }
    return eng::Value(std::move(records));
}

void GameContext::addCard(const Card& card) {
    // getRandomCard answers type 0 when nothing is left to draw, so its result can be passed in
    // unchecked.
    if (card.getCardType() == 0) {
        return;
    }
    collectedCards_.push_back(card);
    setValue(collectionValue(collectedCards_), ProfileKeys::kCollectedCards);
}

void GameContext::removeCard(const Card& card) {
    // Only the first equal card goes, so duplicates remain. The collection is stored again even
    // when nothing matched.
    const auto found = std::find(collectedCards_.begin(), collectedCards_.end(), card);
    if (found != collectedCards_.end()) {
        collectedCards_.erase(found);
    }
    setValue(collectionValue(collectedCards_), ProfileKeys::kCollectedCards);
}

void GameContext::setExtraCard(const Card& card) {
    const auto sameType = std::find_if(
        collectedExtraCards_.begin(), collectedExtraCards_.end(),
        [&card](const Card& held) { return held.getCardType() == card.getCardType(); });
    // The old card of this type gives way to the new one, whatever their levels, and the new one
    // goes to the end.
    if (sameType != collectedExtraCards_.end()) {
        collectedExtraCards_.erase(sameType);
    }
    collectedExtraCards_.push_back(card);
    setValue(collectionValue(collectedExtraCards_), ProfileKeys::kCollectedExtraCards);
}

// The next addCard or removeCard stores the whole collection, this card included, unless
// popBackCard takes it out first.
void GameContext::pushBackCard(const Card& card) {
    collectedCards_.push_back(card);
}

void GameContext::popBackCard() {
    if (!collectedCards_.empty()) {
        collectedCards_.pop_back();
    }
}

// The profile keeps the stored cards until the next write of the collection.
void GameContext::clearCollectedCards() {
    collectedCards_.clear();
}

void GameContext::clearCollectedExtraCards() {
    collectedExtraCards_.clear();
}

// Fills one pool per rarity with a level 1 equivalent for each copy a type still lacks, rolls for
// the pool, then draws evenly from it. Types with more copies missing therefore come up more often
// within their pool.
Card GameContext::getRandomCard() {
    // The card being upgraded counts as owned for this draw.
    const eng::ValueVector upgrade = getUpgradeCard();
    const int upgradeType = elementAt(upgrade, 0).asInt();
    const bool countsUpgrade = upgradeType != 0;
    if (countsUpgrade) {
        Card upgrading = Card::createWithType(upgradeType);
        upgrading.setCardLevel(elementAt(upgrade, 1).asInt());
        collectedCards_.push_back(upgrading);
    }

    std::vector<Card> rare;
    std::vector<Card> uncommon;
    std::vector<Card> common;
    for (const eng::Value& entryValue : cardsCatalogue_) {
        const eng::ValueMap& entry = entryValue.asValueMap();
        const int type = member(entry, "Type").asInt();
        int owned = 0;
        for (const Card& card : collectedCards_) {
            const int level = card.getCardLevel();
            if (card.getCardType() == type && level >= 1 && level <= kMaxCardLevel) {
                // A card is made from two of the level below, so level n counts as 2^(n-1) basic
                // cards. Holding one level 3 and one level 1 card gives 4 + 1 = 5 owned, and
                // kFullSetOfType - 5 copies go into the pool.
                owned += 1 << (level - 1);
            }
        }
        const int rarity = member(entry, "Value").asInt();
        std::vector<Card>& pool = rarity == 3 ? rare : rarity == 2 ? uncommon : common;
        // A type whose set is full, or more than full, adds nothing and can no longer be drawn.
        for (int copy = owned; copy < kFullSetOfType; ++copy) {
            pool.push_back(Card::createWithType(type));
        }
    }

    if (countsUpgrade) {
        // The borrowed card must leave before any return, or the next save would store it as a
        // collected one.
        collectedCards_.pop_back();
    }

    // lrand48 gives 0 to 2^31 - 1, so the roll runs from 0 to 100, both ends included.
    const float roll = static_cast<float>(lrand48()) / 2147483647.0f * 100.0f;
    const std::vector<Card>* chosen = nullptr;
    // The bands give rare 10, uncommon 25 and common 65 in 100: a roll of 22 picks uncommon. A
    // band counts only while its pool has cards.
    if (roll < 10.0f && !rare.empty()) {
        chosen = &rare;
    } else if (roll >= 10.0f && roll < 35.0f && !uncommon.empty()) {
        chosen = &uncommon;
    } else if (roll >= 35.0f && !common.empty()) {
        chosen = &common;
    } else if (!common.empty()) {
        // Here the rolled pool was empty, and the others are tried from common up to rare. A roll
        // of 4 with no rare card left lands here if any common one remains.
        chosen = &common;
    } else if (!uncommon.empty()) {
        chosen = &uncommon;
    } else if (!rare.empty()) {
        chosen = &rare;
    } else {
        return Card::createWithType(0);
    }
    // A second, independent number picks the card. The chosen pool is not empty at this point, so
    // the remainder is never taken by zero.
    const unsigned long draw = static_cast<unsigned long>(lrand48());
    return (*chosen)[draw % chosen->size()];
}

bool GameContext::isCardForLevel(const std::string& levelName) {
    for (const Card& card : collectedCards_) {
        if (cardLevelNameAtType(card.getCardType()) == levelName) {
            return true;
        }
    }
    return false;
}

Card GameContext::bestCardForLevel(const std::string& levelName) {
    // Going down from the top level makes the first match the best one; among equals the card
    // collected first wins. A default card is returned when none fits.
    for (int level = kMaxCardLevel; level >= 1; --level) {
        for (const Card& card : collectedCards_) {
            if (card.getCardLevel() == level &&
                cardLevelNameAtType(card.getCardType()) == levelName) {
                return card;
            }
        }
    }
    return Card();
}

int GameContext::getUpgradeCardTime(const Card& card) {
    const eng::ValueVector& times =
        member(cardEntry(card.getCardType()), "UpgradeTime").asValueVector();
    // The card passed in is the one to be made, and the list starts with the time for level 2: a
    // level 3 card reads index 1.
    return elementAt(times, card.getCardLevel() - 2).asInt();
}

float GameContext::getIncreaseCardTime(const Card& card) {
    const int rarity = member(cardEntry(card.getCardType()), "Value").asInt();
    // The bonus grows evenly with the level: rarity 2 at level 4 gives 0.25 * 4 = 1 second.
    return rarityFactor(rarity) * static_cast<float>(card.getCardLevel());
}

float GameContext::getCraftTimeMultiplayer() {
    return multiplierOf(collectedExtraCards_, kCraftTimeCardType, kCraftTimeByLevel);
}

float GameContext::getRankBoostMultiplayer() {
    return multiplierOf(collectedExtraCards_, kRankBoostCardType, kRankBoostByLevel);
}

void GameContext::saveCardsToParse() {
    // Sends the level cards as they are in memory, including changes not yet stored in the
    // profile; the extra cards are not part of it.
    LL::ParseManager::shared()->sendCardsToParse(collectionValue(collectedCards_));
    LL::GameCenterManager::shared()->synchronize();
}

}  // namespace Bolo
