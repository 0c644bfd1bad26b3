// The record's bytes, its bounds and its merge: everything of the cloud save that does not
// touch the game context, so that it builds and is fuzzed on its own.
#include "services/Save.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace LL {

namespace {

using Json = rapidjson::Value;

// Written by `data()` and demanded by `parse()`; raising it makes records stored under the earlier
// number unreadable.
constexpr int kVersion = 1;

// A missing member, a non-integer and a number beyond 32 bits all read as 0. List elements arrive
// here unchecked, so the object test must come before `FindMember`, which requires an object.
int intMember(const Json& object, const char* name) {
    if (!object.IsObject()) {
        return 0;
    }
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

// The upgrade's end time is seconds since 1970, read in 64 bits so that it outlives 2038.
std::int64_t secondsMember(const Json& object, const char* name) {
    // There is no object test here: `parse()` has made sure of that before it calls.
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsInt64() ? member->value.GetInt64() : 0;
}

// Null covers both a missing member and one that is not an array. The pointer leads into `object`
// and must not outlive the document.
const Json* arrayMember(const Json& object, const char* name) {
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsArray() ? &member->value : nullptr;
}

Save::CardList readCards(const Json& object, const char* name) {
    Save::CardList cards;
    if (const Json* array = arrayMember(object, name)) {
        cards.reserve(array->Size());
        for (const Json& card : array->GetArray()) {
            // An element that is not an object becomes type 0, level 0; `bound()` later drops
            // types outside the catalogue.
            cards.emplace_back(intMember(card, "type"), intMember(card, "level"));
        }
    }
    return cards;
}

std::vector<Save::MissionInfo> readMissions(const Json& object) {
    std::vector<Save::MissionInfo> missions;
    if (const Json* array = arrayMember(object, "missions")) {
        missions.reserve(array->Size());
        for (const Json& mission : array->GetArray()) {
            missions.push_back({intMember(mission, "type"), intMember(mission, "state"),
                                intMember(mission, "step"), intMember(mission, "progress")});
        }
    }
    return missions;
}

// The keys must stay the ones `readCards()` looks for.
template <class Writer>
void writeCards(Writer& writer, const char* name, const Save::CardList& cards) {
    writer.Key(name);
    writer.StartArray();
    for (const auto& [type, level] : cards) {
        writer.StartObject();
        writer.Key("type");
        writer.Int(type);
        writer.Key("level");
        writer.Int(level);
        writer.EndObject();
    }
    writer.EndArray();
}

// One addition of the card weight: 2^(level − 1) added in floating point and truncated,
// held within the integers so that an absurd level saturates instead of overflowing.
int addWeight(int sum, int level) {
    // Level 3 adds 4. Level 0, as left when there is no upgrade, adds 0.5, which truncation drops:
    // 5 stays 5. Clamping before the subtraction also keeps the smallest integer from overflowing.
    const double total = static_cast<double>(sum) + std::ldexp(1.0, std::clamp(level, -64, 64) - 1);
    if (total >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(total);
}

// Each level weighs twice the one below it: cards of levels 1, 2 and 3 give 1 + 2 + 4 = 7, less
// than a single level 4 card at 8.
int weightOf(const Save::CardList& cards) {
    int weight = 0;
    for (const auto& card : cards) {
        weight = addWeight(weight, card.second);
    }
    return weight;
}

// The bound of a rank's progress; none (the largest integer) without a table.
int maxProgressOfRank(const SaveLimits& limits, int rank) {
    if (limits.maxRankProgress.empty()) {
        return INT_MAX;
    }
    // Entry 0 belongs to rank 1, and rank 0 shares it. A rank past the end takes the last entry:
    // with three entries, rank 7 gives index 6, held to 2.
    const std::size_t index = static_cast<std::size_t>(std::max(rank, 1) - 1);
    return limits.maxRankProgress[std::min(index, limits.maxRankProgress.size() - 1)];
}

// Known types only, levels within the catalogue's, at most `capacity` cards.
Save::CardList boundedCards(const Save::CardList& cards, int firstType, int types, int maxLevel,
                            std::size_t capacity) {
    Save::CardList kept;
    for (const auto& [type, level] : cards) {
        // Only kept cards count towards the capacity, so unknown types listed earlier do not crowd
        // out known ones.
        if (kept.size() >= capacity) {
            break;
        }
        // With `firstType` 1 and `types` 3, types 1 to 3 pass. The clamp needs `maxLevel` to be at
        // least 1, which `bound()` ensures.
        if (type >= firstType && type - firstType < types) {
            kept.emplace_back(type, std::clamp(level, 1, maxLevel));
        }
    }
    return kept;
}

}  // namespace

Save::Save(const std::vector<signed char>& bytes, const SaveLimits& limits) {
    parse(bytes);
    // A record that did not read is not bounded; `ok_` stays false, and `data()` and `merge()`
    // then leave it out.
    if (ok_) {
        bound(limits);
    }
}

Save::~Save() = default;

Save Save::empty() {
    return Save(Blank{});
}

// Each refusal returns before a field is assigned, so a refused record keeps the values it was
// constructed with.
void Save::parse(const std::vector<signed char>& bytes) {
    ok_ = false;
    if (bytes.empty()) {
        return;
    }
    // The values of a record of a few kilobytes fit this buffer; larger ones take more from
    // the heap.
    char pool[16 * 1024];
    // Pool, allocator and document are declared in this order so that each outlives its user. The
    // fields are copied out before all three go at the return.
    rapidjson::MemoryPoolAllocator<> allocator(pool, sizeof pool);
    rapidjson::Document document(&allocator);
    // Iterative: a deeply nested text cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(bytes.data()),
                                                   bytes.size());
    // A missing or non-integer version reads as 0 and is refused like any other mismatch.
    if (document.HasParseError() || !document.IsObject() ||
        intMember(document, "version") != kVersion) {
        return;
    }
    ok_ = true;
    score_ = intMember(document, "score");
    tutorialState_ = intMember(document, "tutorial_state");
    rank_ = intMember(document, "rank");
    rankProgress_ = intMember(document, "rank_progress");
    upgradeCardType_ = intMember(document, "upgrade_card_type");
    upgradeCardLevel_ = intMember(document, "upgrade_card_level");
    upgradeCardTime_ = secondsMember(document, "upgrade_card_time");
    // Type 0 means no card is being upgraded. The flag is not stored in the record but derived
    // from the type.
    hasUpgradeCard_ = upgradeCardType_ != 0;
    collectedCards_ = readCards(document, "collected_cards");
    collectedExtraCards_ = readCards(document, "collected_extra_cards");
    missions_ = readMissions(document);
}

void Save::bound(const SaveLimits& limits) {
    score_ = std::max(score_, 0);
    // `std::clamp` needs a lower bound no greater than the upper, so `maxTutorialState` and
    // `maxRank` must not be negative.
    tutorialState_ = std::clamp(tutorialState_, 0, limits.maxTutorialState);
    rank_ = std::clamp(rank_, 0, limits.maxRank);
    // Comes after the rank is bounded, because the rank picks the limit.
    rankProgress_ = std::clamp(rankProgress_, 0, maxProgressOfRank(limits, rank_));

    // At least 1, because the level clamps below start at 1.
    const int maxLevel = std::max(limits.maxCardLevel, 1);
    // Level cards are numbered from 1 and extra cards from `firstExtraCardType`; an upgrade may be
    // of either kind.
    const bool knownLevelCard = upgradeCardType_ >= 1 && upgradeCardType_ <= limits.levelCardTypes;
    const bool knownExtraCard =
        upgradeCardType_ >= limits.firstExtraCardType &&
        upgradeCardType_ - limits.firstExtraCardType < limits.extraCardTypes;
    if (knownLevelCard || knownExtraCard) {
        upgradeCardLevel_ = std::clamp(upgradeCardLevel_, 1, maxLevel);
        upgradeCardTime_ = std::max<std::int64_t>(upgradeCardTime_, 0);
    } else {
        // An upgrade of an unknown type is cleared whole, since a level left behind would still
        // add weight in `merge()`.
        upgradeCardType_ = 0;
        upgradeCardLevel_ = 0;
        upgradeCardTime_ = 0;
    }
    hasUpgradeCard_ = upgradeCardType_ != 0;

    // Negative limits become 0 before the cast, which would turn them into huge sizes. Ten types
    // with four cards each allow 40 cards.
    const std::size_t capacity = static_cast<std::size_t>(std::max(limits.levelCardTypes, 0)) *
                                 static_cast<std::size_t>(std::max(limits.cardsPerType, 0));
    collectedCards_ = boundedCards(collectedCards_, 1, limits.levelCardTypes, maxLevel, capacity);

    // One extra card of each type: the last one listed, as applying them one by one leaves.
    CardList extras;
    // Walking backwards meets the last entry of a type first. Types 20, 21, 20 with levels 1, 2, 3
    // give (20, 3), (21, 2), and the reversal below restores the listed order: (21, 2), (20, 3).
    for (auto card = collectedExtraCards_.rbegin(); card != collectedExtraCards_.rend(); ++card) {
        const bool seen = std::any_of(extras.begin(), extras.end(),
                                      [&](const auto& kept) { return kept.first == card->first; });
        if (!seen) {
            extras.push_back(*card);
        }
    }
    std::reverse(extras.begin(), extras.end());
    collectedExtraCards_ =
        boundedCards(extras, limits.firstExtraCardType, limits.extraCardTypes, maxLevel,
                     static_cast<std::size_t>(std::max(limits.extraCardTypes, 0)));

    std::vector<MissionInfo> missions;
    for (const MissionInfo& mission : missions_) {
        // The result is never longer than the catalogue's own list. A type missing from the
        // catalogue is skipped without taking a place.
        if (missions.size() >= limits.missions.size()) {
            break;
        }
        const auto limit = std::find_if(
            limits.missions.begin(), limits.missions.end(),
            [&](const SaveLimits::MissionLimit& known) { return known.type == mission.type; });
        if (limit == limits.missions.end()) {
            continue;
        }
        // Steps count from 0: a mission of 3 steps allows 0 to 2. The inner `std::max` calls keep
        // the upper bounds from falling below 0.
        missions.push_back({mission.type, std::clamp(mission.state, 0, 2),
                            std::clamp(mission.step, 0, std::max(limit->steps - 1, 0)),
                            std::clamp(mission.progress, 0, std::max(limit->maxProgress, 0))});
    }
    missions_ = std::move(missions);
}

// Empty for a record that did not read, which `parse()` refuses in turn. Otherwise JSON text under
// the member names `parse()` reads, so the two must change together.
std::vector<signed char> Save::data() const {
    if (!ok_) {
        return {};
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("version");
    writer.Int(kVersion);
    writer.Key("score");
    writer.Int(score_);
    writer.Key("tutorial_state");
    writer.Int(tutorialState_);
    writer.Key("rank");
    writer.Int(rank_);
    writer.Key("rank_progress");
    writer.Int(rankProgress_);
    writer.Key("upgrade_card_type");
    writer.Int(upgradeCardType_);
    writer.Key("upgrade_card_level");
    writer.Int(upgradeCardLevel_);
    writer.Key("upgrade_card_time");
    writer.Int64(upgradeCardTime_);
    writeCards(writer, "collected_cards", collectedCards_);
    writeCards(writer, "collected_extra_cards", collectedExtraCards_);
    writer.Key("missions");
    writer.StartArray();
    for (const MissionInfo& mission : missions_) {
        writer.StartObject();
        writer.Key("type");
        writer.Int(mission.type);
        writer.Key("state");
        writer.Int(mission.state);
        writer.Key("step");
        writer.Int(mission.step);
        writer.Key("progress");
        writer.Int(mission.progress);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // The size leaves out the terminating zero, and the bytes are copied before `text` is
    // destroyed.
    const char* begin = text.GetString();
    return std::vector<signed char>(begin, begin + text.GetSize());
}

// Changes this record only; if either side did not read, nothing changes.
void Save::merge(const Save& other) {
    if (!ok_ || !other.ok_) {
        return;
    }
    score_ = std::max(score_, other.score_);
    tutorialState_ = std::max(tutorialState_, other.tutorialState_);
    // Progress belongs to its rank and moves with it: rank 5 at 10 stays as it is against rank 4
    // at 90, but becomes 30 against rank 5 at 30.
    if (other.rank_ > rank_) {
        rank_ = other.rank_;
        rankProgress_ = other.rankProgress_;
    } else if (other.rank_ == rank_) {
        rankProgress_ = std::max(rankProgress_, other.rankProgress_);
    }

    // The upgrade's level counts with the collected cards: two cards of level 3 and an upgrade
    // level of 2 give 4 + 4 + 2 = 10.
    const int ours = addWeight(weightOf(collectedCards_), upgradeCardLevel_);
    const int theirs = addWeight(weightOf(other.collectedCards_), other.upgradeCardLevel_);
    // The upgrade and the list were weighed as one, so they are taken as one; a tie keeps ours.
    if (theirs > ours) {
        upgradeCardType_ = other.upgradeCardType_;
        upgradeCardLevel_ = other.upgradeCardLevel_;
        upgradeCardTime_ = other.upgradeCardTime_;
        collectedCards_ = other.collectedCards_;
        if (upgradeCardType_ != 0) {
            hasUpgradeCard_ = true;
        }
    }

    const int ourExtras = addWeight(weightOf(collectedExtraCards_), upgradeCardLevel_);
    if (weightOf(other.collectedExtraCards_) > ourExtras) {
        collectedExtraCards_ = other.collectedExtraCards_;
    }

    for (MissionInfo& mission : missions_) {
        for (const MissionInfo& theirsMission : other.missions_) {
            // Progress alone decides between two missions of a type. The three fields move
            // together, so the state and step match the progress that is kept.
            if (theirsMission.type == mission.type && theirsMission.progress > mission.progress) {
                mission.state = theirsMission.state;
                mission.step = theirsMission.step;
                mission.progress = theirsMission.progress;
            }
        }
    }
}

}  // namespace LL
