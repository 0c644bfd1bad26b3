#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "levels/LevelFactory.h"
#include "services/GameCenterManagerDelegate.h"
#include "services/ParseManagerDelegate.h"
#include "services/SuperSonicManagerDelegate.h"
#include "state/Card.h"
#include "state/Mission.h"
#include "state/Player.h"

namespace eng {
class SpriteFrame;
}  // namespace eng

namespace LL {
class Date;
class ProfileManager;
}  // namespace LL

namespace Bolo {

class GameContextDelegate;
class LevelScreen;

// The game's state between screens and between launches: every persistent value over one
// profile key each, the catalogues read from the shipped property lists, the collected cards,
// the mission progress, sound and music by the player's settings, the listeners of energy,
// gems and coins, and the leaderboard players. While it exists it is the ad manager's delegate.
//
// Every persistent write stores the value, flushes the profile while the instantly-record
// flag is set, and asks the game services to synchronise the cloud save. A getter that finds
// its key absent writes its default (unless noted) and answers it.
class GameContext : public eng::Ref,
                    public LL::ParseManagerDelegate,
                    public LL::SuperSonicManagerDelegate,
                    public LL::GameCenterManagerDelegate {
public:
    using PlayersCallback = std::function<void(GameContext*, bool ok)>;

    // The leaderboard whose scores make the friends list.
    static constexpr const char* kMainLeaderboardId = "CgkIhtXq5fMbEAIQAQ";
    static constexpr int kMaxRank = 15;
    static constexpr int kBaseEnergyCap = 25;
    static constexpr std::int64_t kEnergyUnitSeconds = 90;
    static constexpr const char* kEnergyNotificationName = "AllEnergyRestored";
    static constexpr const char* kEnergyTimerKey = "restoreEnergyTimerTick";

    static GameContext* shared();
    static void destroy();
    // Whether the context exists, for code that runs during teardown and must not bring it
    // back to life.
    static bool hasShared();

    ~GameContext() override;
    virtual LL::ProfileManager* getProfileManager();
    virtual bool getInstantlyRecordInProfile();
    // Turning it on flushes at once.
    virtual void setInstantlyRecordInProfile(bool instantly);
    virtual bool getEnergyRestoreIsProcessed();
    virtual std::int64_t getOneEnergyTime();
    // Always tells the listeners.
    virtual void setOneEnergyTime(std::int64_t seconds);
    virtual bool getCheat();
    virtual void setCheat(bool cheat);
    virtual bool getIsSomeButtonTouched();
    virtual void setIsSomeButtonTouched(bool touched);
    virtual bool getIsGoOnPopupVideoWatched();
    virtual void setIsGoOnPopupVideoWatched(bool watched);
    // The friends' score backend has the player's own record: adopt what it holds higher.
    void friendsLoaded() override;
    // The ad manager's delegate: the offerwall's gems are added, the music setting is read.
    void offerwallGemsEarned(int gems) override;
    bool backgroundMusicWanted() override;
    // The game-services manager's delegate: a sign-in asks for the leaderboard's players, an
    // arrived picture goes to its player.
    void localPlayerSignedIn() override;
    void playerPictureLoaded(const std::string& playerId, eng::SpriteFrame* frame) override;

    // Progress time at the start of the current level plus a card's bonus.
    float levelStartTime = 0.0f;
    bool menuMusicPlaying = false;
    bool gameMusicPlaying = false;
    bool isMainMenuOpened = false;
    bool isLevelEntered = false;

    // The stored variant, none when absent.
    eng::Value getValue(const std::string& key);
    void setValue(const eng::Value& value, const std::string& key);

    // ---- Persistent values -------------------------------------------------------------

    int getEnergyCount();
    void setEnergyCount(int count, bool notify);
    // Seconds left of the energy clock when the app went to the background.
    std::int64_t getEnergyTimer();
    void setEnergyTimer(std::int64_t seconds);
    // The moment the app went to the background; a new autoreleased date.
    LL::Date* getEnergyDatePoint();
    void setEnergyDatePoint(LL::Date* date);
    int getGemsCount();
    void setGemsCount(int count, bool notify);
    void addGems(int amount);
    void subGems(int amount);
    int getCoinsCount();
    void setCoinsCount(int count, bool notify);
    void addCoins(int amount);
    void subCoins(int amount);
    int getRank();
    // Stores at most the top rank.
    void setRank(int rank);
    int getCurrentRankProgress();
    void setCurrentRankProgress(int progress);
    bool getMaxRankAchieved();
    void setMaxRankAchieved(bool achieved);
    int getTutorialState();
    void setTutorialState(int state);
    std::string getSelectedLanguage();
    void setSelectedLanguage(const std::string& language);
    bool getGameSessionIsRunning();
    void setGameSessionIsRunning(bool running);
    int getGoOnPopupCount();
    void setGoOnPopupCount(int count);
    int getBossCompleteIndex();
    void setBossCompleteIndex(int index);
    float getTimePool();
    void setTimePool(float seconds);
    float getProgressTime();
    void setProgressTime(float seconds);
    int getCurrentLevelNumber();
    void setCurrentLevelNumber(int number);
    int getCurrentLevelNumberKidsMode();
    void setCurrentLevelNumberKidsMode(int number);
    bool getKidsMode();
    void setKidsMode(bool kidsMode);
    bool getIsDailyRewardDone();
    void setIsDailyRewardDone(bool done);
    // A new autoreleased date.
    LL::Date* getDailyRewardAvailableDate();
    void setDailyRewardAvailableDate(LL::Date* date);
    int getBestScore();
    void setBestScore(int score);
    int getCountToRate();
    void setCountToRate(int count);
    int getMainMenuCount();
    void setMainMenuCount(int count);
    bool getRateButtonPressed();
    void setRateButtonPressed(bool pressed);
    // True while absent, without writing it.
    bool getFirstGameLaunch();
    void setFirstGameLaunch(bool first);
    // The two settings are written and flushed without a cloud synchronisation.
    bool getSoundEnabled();
    void setSoundEnabled(bool enabled);
    bool getMusicEnabled();
    // Then starts or stops the menu track.
    void setMusicEnabled(bool enabled);
    // [card type, card level, end time as text]; [0] while absent, without writing it.
    eng::ValueVector getUpgradeCard();
    // The same without a copy, read from the profile once and kept until the slot is written
    // again (the countdowns read it in every frame); valid until then.
    const eng::ValueVector& upgradeCardSlot();
    void startUpgradeCard(const Card& card, std::int64_t endTime);

    // ---- Listeners ---------------------------------------------------------------------

    // Retained once, in registration order; objects that do not implement
    // `Bolo::GameContextDelegate` are kept but hear nothing.
    void addGameContextDelegate(eng::Ref* object);
    void removeGameContextDelegate(eng::Ref* object);

    // ---- Sound and music ---------------------------------------------------------------

    // The effect id, or 0 when sounds are off.
    int playSound(std::string_view name, bool loop);
    void stopSound(int id);
    void stopAllSounds();
    void playMenuMusic();
    void playGameMusic();
    void stopMenuMusic();

    // "1:02:03"-style countdown text: "%.2li:%.2li:%.2li" from an hour on, "%.2li:%.2li"
    // from a minute on, else "0:%.2li".
    static std::string secondsToTimeString(std::int64_t seconds);

    // ---- Players -----------------------------------------------------------------------

    void requestPlayers(PlayersCallback callback);
    const std::vector<std::shared_ptr<Player>>& getPlayers() const { return players_; }
    std::shared_ptr<Player> me() const { return me_; }
    void AddImageToPlayer(const std::string& playerId, eng::SpriteFrame* frame);

    // ---- Energy ------------------------------------------------------------------------

    // What the collected extra cards add to the energy cap.
    int getExtraEnergy();
    int getEnergyCap();
    void subEnergy(bool scheduleReminder);
    void addEnergy(bool scheduleReminder);
    void restoreAllEnergy();
    void startRestoreEnergyTimer();
    void stopRestoreEnergyTimer();
    void restoreEnergyInBackground();
    void restoreEnergyInRealTime();
    // Starts the clock at launch from the countdown and the moment last stored, crediting the
    // time the game was closed.
    void restoreEnergyAtLaunch();

    // ---- Level catalogue and run sequence ----------------------------------------------

    const eng::ValueMap& levels();
    // The level's dictionary; empty, with a warning, for a name the catalogue lacks.
    eng::ValueMap levelAtName(const std::string& name);
    std::string nameAtLevel(const eng::ValueMap& level);
    std::string descriptionAtLevel(const eng::ValueMap& level);
    std::string helpAnimationFileNameAtLevel(const eng::ValueMap& level);
    std::string nameAtLevelName(const std::string& name);
    std::string descriptionAtLevelName(const std::string& name);
    std::string helpAnimationFileNameAtLevelName(const std::string& name);

    const eng::ValueVector& levelsSequence();
    const eng::ValueVector& levelsSequenceKidsMode();
    void randomizeLevels();
    // The item of slot n in the current mode; numbers past the end give the last item.
    eng::ValueMap levelSequenceItemAtNumber(int number);
    static std::string sequenceItemLevelName(const eng::ValueMap& item);
    static eng::ValueVector sequenceItemGrids(const eng::ValueMap& item);
    static std::string sequenceItemIconFileName(const eng::ValueMap& item);
    static std::string sequenceItemPriseBoxFileName(const eng::ValueMap& item);
    static int sequenceItemActionsCount(const eng::ValueMap& item);
    static bool sequenceItemIsBoss(const eng::ValueMap& item);
    // Index of the first slot of the current run playing `name`; the last index when none
    // does; -1 for an empty run.
    int getLevelNumberForLevel(const std::string& name);
    // Null when the factory has no such level.
    LevelScreen* createLevelScreenAtName(const std::string& name);
    LevelFactory& getLevelFactory() { return levelFactory_; }
    void resetCurrentGameProgress();

    // ---- Ranks -------------------------------------------------------------------------

    int getMaxCurrentRankProgress();
    // The most progress of each rank, rank 1 first; 0 for a rank the file lacks. Read from the
    // rank file on first use and kept, for the cloud save's bounds.
    const std::vector<int>& getMaxRankProgressTable();
    std::string getCurrentRankName();
    int getCurrentRankRewardGems();
    int getCurrentRankRewardEnergy();
    void addRankProgress(int amount);

    // ---- Missions ----------------------------------------------------------------------

    void initMissions();
    void saveMissionsProgress();
    void resendMissionsProgress();
    void resetMissions();
    void addProgressToMission(int type, int amount, bool unused);
    void setProgressToMission(int type, int value, bool unused);
    std::vector<Mission> getMissionsProgressVector() const { return missionsProgress_; }
    void clearMissionsProgressVector();
    // Appends without saving.
    void addMission(const Mission& mission);
    int getMissionProgress(int type);
    int missionsToClaimCount();
    void setMissionState(int type, int state);
    void setMissionStep(int type, int step);
    int getMissionTarget(const Mission& mission);
    int getMissionReward(const Mission& mission);
    int getMissionRewardType(const Mission& mission);
    int getMissionViewPriority(const Mission& mission);
    int getMissionSteps(const Mission& mission);
    std::string getMissionIcon(const Mission& mission);
    // Entries of the mission catalogue, whose types run from 1.
    int getMissionTypesCount() const { return static_cast<int>(missionsCatalogue_.size()); }
    // The "Target" of each step of the type; empty for a type the catalogue lacks.
    std::vector<int> getMissionTargets(int type) const;

    // ---- Cards -------------------------------------------------------------------------

    void initCards();
    eng::ValueVector getCardsRef() const { return cardsCatalogue_; }
    // Entries of the two card catalogues: level cards from type 1, extra cards from 100.
    int getLevelCardTypesCount() const { return static_cast<int>(cardsCatalogue_.size()); }
    int getExtraCardTypesCount() const { return static_cast<int>(extraCardsCatalogue_.size()); }
    // Entry `index` of the level-card catalogue (the index itself, not a type).
    eng::ValueMap cardMapAtType(int index);
    std::string cardNameAtType(int type);
    std::string cardFileIconAtType(int type);
    std::string cardLevelNameAtType(int type);
    std::vector<Card> getCollectedCardsVector() const { return collectedCards_; }
    std::vector<Card> getCollectedExtraCardsVector() const { return collectedExtraCards_; }
    void addCard(const Card& card);
    void removeCard(const Card& card);
    void setExtraCard(const Card& card);
    // In memory only.
    void pushBackCard(const Card& card);
    void popBackCard();
    void clearCollectedCards();
    void clearCollectedExtraCards();
    // A type-0 card when there is nothing left to draw.
    Card getRandomCard();
    bool isCardForLevel(const std::string& levelName);
    Card bestCardForLevel(const std::string& levelName);
    // Minutes to make this card from two of the level below.
    int getUpgradeCardTime(const Card& card);
    // Seconds the card adds to its level's time.
    float getIncreaseCardTime(const Card& card);
    float getCraftTimeMultiplayer();
    float getRankBoostMultiplayer();
    void saveCardsToParse();
    // Without copies, for what runs often (the run screen's decks).
    const eng::ValueVector& getCardsCatalogue() const { return cardsCatalogue_; }
    const std::vector<Card>& getCollectedCards() const { return collectedCards_; }

private:
    void playMusicTrack(const std::string& track, bool& playing, bool& otherPlaying);
    GameContext();

    void notifyListeners(const std::function<void(GameContextDelegate&)>& call);
    void flushSetting(bool enabled, const char* key);

    int storedInt(const char* key, int fallback, const std::function<void(int)>& writeDefault);
    bool storedBool(const char* key, bool fallback, const std::function<void(bool)>& writeDefault);
    float storedFloat(const char* key, float fallback,
                      const std::function<void(float)>& writeDefault);
    std::string storedString(const char* key, const std::string& fallback,
                             const std::function<void(const std::string&)>& writeDefault);
    std::int64_t storedSeconds(const char* key, std::int64_t fallback,
                               const std::function<void(std::int64_t)>& writeDefault);

    void restoreEnergyTimerTick();
    void planEnergyReminder(int count);
    // Stores the countdown and the current moment, so that a catch-up, after the background
    // or in a later process, takes up from here.
    void storeEnergyClock();
    bool hasStoredEnergyClock();

    void resolveSequenceSlots(eng::ValueVector& sequence);

    const eng::ValueMap* rankEntry(const eng::ValueMap& ranks);
    eng::ValueMap missionEntry(int type) const;
    Mission* firstMissionOfType(int type);
    void reportMissionReached(const Mission& mission);
    void reportMissionAchievements(const Mission& mission);
    void resetMissionsToDefaults();

    const eng::ValueMap& cardEntry(int type) const;
    eng::Value collectionValue(const std::vector<Card>& cards) const;

    std::unique_ptr<LL::ProfileManager> profileManager_;
    bool instantlyRecordInProfile_ = true;
    bool energyRestoreIsProcessed_ = false;
    std::int64_t oneEnergyTime_ = 0;
    bool cheat_ = false;
    bool isSomeButtonTouched_ = false;
    bool isGoOnPopupVideoWatched_ = false;

    PlayersCallback playersCallback_;
    std::vector<std::shared_ptr<Player>> players_;
    std::shared_ptr<Player> me_;
    eng::RefVector<eng::Ref> listeners_;
    // The copies of `listeners_` that notifications in progress go through, one per depth of
    // nesting (a listener may change the context while it is told), kept for their room: the
    // energy clock tells the listeners every second.
    std::vector<std::unique_ptr<eng::RefVector<eng::Ref>>> notifiedListeners_;
    std::size_t notificationDepth_ = 0;

    LevelFactory levelFactory_;
    eng::ValueVector levelsSequence_;
    eng::ValueVector levelsSequenceKidsMode_;
    eng::ValueMap levels_;
    eng::ValueVector cardsCatalogue_;
    eng::ValueVector extraCardsCatalogue_;
    std::vector<Card> collectedCards_;
    std::vector<Card> collectedExtraCards_;
    eng::ValueVector missionsCatalogue_;
    std::vector<int> maxRankProgressTable_;
    std::vector<Mission> missionsProgress_;
    // What `upgradeCardSlot` answers while `upgradeCardRead_`; a write to the slot clears it.
    eng::ValueVector upgradeCard_;
    bool upgradeCardRead_ = false;

    std::string soundExtension_ = "ogg";
    std::string musicExtension_ = "ogg";
    // The last effect's file name, rebuilt in place: a sound starts without allocating.
    std::string soundFile_;
};

// Holds the profile's flushes back while it lives and, when instant recording was on, flushes
// once as it ends: one write for a group of changes made together. Batches nest.
class ProfileWriteBatch {
public:
    explicit ProfileWriteBatch(GameContext* context)
        : context_(context), instantly_(context->getInstantlyRecordInProfile()) {
        context_->setInstantlyRecordInProfile(false);
    }
    ~ProfileWriteBatch() { context_->setInstantlyRecordInProfile(instantly_); }
    ProfileWriteBatch(const ProfileWriteBatch&) = delete;
    ProfileWriteBatch& operator=(const ProfileWriteBatch&) = delete;

private:
    GameContext* context_;
    bool instantly_;
};

}  // namespace Bolo
