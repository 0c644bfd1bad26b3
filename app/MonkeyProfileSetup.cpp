#include "app/MonkeyProfileSetup.h"

#include "engine/files/FileUtils.h"
#include "flow/SelectLevelScreen.h"
#include "foundation/ProfileManager.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

#include <algorithm>
#include <string>

namespace {

namespace keys = Bolo::ProfileKeys;

// The files the game reads its ranks and cards from, and their directory, which the game puts
// on its search paths at launch: after the profile is written.
constexpr const char* kRanksFile = "Ranks.plist";
constexpr const char* kCardsFile = "Cards.plist";
constexpr const char* kDataDirectory = "data";

// The search paths with the data directory for the life of the object.
class DataSearchPath {
public:
    DataSearchPath() : before_(eng::FileUtils::getInstance().getSearchPaths()) {
        eng::FileUtils::getInstance().setSearchPaths({kDataDirectory});
    }
    ~DataSearchPath() { eng::FileUtils::getInstance().setSearchPaths(before_); }
    DataSearchPath(const DataSearchPath&) = delete;
    DataSearchPath& operator=(const DataSearchPath&) = delete;

private:
    std::vector<std::string> before_;
};
// The card the main screen gives once, which a returning player holds: type 100, level 5.
constexpr int kEnergyCardType = 100;
constexpr int kEnergyCardLevel = 5;

int intMember(const eng::ValueMap& map, const char* key) {
    const auto entry = map.find(key);
    return entry == map.end() ? 0 : entry->second.asInt();
}

eng::ValueMap ranksTable() {
    const DataSearchPath data;
    return eng::FileUtils::getInstance().getValueMapFromFile(kRanksFile);
}

int maxRankProgress(const eng::ValueMap& ranks, int rank) {
    const auto entry = ranks.find("rank_" + std::to_string(rank));
    return entry == ranks.end() ? 0 : intMember(entry->second.asValueMap(), "MaxRankValue");
}

eng::Value pair(int first, int second) {
    return eng::Value(eng::ValueVector{eng::Value(first), eng::Value(second)});
}

}  // namespace

int rankCount() {
    const eng::ValueMap ranks = ranksTable();
    int count = 0;
    while (count < Bolo::GameContext::kMaxRank && maxRankProgress(ranks, count + 1) > 0) {
        ++count;
    }
    return count;
}

void writeNearMilestones(const NearMilestones& values, std::int64_t nowSeconds) {
    LL::ProfileManager store(false, nullptr);
    store.setValue(false, keys::kFirstGameLaunch);
    store.setValue(Bolo::SelectLevelScreen::kTutorialDone, keys::kTutorialState);
    // Kids mode spends no energy and keeps no rank: the milestones are those of the main game.
    store.setValue(false, keys::kKidsMode);

    // The energy as the game left it on its last close: the countdown to the next unit just begun.
    store.setValue(values.energy, keys::kEnergyCount);
    store.setValue(std::to_string(Bolo::GameContext::kEnergyUnitSeconds), keys::kEnergyTimer);
    store.setValue(std::to_string(nowSeconds), keys::kEnergyDatePoint);
    store.setValue(values.gems, keys::kGemsCount);

    store.setValue(false, keys::kIsDailyRewardDone);
    store.setValue(std::to_string(nowSeconds - values.rewardDueSecondsAgo),
                   keys::kDailyRewardAvailableDate);

    const int max = maxRankProgress(ranksTable(), values.rank);
    store.setValue(values.rank, keys::kRank);
    store.setValue(std::max(0, max - values.rankProgressShort), keys::kCurrentRankProgress);
    store.setValue(false, keys::kMaxRankAchieved);
    store.setValue(values.levelsWon, keys::kCurrentLevelNumber);
    store.setValue(values.runSecondsLeft, keys::kProgressTime);

    const DataSearchPath data;
    const eng::ValueVector catalogue =
        eng::FileUtils::getInstance().getValueVectorFromFile(kCardsFile);
    eng::ValueVector cards;
    for (const std::uint64_t place : values.cards) {
        if (!catalogue.empty()) {
            const eng::ValueMap& entry = catalogue[place % catalogue.size()].asValueMap();
            cards.push_back(pair(intMember(entry, "Type"), 1));
        }
    }
    store.setValue(cards, keys::kCollectedCards);
    store.setValue(eng::ValueVector{pair(kEnergyCardType, kEnergyCardLevel)},
                   keys::kCollectedExtraCards);
    store.flush();
}
