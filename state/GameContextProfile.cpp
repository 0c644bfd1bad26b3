// The persistent values of the game context, one profile key each.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/base/Clock.h"
#include "foundation/Date.h"
#include "foundation/ProfileManager.h"
#include "state/GameContext.h"
#include "state/GameContextDelegate.h"
#include "state/ProfileKeys.h"

namespace Bolo {

namespace keys = ProfileKeys;

namespace {

// Gives each persistent value a getter and a setter over one profile key. A getter goes through a
// stored helper that reads the key and, if nothing is there, hands a default to the setter and
// returns it, so a first read can write to the profile and notify listeners. Times are kept as
// decimal text of seconds since 1970. Energy, gems and coins also tell the registered delegates
// about changes, and the sound and music switches are flushed at once.
std::int64_t secondsOf(LL::Date* date) {
    return date != nullptr ? date->timeIntervalSince1970() : 0;
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer has room to spare.
std::string secondsText(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, seconds);
    return text;
}

}  // namespace

// writeDefault has to be callable, because it is invoked without a test. The fallback itself is
// returned, not a value read back from the profile.
int GameContext::storedInt(const char* key, int fallback,
                           const std::function<void(int)>& writeDefault) {
    const eng::Value value = getValue(key);
    if (value.isNull()) {
        writeDefault(fallback);
        return fallback;
    }
    return value.asInt();
}

// Unlike the other helpers this one accepts an empty writeDefault; the fallback is then returned
// but not stored, and the key stays absent.
bool GameContext::storedBool(const char* key, bool fallback,
                             const std::function<void(bool)>& writeDefault) {
    const eng::Value value = getValue(key);
    if (value.isNull()) {
        if (writeDefault) {
            writeDefault(fallback);
        }
        return fallback;
    }
    return value.asBool();
}

float GameContext::storedFloat(const char* key, float fallback,
                               const std::function<void(float)>& writeDefault) {
    const eng::Value value = getValue(key);
    if (value.isNull()) {
        writeDefault(fallback);
        return fallback;
    }
    return value.asFloat();
}

std::string GameContext::storedString(const char* key, const std::string& fallback,
                                      const std::function<void(const std::string&)>& writeDefault) {
    const eng::Value value = getValue(key);
    if (value.isNull()) {
        writeDefault(fallback);
        return fallback;
    }
    return value.asString();
}

// An absent key and an empty text both count as missing and get the fallback written.
std::int64_t GameContext::storedSeconds(const char* key, std::int64_t fallback,
                                        const std::function<void(std::int64_t)>& writeDefault) {
    const eng::Value value = getValue(key);
    const std::string text = value.asString();
    if (value.isNull() || text.empty()) {
        writeDefault(fallback);
        return fallback;
    }
    // Text that is not a number reads as 0, as the stored form has always been read.
    std::int64_t seconds = 0;
    // A number at the start is enough: "12x" reads as 12. The unreadable text is left in the
    // profile.
    if (std::sscanf(text.c_str(), "%" SCNd64, &seconds) != 1) {
        return 0;
    }
    return seconds;
}

// A new profile starts with 50. The default goes through the notifying setter, so this read may
// call the listeners.
int GameContext::getEnergyCount() {
    return storedInt(keys::kEnergyCount, 50, [this](int count) { setEnergyCount(count, true); });
}

// Stores the count as given; keeping it in range is up to the energy methods. The value is written
// before listeners are told, so a listener that calls getEnergyCount() already sees the new count.
void GameContext::setEnergyCount(int count, bool notify) {
    setValue(eng::Value(count), keys::kEnergyCount);
    if (notify) {
        notifyListeners(
            [count](GameContextDelegate& listener) { listener.changeEnergyCountValue(count); });
    }
}

std::int64_t GameContext::getEnergyTimer() {
    return storedSeconds(keys::kEnergyTimer, 0,
                         [this](std::int64_t seconds) { setEnergyTimer(seconds); });
}

void GameContext::setEnergyTimer(std::int64_t seconds) {
    setValue(eng::Value(secondsText(seconds)), keys::kEnergyTimer);
}

// Without a stored point the present second is stored and returned, so a catch-up starting from it
// finds practically no time passed.
LL::Date* GameContext::getEnergyDatePoint() {
    const std::int64_t now = eng::Clock::current().nowSeconds();
    const std::int64_t seconds =
        storedSeconds(keys::kEnergyDatePoint, now, [this](std::int64_t defaultSeconds) {
            setEnergyDatePoint(LL::Date::createWithTimeIntervalSince1970(defaultSeconds));
        });
    return LL::Date::createWithTimeIntervalSince1970(seconds);
}

// A null date is stored as 0, the start of 1970.
void GameContext::setEnergyDatePoint(LL::Date* date) {
    setValue(eng::Value(secondsText(secondsOf(date))), keys::kEnergyDatePoint);
}

int GameContext::getGemsCount() {
    return storedInt(keys::kGemsCount, 50, [this](int count) { setGemsCount(count, true); });
}

void GameContext::setGemsCount(int count, bool notify) {
    setValue(eng::Value(count), keys::kGemsCount);
    if (notify) {
        notifyListeners(
            [count](GameContextDelegate& listener) { listener.changeGemsCount(count); });
    }
}

// Reads, adds and stores the new total, and listeners receive that total rather than the amount.
void GameContext::addGems(int amount) {
    setGemsCount(getGemsCount() + amount, true);
}

// The balance is not tested here, so callers must compare first: taking 8 from 5 would store -3.
void GameContext::subGems(int amount) {
    setGemsCount(getGemsCount() - amount, true);
}

// The default for a new profile is 999, and reading it for the first time notifies the listeners.
int GameContext::getCoinsCount() {
    return storedInt(keys::kCoinsCount, 999, [this](int count) { setCoinsCount(count, true); });
}

void GameContext::setCoinsCount(int count, bool notify) {
    setValue(eng::Value(count), keys::kCoinsCount);
    if (notify) {
        notifyListeners(
            [count](GameContextDelegate& listener) { listener.changeCoinsCount(count); });
    }
}

void GameContext::addCoins(int amount) {
    setCoinsCount(getCoinsCount() + amount, true);
}

// As with gems, the caller makes sure that the amount is covered.
void GameContext::subCoins(int amount) {
    setCoinsCount(getCoinsCount() - amount, true);
}

int GameContext::getRank() {
    return storedInt(keys::kRank, 1, [this](int rank) { setRank(rank); });
}

// Ranks above kMaxRank are stored as kMaxRank; there is no lower limit.
void GameContext::setRank(int rank) {
    setValue(eng::Value(std::min(rank, kMaxRank)), keys::kRank);
}

int GameContext::getCurrentRankProgress() {
    return storedInt(keys::kCurrentRankProgress, 0,
                     [this](int progress) { setCurrentRankProgress(progress); });
}

// Independent of the rank: setRank() does not reset it, so a caller that changes the rank has to
// set the progress as well.
void GameContext::setCurrentRankProgress(int progress) {
    setValue(eng::Value(progress), keys::kCurrentRankProgress);
}

bool GameContext::getMaxRankAchieved() {
    return storedBool(keys::kMaxRankAchieved, false,
                      [this](bool achieved) { setMaxRankAchieved(achieved); });
}

void GameContext::setMaxRankAchieved(bool achieved) {
    setValue(eng::Value(achieved), keys::kMaxRankAchieved);
}

// randomizeLevels() reads this: states 0 and 1 put the tutorial level after the first boss. A
// change shows only when the sequence is built again.
int GameContext::getTutorialState() {
    return storedInt(keys::kTutorialState, 0, [this](int state) { setTutorialState(state); });
}

void GameContext::setTutorialState(int state) {
    setValue(eng::Value(state), keys::kTutorialState);
}

std::string GameContext::getSelectedLanguage() {
    return storedString(keys::kSelectedLanguage, "",
                        [this](const std::string& language) { setSelectedLanguage(language); });
}

void GameContext::setSelectedLanguage(const std::string& language) {
    setValue(eng::Value(language), keys::kSelectedLanguage);
}

bool GameContext::getGameSessionIsRunning() {
    return storedBool(keys::kGameSessionIsRunning, false,
                      [this](bool running) { setGameSessionIsRunning(running); });
}

void GameContext::setGameSessionIsRunning(bool running) {
    setValue(eng::Value(running), keys::kGameSessionIsRunning);
}

int GameContext::getGoOnPopupCount() {
    return storedInt(keys::kGoOnPopupCount, 0, [this](int count) { setGoOnPopupCount(count); });
}

void GameContext::setGoOnPopupCount(int count) {
    setValue(eng::Value(count), keys::kGoOnPopupCount);
}

int GameContext::getBossCompleteIndex() {
    return storedInt(keys::kBossCompleteIndex, 0,
                     [this](int index) { setBossCompleteIndex(index); });
}

void GameContext::setBossCompleteIndex(int index) {
    setValue(eng::Value(index), keys::kBossCompleteIndex);
}

// Holds the time a run starts with: resetCurrentGameProgress() copies it into the progress time.
// Both default to 2 seconds, so a new profile agrees with a reset one.
float GameContext::getTimePool() {
    return storedFloat(keys::kTimePool, 2.0f, [this](float seconds) { setTimePool(seconds); });
}

void GameContext::setTimePool(float seconds) {
    setValue(eng::Value(seconds), keys::kTimePool);
}

float GameContext::getProgressTime() {
    return storedFloat(keys::kProgressTime, 2.0f,
                       [this](float seconds) { setProgressTime(seconds); });
}

void GameContext::setProgressTime(float seconds) {
    setValue(eng::Value(seconds), keys::kProgressTime);
}

int GameContext::getCurrentLevelNumber() {
    return storedInt(keys::kCurrentLevelNumber, 0,
                     [this](int number) { setCurrentLevelNumber(number); });
}

void GameContext::setCurrentLevelNumber(int number) {
    setValue(eng::Value(number), keys::kCurrentLevelNumber);
}

// Kept under its own key, so switching modes loses neither position; resetCurrentGameProgress()
// sets only the normal one back to 0.
int GameContext::getCurrentLevelNumberKidsMode() {
    return storedInt(keys::kCurrentLevelNumberKidsMode, 0,
                     [this](int number) { setCurrentLevelNumberKidsMode(number); });
}

void GameContext::setCurrentLevelNumberKidsMode(int number) {
    setValue(eng::Value(number), keys::kCurrentLevelNumberKidsMode);
}

// Decides which sequence levelSequenceItemAtNumber() reads, and while it is on, mission progress
// is ignored.
bool GameContext::getKidsMode() {
    return storedBool(keys::kKidsMode, false, [this](bool kidsMode) { setKidsMode(kidsMode); });
}

void GameContext::setKidsMode(bool kidsMode) {
    setValue(eng::Value(kidsMode), keys::kKidsMode);
}

// Defaults to true, so a new profile reads as having its daily reward done until a caller sets
// this to false.
bool GameContext::getIsDailyRewardDone() {
    return storedBool(keys::kIsDailyRewardDone, true,
                      [this](bool done) { setIsDailyRewardDone(done); });
}

void GameContext::setIsDailyRewardDone(bool done) {
    setValue(eng::Value(done), keys::kIsDailyRewardDone);
}

// The default of 0 is the start of 1970, so on a new profile the date already lies in the past.
LL::Date* GameContext::getDailyRewardAvailableDate() {
    const std::int64_t seconds =
        storedSeconds(keys::kDailyRewardAvailableDate, 0, [this](std::int64_t defaultSeconds) {
            setDailyRewardAvailableDate(LL::Date::createWithTimeIntervalSince1970(defaultSeconds));
        });
    return LL::Date::createWithTimeIntervalSince1970(seconds);
}

void GameContext::setDailyRewardAvailableDate(LL::Date* date) {
    setValue(eng::Value(secondsText(secondsOf(date))), keys::kDailyRewardAvailableDate);
}

int GameContext::getBestScore() {
    return storedInt(keys::kBestScore, 0, [this](int score) { setBestScore(score); });
}

// Does not compare with the old score, so callers must check that the new one is higher, as
// friendsLoaded() does.
void GameContext::setBestScore(int score) {
    setValue(eng::Value(score), keys::kBestScore);
}

int GameContext::getCountToRate() {
    return storedInt(keys::kCountToRate, 10, [this](int count) { setCountToRate(count); });
}

void GameContext::setCountToRate(int count) {
    setValue(eng::Value(count), keys::kCountToRate);
}

int GameContext::getMainMenuCount() {
    return storedInt(keys::kMainMenuCount, 0, [this](int count) { setMainMenuCount(count); });
}

void GameContext::setMainMenuCount(int count) {
    setValue(eng::Value(count), keys::kMainMenuCount);
}

bool GameContext::getRateButtonPressed() {
    return storedBool(keys::kRateButtonPressed, false,
                      [this](bool pressed) { setRateButtonPressed(pressed); });
}

void GameContext::setRateButtonPressed(bool pressed) {
    setValue(eng::Value(pressed), keys::kRateButtonPressed);
}

// The only getter here that does not store its default. Reading it any number of times leaves the
// key absent, and the answer stays true until setFirstGameLaunch(false) is called.
bool GameContext::getFirstGameLaunch() {
    return storedBool(keys::kFirstGameLaunch, true, nullptr);
}

void GameContext::setFirstGameLaunch(bool first) {
    setValue(eng::Value(first), keys::kFirstGameLaunch);
}

// Writes straight to the profile manager and flushes in the same call, so a switch does not wait
// for a later save.
void GameContext::flushSetting(bool enabled, const char* key) {
    profileManager_->setValue(enabled, key);
    profileManager_->flush();
}

bool GameContext::getSoundEnabled() {
    return storedBool(keys::kSoundEnabled, true,
                      [this](bool enabled) { setSoundEnabled(enabled); });
}

void GameContext::setSoundEnabled(bool enabled) {
    flushSetting(enabled, keys::kSoundEnabled);
}

// The default is written through flushSetting() because setMusicEnabled() also calls
// playMenuMusic(), which a mere read must not trigger.
bool GameContext::getMusicEnabled() {
    return storedBool(keys::kMusicEnabled, true,
                      [this](bool enabled) { flushSetting(enabled, keys::kMusicEnabled); });
}

// The setting is stored first, so code run by playMenuMusic() that reads it gets the new value.
void GameContext::setMusicEnabled(bool enabled) {
    flushSetting(enabled, keys::kMusicEnabled);
    playMenuMusic();
}

eng::ValueVector GameContext::getUpgradeCard() {
    return upgradeCardSlot();
}

// Reads the profile once and then answers from upgradeCard_. An absent or empty record becomes a
// list holding a single 0, so callers can read the first element without a size check.
const eng::ValueVector& GameContext::upgradeCardSlot() {
    if (!upgradeCardRead_) {
        const eng::Value value = getValue(keys::kUpgradeCard);
        upgradeCard_ =
            value.asValueVector().empty() ? eng::ValueVector{eng::Value(0)} : value.asValueVector();
        upgradeCardRead_ = true;
    }
    return upgradeCard_;
}

// The record holds card type, card level and end time, in that order. The time is stored as text,
// like the other times here, and so keeps its full 64-bit range.
void GameContext::startUpgradeCard(const Card& card, std::int64_t endTime) {
    setValue(
        eng::Value(eng::ValueVector{eng::Value(card.getCardType()), eng::Value(card.getCardLevel()),
                                    eng::Value(secondsText(endTime))}),
        keys::kUpgradeCard);
}

}  // namespace Bolo
