// The level catalogue, the run sequence with its random slots, slot lookup, the level
// factory and the run reset.
#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// Reads the level catalogue and the two play sequences from property lists and answers questions
// about single levels and sequence items. levels(), levelsSequence() and levelsSequenceKidsMode()
// load on first use and keep the result in a member; a load that came back empty is tried again at
// the next call. The normal sequence is built by randomizeLevels(), which lengthens it, places the
// tutorial level and then lets resolveSequenceSlots() draw a level for each random slot.
// levelSequenceItemAtNumber() picks the sequence by kids mode, and the sequenceItem methods read
// fields of the map it returns.
constexpr const char* kLevelsFile = "Levels.plist";
constexpr const char* kSequenceFile = "LevelsSequence.plist";
constexpr const char* kKidsModeSequenceFile = "LevelsSequenceKidsMode.plist";
constexpr const char* kRandomSlot = "RANDOM";
constexpr const char* kTutorialLevel = "PaintTheFrog";
// The items after the last boss are played this many more times, so a run never runs out.
constexpr int kTailCopies = 7;

// The reference points into the map or at the shared null value, so the map must outlive its use.
const eng::Value& member(const eng::ValueMap& map, const char* key) {
    const auto entry = map.find(key);
    return entry == map.end() ? eng::Value::null() : entry->second;
}

// A missing key only logs: the caller still gets the null value's text and goes on.
std::string requiredString(const eng::ValueMap& map, const char* key, const char* where) {
    const eng::Value& value = member(map, key);
    if (value.isNull()) {
        eng::logWarning("%s: an entry has no \"%s\"", where, key);
    }
    return value.asString();
}

bool isBossLevel(const eng::ValueMap& level) {
    return member(level, "IsBoss").asBool();
}

void setItemName(eng::Value& item, const std::string& name) {
    item.editValueMap()["Name"] = eng::Value(name);
}

std::string itemName(const eng::Value& item) {
    return member(item.asValueMap(), "Name").asString();
}

}  // namespace

// Callers get the cached catalogue by reference; resolveSequenceSlots() reads its own copy
// instead.
const eng::ValueMap& GameContext::levels() {
    if (levels_.empty()) {
        levels_ = eng::FileUtils::getInstance().getValueMapFromFile(kLevelsFile);
    }
    return levels_;
}

// An unknown name yields an empty map, so the getters by level name then log a second warning, for
// the missing field.
eng::ValueMap GameContext::levelAtName(const std::string& name) {
    const eng::ValueMap& catalogue = levels();
    const auto entry = catalogue.find(name);
    if (entry == catalogue.end()) {
        eng::logWarning("%s: no level \"%s\"", kLevelsFile, name.c_str());
        return {};
    }
    return entry->second.asValueMap();
}

std::string GameContext::nameAtLevel(const eng::ValueMap& level) {
    return requiredString(level, "Name", kLevelsFile);
}

std::string GameContext::descriptionAtLevel(const eng::ValueMap& level) {
    return requiredString(level, "Description", kLevelsFile);
}

std::string GameContext::helpAnimationFileNameAtLevel(const eng::ValueMap& level) {
    return requiredString(level, "HelpAnimationFileName", kLevelsFile);
}

std::string GameContext::nameAtLevelName(const std::string& name) {
    return nameAtLevel(levelAtName(name));
}

std::string GameContext::descriptionAtLevelName(const std::string& name) {
    return descriptionAtLevel(levelAtName(name));
}

std::string GameContext::helpAnimationFileNameAtLevelName(const std::string& name) {
    return helpAnimationFileNameAtLevel(levelAtName(name));
}

// The draw is kept until randomizeLevels() runs again, so a level number goes on meaning the same
// level.
const eng::ValueVector& GameContext::levelsSequence() {
    if (levelsSequence_.empty()) {
        randomizeLevels();
    }
    return levelsSequence_;
}

// Used just as the file gives it: no tail copies, no tutorial level and no drawn slots.
const eng::ValueVector& GameContext::levelsSequenceKidsMode() {
    if (levelsSequenceKidsMode_.empty()) {
        levelsSequenceKidsMode_ =
            eng::FileUtils::getInstance().getValueVectorFromFile(kKidsModeSequenceFile);
    }
    return levelsSequenceKidsMode_;
}

void GameContext::randomizeLevels() {
    levelsSequence_ = eng::FileUtils::getInstance().getValueVectorFromFile(kSequenceFile);
    if (levelsSequence_.empty()) {
        return;
    }

    // The items after the last boss, last first; the first item never belongs to it.
    eng::ValueVector tail;
    // The check for an empty list above keeps size() - 1 from wrapping around, and stopping at 1
    // does the same for the countdown.
    for (std::size_t i = levelsSequence_.size() - 1; i >= 1; --i) {
        if (sequenceItemIsBoss(levelsSequence_[i].asValueMap())) {
            break;
        }
        tail.push_back(levelsSequence_[i]);
    }
    // With items A, boss B, C, D the tail is D, C, and seven copies make 4 + 14 = 18 items.
    // Copying comes before the slots are resolved, so a random slot in the tail gets a draw of its
    // own in each copy.
    for (int copy = 0; copy < kTailCopies; ++copy) {
        levelsSequence_.insert(levelsSequence_.end(), tail.begin(), tail.end());
    }

    const int tutorialState = getTutorialState();
    // In these two states the item right after the first boss is given a fixed level. It must be
    // named before the slots are resolved: a random slot there is then no longer drawn, and its
    // neighbours avoid the tutorial level.
    if (tutorialState == 0 || tutorialState == 1) {
        const auto firstBoss = std::find_if(
            levelsSequence_.begin(), levelsSequence_.end(),
            [](const eng::Value& item) { return sequenceItemIsBoss(item.asValueMap()); });
        if (firstBoss != levelsSequence_.end() && firstBoss + 1 != levelsSequence_.end()) {
            setItemName(*(firstBoss + 1), kTutorialLevel);
        }
    }

    resolveSequenceSlots(levelsSequence_);
}

