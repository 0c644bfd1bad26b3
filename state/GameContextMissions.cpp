// Missions: the catalogue, the player's progress per mission, and its reports to analytics
// and to the achievements of the game services.
#include <cstdio>
#include <map>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

namespace Bolo {

namespace {

// Tracks the player's progress in a list of missions and looks up targets, rewards and texts in a
// catalogue, where type n stands at index n - 1. initMissions() has to run first, since it loads
// the catalogue and restores or creates the list. Gameplay then adds or sets progress; reaching
// the current step's target marks the mission ready to claim and logs an event, and achievements
// are reported from the same path. Changes of progress, state or step store the whole list again,
// while clearMissionsProgressVector() and addMission() touch memory only.
constexpr const char* kMissionsFile = "Missions.plist";
constexpr const char* kMissionIdPrefix = "com.quillory.bolo3.";
constexpr const char* kMissionEvent = "custom_missions_event";
// Bosses beaten in one run has no achievement of its own while progress is set.
constexpr int kBossesMissionType = 8;

// The result refers into the map or to a shared empty vector. Callers therefore keep the map from
// missionEntry(), which returns a copy, in a local variable while they use it.
const eng::ValueVector& vectorMember(const eng::ValueMap& map, const char* key) {
    const auto entry = map.find(key);
    static const eng::ValueVector empty;
    return entry == map.end() ? empty : entry->second.asValueVector();
}

const eng::Value& member(const eng::ValueMap& map, const char* key) {
    const auto entry = map.find(key);
    return entry == map.end() ? eng::Value::null() : entry->second;
}

// An index outside the vector gives the null value, so a short record or a step past the last one
// needs no check by the caller.
const eng::Value& elementAt(const eng::ValueVector& vector, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= vector.size()) {
        return eng::Value::null();
    }
    return vector[static_cast<std::size_t>(index)];
}

// The order type, state, step, progress is the stored format and must match
// saveMissionsProgress().
Mission missionFromRecord(const eng::ValueVector& record) {
    Mission mission;
    mission.setMissionType(elementAt(record, 0).asInt());
    mission.setMissionState(elementAt(record, 1).asInt());
    mission.setMissionStep(elementAt(record, 2).asInt());
    mission.setMissionProgress(elementAt(record, 3).asInt());
    return mission;
}

}  // namespace

// The lookup goes by position and not by the entry's own "Type" field: type 3 reads index 2. The
// catalogue must stay ordered by type, starting from 1.
eng::ValueMap GameContext::missionEntry(int type) const {
    const int index = type - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= missionsCatalogue_.size()) {
        eng::logWarning("%s: no mission of type %d", kMissionsFile, type);
        return {};
    }
    return missionsCatalogue_[static_cast<std::size_t>(index)].asValueMap();
}

void GameContext::initMissions() {
    // A loaded catalogue means the list was already restored; going on would append the stored
    // records a second time.
    if (!missionsCatalogue_.empty()) {
        return;
    }
    missionsCatalogue_ = eng::FileUtils::getInstance().getValueVectorFromFile(kMissionsFile);
    const eng::Value stored = getValue(ProfileKeys::kMissionsProgress);
    // No stored progress at all: every catalogue entry starts from its default and is stored at
    // once.
    if (stored.isNull()) {
        resetMissionsToDefaults();
        saveMissionsProgress();
        return;
    }
    for (const eng::Value& record : stored.asValueVector()) {
        missionsProgress_.push_back(missionFromRecord(record.asValueVector()));
    }
    if (missionsProgress_.size() != missionsCatalogue_.size()) {
        // Types added to the catalogue since the progress was stored start afresh.
        const int known = static_cast<int>(missionsProgress_.size());
        // Relies on types being numbered from 1 without gaps. With 8 stored records and catalogue
        // types 1 to 10, only 9 and 10 are added and the first 8 keep their progress.
        for (const eng::Value& entry : missionsCatalogue_) {
            const int type = member(entry.asValueMap(), "Type").asInt();
            if (type > known) {
                missionsProgress_.push_back(Mission::createWithType(type));
            }
        }
        saveMissionsProgress();
    }
}

