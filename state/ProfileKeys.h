/*
 * Gathers the text keys of the profile values in one place, so that code reading a value and code
 * writing it can share one constant. Renaming a constant does not touch saved data, but changing
 * its text does: a value saved under the old text is not found under the new one.
 */
#pragma once

// The keys of the player's profile. Stored files and cloud saves depend on these exact texts.
namespace Bolo::ProfileKeys {

inline constexpr const char* kEnergyCount = "EnergyCount";
inline constexpr const char* kEnergyTimer = "EnergyTimer";
inline constexpr const char* kEnergyDatePoint = "EnergyDatePoint";
inline constexpr const char* kGemsCount = "GemsCount";
inline constexpr const char* kCoinsCount = "CoinsCount";
inline constexpr const char* kRank = "Rank";
inline constexpr const char* kCurrentRankProgress = "CurrentRankProgress";
inline constexpr const char* kMaxRankAchieved = "MaxRankAchieved";
inline constexpr const char* kTutorialState = "TutorialState";
inline constexpr const char* kSelectedLanguage = "SelectedLanguage";
inline constexpr const char* kGameSessionIsRunning = "GameSessionIsRunning";
inline constexpr const char* kGoOnPopupCount = "GoOnPopupCount";
inline constexpr const char* kBossCompleteIndex = "BossCompleteIndex";
inline constexpr const char* kTimePool = "TimePool";
inline constexpr const char* kProgressTime = "ProgressTime";
// This text is also the beginning of the next key, so the two are told apart only by comparing
// whole keys, not prefixes.
inline constexpr const char* kCurrentLevelNumber = "CurrentLevelNumber";
inline constexpr const char* kCurrentLevelNumberKidsMode = "CurrentLevelNumberKidsMode";
inline constexpr const char* kKidsMode = "KidsMode";
inline constexpr const char* kIsDailyRewardDone = "IsDailyRewardDone";
inline constexpr const char* kDailyRewardAvailableDate = "DailyRewardAvailableDate";
inline constexpr const char* kBestScore = "BestScore";
// Unlike most of its neighbours, this text starts with a small letter. Keys are compared by case,
// so it has to stay that way.
inline constexpr const char* kCountToRate = "countToRate";
inline constexpr const char* kMainMenuCount = "MainMenuCount";
inline constexpr const char* kRateButtonPressed = "RateButtonPressed";
inline constexpr const char* kFirstGameLaunch = "FirstGameLaunch";
inline constexpr const char* kSoundEnabled = "SoundEnabled";
// The small first letter differs from "SoundEnabled" above and is part of the key; evening out the
// spelling would lose the stored setting.
inline constexpr const char* kMusicEnabled = "musicEnabled";
inline constexpr const char* kUpgradeCard = "UpgradeCard";
inline constexpr const char* kCollectedCards = "CollectedCards";
inline constexpr const char* kCollectedExtraCards = "CollectedExtraCards";
inline constexpr const char* kMissionsProgress = "MissionsProgress";

}  // namespace Bolo::ProfileKeys