// Works from left to right, so the left neighbour already has its final name. A right neighbour
// still waiting for its draw excludes nothing now, but will avoid this slot's result on its own
// turn. With levels A, B, C and the items RANDOM, RANDOM, C, a first draw of B leaves only A for
// the second.
void GameContext::resolveSequenceSlots(eng::ValueVector& sequence) {
    // Read afresh: the candidates follow the catalogue as shipped, not a cached copy.
    const eng::ValueMap catalogue = eng::FileUtils::getInstance().getValueMapFromFile(kLevelsFile);
    std::vector<std::string> candidates;
    for (const auto& [name, level] : catalogue) {
        if (!isBossLevel(level.asValueMap())) {
            candidates.push_back(name);
        }
    }

    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (itemName(sequence[i]) != kRandomSlot) {
            continue;
        }
        std::vector<std::string> excluded;
        if (i > 0 && itemName(sequence[i - 1]) != kRandomSlot) {
            excluded.push_back(itemName(sequence[i - 1]));
        }
        if (i + 1 < sequence.size() && itemName(sequence[i + 1]) != kRandomSlot) {
            excluded.push_back(itemName(sequence[i + 1]));
        }
        std::vector<std::string> allowed;
        for (const std::string& candidate : candidates) {
            if (std::find(excluded.begin(), excluded.end(), candidate) == excluded.end()) {
                allowed.push_back(candidate);
            }
        }
        // A catalogue of fewer than three levels cannot keep both neighbours apart: a repeat
        // plays, where a draw from nothing would leave a slot that no level can play.
        if (allowed.empty()) {
            allowed = candidates;
        }
        if (allowed.empty()) {
            continue;  // no level to draw: the slot stays as the file says
        }
        // lrand48() never returns a negative number, so the cast keeps its value, and the
        // remainder is a valid index because the list is not empty here.
        const unsigned long draw = static_cast<unsigned long>(lrand48());
        setItemName(sequence[i], allowed[draw % allowed.size()]);
    }
}

// Numbers outside the sequence are clamped: with 18 items, -1 gives item 0 and 40 gives item 17.
// An empty sequence gives an empty map.
eng::ValueMap GameContext::levelSequenceItemAtNumber(int number) {
    const eng::ValueVector& sequence = getKidsMode() ? levelsSequenceKidsMode() : levelsSequence();
    if (sequence.empty()) {
        return {};
    }
    const std::size_t last = sequence.size() - 1;
    const std::size_t index = number <= 0 ? 0 : std::min(static_cast<std::size_t>(number), last);
    return sequence[index].asValueMap();
}

std::string GameContext::sequenceItemLevelName(const eng::ValueMap& item) {
    return requiredString(item, "Name", kSequenceFile);
}

eng::ValueVector GameContext::sequenceItemGrids(const eng::ValueMap& item) {
    return member(item, "Grids").asValueVector();
}

std::string GameContext::sequenceItemIconFileName(const eng::ValueMap& item) {
    return member(item, "IconFileName").asString();
}

std::string GameContext::sequenceItemPriseBoxFileName(const eng::ValueMap& item) {
    return member(item, "PrizeBoxFileName").asString();
}

int GameContext::sequenceItemActionsCount(const eng::ValueMap& item) {
    return member(item, "ActionsCount").asInt();
}

bool GameContext::sequenceItemIsBoss(const eng::ValueMap& item) {
    return member(item, "IsBoss").asBool();
}

// Searches the normal sequence as it stands in memory and does not build it, so levelsSequence()
// has to have run before. The first match wins; an unknown name gives the last index, and an empty
// sequence gives -1.
int GameContext::getLevelNumberForLevel(const std::string& name) {
    for (std::size_t i = 0; i < levelsSequence_.size(); ++i) {
        if (itemName(levelsSequence_[i]) == name) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(levelsSequence_.size()) - 1;
}

LevelScreen* GameContext::createLevelScreenAtName(const std::string& name) {
    return levelFactory_.create(name);
}

// The position in kids mode and the drawn sequence are left alone. The progress time starts from
// the stored time pool rather than from a constant.
void GameContext::resetCurrentGameProgress() {
    setCurrentLevelNumber(0);
    setGameSessionIsRunning(false);
    setGoOnPopupCount(0);
    isGoOnPopupVideoWatched_ = false;
    setProgressTime(getTimePool());
}

}  // namespace Bolo
