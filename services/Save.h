#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace LL {

// What a record from the cloud may hold, from the game's catalogues. A record read from the
// cloud's bytes is brought within these bounds before it is merged or applied, so that a
// corrupt or forged slot cannot plant more than the game has.
struct SaveLimits {
    struct MissionLimit {
        int type = 0;
        // Steps of the type (0 to steps − 1); progress is at most the largest target.
        int steps = 0;
        int maxProgress = 0;
    };

    int maxTutorialState = 14;
    int maxRank = 15;
    // The most progress of each rank, from rank 1 on; ranks past the end are bounded by the
    // last entry, and an empty list leaves progress unbounded above.
    std::vector<int> maxRankProgress;
    // Level cards have types 1 to `levelCardTypes`; extra cards `firstExtraCardType` on.
    int levelCardTypes = 0;
    int firstExtraCardType = 100;
    int extraCardTypes = 0;
    int maxCardLevel = 5;
    // A player holds at most the worth of this many level-1 cards of one type.
    int cardsPerType = 16;
    std::vector<MissionLimit> missions;
};

// The player's progress as the cloud's saved game mirrors it: best score, tutorial, rank, the
// card being upgraded, the collected cards and the missions. Captured from the game context,
// written as compact JSON, read back, merged field by field so that the better progress
// wins, and applied to the game context. Energy, gems, coins and settings stay local.
class Save {
public:
    using CardList = std::vector<std::pair<int, int>>;

    struct MissionInfo {
        int type = 0;
        int state = 0;
        int step = 0;
        int progress = 0;

        bool operator==(const MissionInfo&) const = default;
    };

    // Captures the game context.
    Save();
    // Reads bytes from the cloud, bounded by the game context's catalogues.
    explicit Save(const std::vector<signed char>& bytes);
    // Reads bytes, bounded by `limits`.
    Save(const std::vector<signed char>& bytes, const SaveLimits& limits);
    virtual ~Save();

    Save(const Save&) = default;
    Save& operator=(const Save&) = default;

    // An empty record, valid: what a new player has.
    static Save empty();
    // The bounds of the game context's catalogues.
    static SaveLimits limitsOfGameContext();

    // The JSON text's bytes; empty for an invalid record.
    std::vector<signed char> data() const;
    // Takes the better progress of the record in `bytes`, read as the cloud's bytes.
    void merge(const std::vector<signed char>& bytes);
    // Takes the better progress of `other`; nothing unless both are valid.
    void merge(const Save& other);
    // Writes the record into the game context; nothing for an invalid record.
    void apply() const;

    int getScore() const { return score_; }
    void setScore(int score) { score_ = score; }
    int getTutorialState() const { return tutorialState_; }
    void setTutorialState(int state) { tutorialState_ = state; }
    int getRank() const { return rank_; }
    void setRank(int rank) { rank_ = rank; }
    int getCurrentRankProgress() const { return rankProgress_; }
    void setCurrentRankProgress(int progress) { rankProgress_ = progress; }
    int getUpgradeCardType() const { return upgradeCardType_; }
    void setUpgradeCardType(int type) { upgradeCardType_ = type; }
    int getUpgradeCardLevel() const { return upgradeCardLevel_; }
    void setUpgradeCardLevel(int level) { upgradeCardLevel_ = level; }
    // Seconds since 1970, in 64 bits: a 32-bit count ends in 2038.
    std::int64_t getUpgradeCardTime() const { return upgradeCardTime_; }
    void setUpgradeCardTime(long time) { upgradeCardTime_ = time; }
    CardList getCollectedCards() const { return collectedCards_; }
    void setCollectedCards(const CardList& cards) { collectedCards_ = cards; }
    CardList getCollectedExtraCards() const { return collectedExtraCards_; }
    void setCollectedExtraCards(const CardList& cards) { collectedExtraCards_ = cards; }
    std::vector<MissionInfo> getMissions() const { return missions_; }
    void setMissions(const std::vector<MissionInfo>& missions) { missions_ = missions; }
    bool ok() const { return ok_; }
    bool hasUpgradeCard() const { return hasUpgradeCard_; }

private:
    struct Blank {};
    explicit Save(Blank) {}
    void parse(const std::vector<signed char>& bytes);
    // Brings every field within `limits`, dropping what the catalogues do not know.
    void bound(const SaveLimits& limits);

    int score_ = 0;
    int tutorialState_ = 0;
    int rank_ = 0;
    int rankProgress_ = 0;
    int upgradeCardType_ = 0;
    int upgradeCardLevel_ = 0;
    std::int64_t upgradeCardTime_ = 0;
    CardList collectedCards_;
    CardList collectedExtraCards_;
    std::vector<MissionInfo> missions_;
    bool ok_ = true;
    bool hasUpgradeCard_ = false;
};

}  // namespace LL