// Changes memory only; both callers store the list afterwards.
void GameContext::resetMissionsToDefaults() {
    missionsProgress_.clear();
    for (const eng::Value& entry : missionsCatalogue_) {
        missionsProgress_.push_back(
            Mission::createWithType(member(entry.asValueMap(), "Type").asInt()));
    }
}

void GameContext::saveMissionsProgress() {
    eng::ValueVector records;
    records.reserve(missionsProgress_.size());
    for (const Mission& mission : missionsProgress_) {
        records.emplace_back(eng::ValueVector{
            eng::Value(mission.getMissionType()), eng::Value(mission.getMissionState()),
            eng::Value(mission.getMissionStep()), eng::Value(mission.getMissionProgress())});
    }
    setValue(eng::Value(std::move(records)), ProfileKeys::kMissionsProgress);
}

// Each step has an achievement of its own, and the mission's whole progress is reported against
// each target: progress 30 with targets 10, 50 and 100 is sent as 30 of 10, 30 of 50 and 30 of
// 100. If the id and target lists differ in length, the shorter one sets the limit.
void GameContext::reportMissionAchievements(const Mission& mission) {
    const eng::ValueMap entry = missionEntry(mission.getMissionType());
    const eng::ValueVector& ids = vectorMember(entry, "ID_Google");
    const eng::ValueVector& targets = vectorMember(entry, "Target");
    LL::GameCenterManager* services = LL::GameCenterManager::shared();
    for (std::size_t step = 0; step < ids.size() && step < targets.size(); ++step) {
        services->setProgressAchievement(ids[step].asString(), mission.getMissionProgress(),
                                         targets[step].asInt());
    }
}

void GameContext::reportMissionReached(const Mission& mission) {
    std::string id = member(missionEntry(mission.getMissionType()), "ID").asString();
    const std::string prefix = kMissionIdPrefix;
    // An id shorter than the prefix compares unequal and is logged whole.
    if (id.compare(0, prefix.size(), prefix) == 0) {
        id.erase(0, prefix.size());
    }
    // Steps are stored from 0 but reported from 1.
    LL::FlurryManager::shared()->logEvent(kMissionEvent,
                                          {{id, std::to_string(mission.getMissionStep() + 1)}});
}

// The pointer leads into missionsProgress_, so it must not be kept across a call that adds to or
// clears the list. Finished missions are found too, unlike in the two progress methods.
Mission* GameContext::firstMissionOfType(int type) {
    for (Mission& mission : missionsProgress_) {
        if (mission.getMissionType() == type) {
            return &mission;
        }
    }
    return nullptr;
}

// Adds to what is there, without a cap: 8 plus 3 against a target of 10 stores 11.
// setMissionStep() does not reset progress, so the surplus counts towards the next step. Nothing
// is counted in kids mode.
void GameContext::addProgressToMission(int type, int amount, bool /*unused*/) {
    if (getKidsMode()) {
        return;
    }
    Mission* mission = nullptr;
    for (Mission& candidate : missionsProgress_) {
        if (candidate.getMissionType() == type &&
            candidate.getMissionState() != Mission::kFinished) {
            mission = &candidate;
            break;
        }
    }
    if (mission != nullptr) {
        mission->setMissionProgress(mission->getMissionProgress() + amount);
        if (mission->getMissionProgress() >= getMissionTarget(*mission)) {
            mission->setMissionState(Mission::kReadyToClaim);
            reportMissionReached(*mission);
        }
        reportMissionAchievements(*mission);
    }
    saveMissionsProgress();
}

// Takes a total rather than an increment, so repeating the same report does not add up.
void GameContext::setProgressToMission(int type, int value, bool /*unused*/) {
    if (getKidsMode()) {
        return;
    }
    Mission* mission = nullptr;
    for (Mission& candidate : missionsProgress_) {
        if (candidate.getMissionType() == type &&
            candidate.getMissionState() != Mission::kFinished) {
            mission = &candidate;
            break;
        }
    }
    if (mission != nullptr) {
        // Progress never decreases, even when an earlier report already passed the target.
        if (value > mission->getMissionProgress()) {
            mission->setMissionProgress(value);
        }
        // The test uses the reported value and not the kept progress: with 12 kept and a target of
        // 10, a report of 9 leaves both progress and state as they are.
        if (value >= getMissionTarget(*mission)) {
            mission->setMissionState(Mission::kReadyToClaim);
            reportMissionReached(*mission);
        }
        if (type != kBossesMissionType) {
            reportMissionAchievements(*mission);
        }
    }
    saveMissionsProgress();
}

