// The cloud save record against the game context: capture, the catalogues' bounds, apply.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "services/Save.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

namespace LL {

namespace {

// An index past the end reads as a null value, so a short record needs no size checks. The result
// may refer into the vector, which must outlive it.
const eng::Value& elementAt(const eng::ValueVector& vector, std::size_t index) {
    return index < vector.size() ? vector[index] : eng::Value::null();
}

// The upgrade's end time as the profile keeps it ("%li"); none when the text holds no number.
bool readSeconds(const std::string& text, std::int64_t& seconds) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Unlike strtol, from_chars accepts neither leading spaces nor a plus sign, so both are
    // skipped by hand: " +120" reads as 120. Text after the digits is ignored. Empty text or a
    // number too large for 64 bits returns false.
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin)) != 0) {
        ++begin;
    }
    if (begin != end && *begin == '+') {
        ++begin;
    }
    return std::from_chars(begin, end, seconds).ec == std::errc();
}

// Order and duplicates are kept, as apply() adds the cards back one by one.
Save::CardList pairsOf(const std::vector<Bolo::Card>& cards) {
    Save::CardList pairs;
    pairs.reserve(cards.size());
    for (const Bolo::Card& card : cards) {
        pairs.emplace_back(card.getCardType(), card.getCardLevel());
    }
    return pairs;
}

Bolo::Card cardOf(int type, int level) {
    Bolo::Card card = Bolo::Card::createWithType(type);
    card.setCardLevel(level);
    return card;
}

}  // namespace

Save::Save() {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    score_ = context->getBestScore();
    tutorialState_ = context->getTutorialState();
    rank_ = context->getRank();
    rankProgress_ = context->getCurrentRankProgress();
    const eng::ValueVector upgrade = context->getUpgradeCard();
    const int type = elementAt(upgrade, 0).asInt();
    // Type 0 stands for no upgrade in progress.
    if (type != 0) {
        hasUpgradeCard_ = true;
        upgradeCardType_ = type;
        upgradeCardLevel_ = elementAt(upgrade, 1).asInt();
        // An end time without a number spoils the whole record: the capture stops before the cards
        // and missions, and apply() and merge() then do nothing.
        ok_ = readSeconds(elementAt(upgrade, 2).asString(), upgradeCardTime_);
    }
    if (!ok_) {
        return;
    }
    collectedCards_ = pairsOf(context->getCollectedCardsVector());
    collectedExtraCards_ = pairsOf(context->getCollectedExtraCardsVector());
    for (const Bolo::Mission& mission : context->getMissionsProgressVector()) {
        missions_.push_back({mission.getMissionType(), mission.getMissionState(),
                             mission.getMissionStep(), mission.getMissionProgress()});
    }
}

// Bytes from outside are read against the limits of this game's own catalogues.
Save::Save(const std::vector<signed char>& bytes) : Save(bytes, limitsOfGameContext()) {}

void Save::merge(const std::vector<signed char>& bytes) {
    if (ok_) {
        merge(Save(bytes));
    }
}

SaveLimits Save::limitsOfGameContext() {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    SaveLimits limits;
    limits.maxRank = Bolo::GameContext::kMaxRank;
    limits.maxRankProgress = context->getMaxRankProgressTable();
    limits.levelCardTypes = context->getLevelCardTypesCount();
    limits.firstExtraCardType = Bolo::Card::kFirstExtraCardType;
    limits.extraCardTypes = context->getExtraCardTypesCount();
    limits.maxCardLevel = Bolo::Card::kMaxCardLevel;
    limits.cardsPerType = Bolo::Card::kFullSetOfType;
    // Mission types count from 1, and the last one is included.
    for (int type = 1; type <= context->getMissionTypesCount(); ++type) {
        const std::vector<int> targets = context->getMissionTargets(type);
        // Targets of 5, 20 and 10 give three steps and a highest target of 20. Without targets
        // both are 0; max_element would return the end there, which must not be dereferenced.
        const int most = targets.empty() ? 0 : *std::max_element(targets.begin(), targets.end());
        limits.missions.push_back({type, static_cast<int>(targets.size()), most});
    }
    return limits;
}

void Save::apply() const {
    if (!ok_) {
        return;
    }
    Bolo::GameContext* context = Bolo::GameContext::shared();
    // One flush at the end instead of one for each value and card written.
    const Bolo::ProfileWriteBatch batch(context);

    context->setBestScore(score_);
    context->setTutorialState(tutorialState_);
    context->setRank(rank_);
    context->setCurrentRankProgress(rankProgress_);
    // The saved cards are added one at a time below, so the device's own must go first or the two
    // sets would mix.
    context->clearCollectedCards();
    context->clearCollectedExtraCards();
    // Writes type 0, which the capture reads as no upgrade. An upgrade running on this device thus
    // ends even when the record has none.
    context->startUpgradeCard(cardOf(0, 0), 0);
    if (hasUpgradeCard_) {
        context->startUpgradeCard(cardOf(upgradeCardType_, upgradeCardLevel_), upgradeCardTime_);
    }
    for (const auto& [type, level] : collectedCards_) {
        context->addCard(cardOf(type, level));
    }
    for (const auto& [type, level] : collectedExtraCards_) {
        context->setExtraCard(cardOf(type, level));
    }
    // Clearing alone stores nothing: an empty collection is written as such.
    if (collectedCards_.empty()) {
        context->setValue(eng::Value(eng::ValueVector{}), Bolo::ProfileKeys::kCollectedCards);
    }
    if (collectedExtraCards_.empty()) {
        context->setValue(eng::Value(eng::ValueVector{}), Bolo::ProfileKeys::kCollectedExtraCards);
    }
    // Missions are replaced as a whole, too: cleared, added one by one, then stored with one call.
    context->clearMissionsProgressVector();
    for (const MissionInfo& mission : missions_) {
        Bolo::Mission entry = Bolo::Mission::createWithType(mission.type);
        entry.setMissionState(mission.state);
        entry.setMissionStep(mission.step);
        entry.setMissionProgress(mission.progress);
        context->addMission(entry);
    }
    context->saveMissionsProgress();
}

}  // namespace LL
