// Ranks: the rank file, read on every use, and rank progress.
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The name has no directory, so finding the file is left to FileUtils.
constexpr const char* kRanksFile = "Ranks.plist";

eng::ValueMap readRanks() {
    return eng::FileUtils::getInstance().getValueMapFromFile(kRanksFile);
}

// Gives 0 for a null entry as well as for a missing key, so callers can pass the result of
// rankEntry on unchecked.
int entryInt(const eng::ValueMap* entry, const char* key) {
    if (entry == nullptr) {
        return 0;
    }
    const auto value = entry->find(key);
    return value == entry->end() ? 0 : value->second.asInt();
}

}  // namespace

// The returned pointer points into `ranks`, so it is valid only while the caller keeps that map. A
// rank without an entry is logged and gives null.
const eng::ValueMap* GameContext::rankEntry(const eng::ValueMap& ranks) {
    const std::string key = "rank_" + std::to_string(getRank());
    const auto entry = ranks.find(key);
    if (entry == ranks.end()) {
        eng::logWarning("%s: no entry \"%s\"", kRanksFile, key.c_str());
        return nullptr;
    }
    return &entry->second.asValueMap();
}

int GameContext::getMaxCurrentRankProgress() {
    const eng::ValueMap ranks = readRanks();
    return entryInt(rankEntry(ranks), "MaxRankValue");
}

const std::vector<int>& GameContext::getMaxRankProgressTable() {
    // The table is filled once and kept, so later calls do not read the file again.
    if (!maxRankProgressTable_.empty()) {
        return maxRankProgressTable_;
    }
    const eng::ValueMap ranks = readRanks();
    std::vector<int>& table = maxRankProgressTable_;
    for (int rank = 1; rank <= kMaxRank; ++rank) {
        const auto entry = ranks.find("rank_" + std::to_string(rank));
        // A missing rank still takes a place with 0, which keeps rank N at index N - 1: rank 3 is
        // at index 2.
        table.push_back(
            entry == ranks.end() ? 0 : entryInt(&entry->second.asValueMap(), "MaxRankValue"));
    }
    return table;
}

std::string GameContext::getCurrentRankName() {
    const eng::ValueMap ranks = readRanks();
    const eng::ValueMap* entry = rankEntry(ranks);
    if (entry == nullptr) {
        return "";
    }
    // The entry holds a text key, not the name to show; the language manager turns it into the
    // player's language.
    const auto name = entry->find("Name");
    const std::string key = name == entry->end() ? std::string() : name->second.asString();
    return LL::LanguageManager::shared()->localizedString(key);
}

int GameContext::getCurrentRankRewardGems() {
    const eng::ValueMap ranks = readRanks();
    return entryInt(rankEntry(ranks), "GemsReward");
}

int GameContext::getCurrentRankRewardEnergy() {
    const eng::ValueMap ranks = readRanks();
    return entryInt(rankEntry(ranks), "EnergyReward");
}

// Adds to the current rank's progress and moves up when its maximum is reached. Below the last two
// ranks, with a maximum of 100 and 80 stored, adding 10 stays at 90, adding 20 gives the next rank
// at 0, and adding 50 gives the next rank at 30.
void GameContext::addRankProgress(int amount) {
    const int rankBefore = getRank();
    const int max = getMaxCurrentRankProgress();
    const int progress = getCurrentRankProgress() + amount;
    // Filling the last rank but one, or the top rank itself, ends at the top rank with full
    // progress. The flag is dropped again below when the maximum was not reached.
    bool top = rankBefore >= kMaxRank - 1;
    int rank = rankBefore;
    int newProgress = progress;
    if (progress == max) {
        newProgress = 0;
        ++rank;
    } else if (progress > max) {
        // One rank per call; the carried progress is not measured against the next rank.
        newProgress = progress - max;
        ++rank;
    } else {
        top = false;
    }
    setRank(std::min(rank, kMaxRank));
    if (top) {
        setRank(kMaxRank);
        // The maximum is looked up by the stored rank, so the top rank has to be set before this
        // call.
        newProgress = getMaxCurrentRankProgress();
    }
    setCurrentRankProgress(newProgress);
}

}  // namespace Bolo