// Sends the progress of all missions again, finished ones included, without changing or storing
// anything.
void GameContext::resendMissionsProgress() {
    for (const Mission& mission : missionsProgress_) {
        reportMissionAchievements(mission);
    }
}

// Needs a loaded catalogue, since the default list is built from it.
void GameContext::resetMissions() {
    LL::GameCenterManager::shared()->resetAchievements();
    resetMissionsToDefaults();
    saveMissionsProgress();
}

// Together with addMission() this lets a caller rebuild the list piece by piece; neither stores
// the result.
void GameContext::clearMissionsProgressVector() {
    missionsProgress_.clear();
}

void GameContext::addMission(const Mission& mission) {
    missionsProgress_.push_back(mission);
}

int GameContext::getMissionProgress(int type) {
    const Mission* mission = firstMissionOfType(type);
    return mission != nullptr ? mission->getMissionProgress() : 0;
}

int GameContext::missionsToClaimCount() {
    int count = 0;
    for (const Mission& mission : missionsProgress_) {
        if (mission.getMissionState() == Mission::kReadyToClaim) {
            ++count;
        }
    }
    return count;
}

// The state is taken as given, with no check against progress or target, and goes to the first
// mission of the type. An unknown type changes nothing.
void GameContext::setMissionState(int type, int state) {
    if (Mission* mission = firstMissionOfType(type)) {
        mission->setMissionState(state);
    }
    saveMissionsProgress();
}

void GameContext::setMissionStep(int type, int step) {
    if (Mission* mission = firstMissionOfType(type)) {
        mission->setMissionStep(step);
    }
    saveMissionsProgress();
}

// The target belongs to the current step, so raising the step also raises the bar that the
// progress methods test against.
int GameContext::getMissionTarget(const Mission& mission) {
    const eng::ValueMap entry = missionEntry(mission.getMissionType());
    return elementAt(vectorMember(entry, "Target"), mission.getMissionStep()).asInt();
}

int GameContext::getMissionReward(const Mission& mission) {
    const eng::ValueMap entry = missionEntry(mission.getMissionType());
    return elementAt(vectorMember(entry, "Reward"), mission.getMissionStep()).asInt();
}

int GameContext::getMissionRewardType(const Mission& mission) {
    return member(missionEntry(mission.getMissionType()), "RewardType").asInt();
}

int GameContext::getMissionViewPriority(const Mission& mission) {
    return member(missionEntry(mission.getMissionType()), "ViewPriority").asInt();
}

// The number of steps is the number of targets, so the catalogue's "Target" list decides how long
// a mission runs.
int GameContext::getMissionSteps(const Mission& mission) {
    const eng::ValueMap entry = missionEntry(mission.getMissionType());
    return static_cast<int>(vectorMember(entry, "Target").size());
}

// Makes the same lookup as missionEntry(), but a type outside the catalogue quietly gives an empty
// list.
std::vector<int> GameContext::getMissionTargets(int type) const {
    std::vector<int> targets;
    const int index = type - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= missionsCatalogue_.size()) {
        return targets;
    }
    const eng::ValueMap& entry = missionsCatalogue_[static_cast<std::size_t>(index)].asValueMap();
    for (const eng::Value& target : vectorMember(entry, "Target")) {
        targets.push_back(target.asInt());
    }
    return targets;
}

std::string GameContext::getMissionIcon(const Mission& mission) {
    const std::string format =
        member(missionEntry(mission.getMissionType()), "IconFile").asString();
    // The catalogue's text is a format with one integer; anything else in it is taken as is.
    const std::size_t conversion = format.find("%i");
    if (conversion == std::string::npos) {
        return format;
    }
    // The two skipped characters are the "%i" itself: "a%i.png" at step 2 becomes "a3.png".
    return format.substr(0, conversion) + std::to_string(mission.getMissionStep() + 1) +
           format.substr(conversion + 2);
}

}  // namespace Bolo
