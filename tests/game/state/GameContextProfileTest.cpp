/*
 * Checks how player settings get from the context to the profile file and back. Getters answer a
 * default for an absent key and, for most keys, store it; setters write through, and by default
 * the change reaches the disk at once. Tests compare what the context answers with what
 * storedOnDisk() finds, because a later launch sees just the file. The last tests turn instant
 * recording off or open a write batch to check when changes are held back and what releases them.
 */
#include <functional>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "foundation/Date.h"
#include "foundation/ProfileManager.h"

namespace game_test {
namespace {

using Bolo::GameContext;
using testing::_;

// The pointer is used without a check, so the getters under test must hand out a date even when
// nothing is stored. Seconds as text let dates share one table with numbers and strings.
std::string dateText(LL::Date* date) {
    return std::to_string(date->timeIntervalSince1970());
}

// Turning each answer into text lets one table hold keys of different types. The getter must be
// called before the disk is looked at, because for most keys it is the read that stores the
// default.
struct DefaultCase {
    const char* key;
    std::function<std::string(GameContext&)> read;
    std::string expected;
    // False for the keys whose default is answered without being stored.
    bool written;
};

class GameContextProfileTest : public GameStateTest {};

TEST_F(GameContextProfileTest, FreshProfileAnswersDefaultsAndWritesThem) {
    const std::string now = std::to_string(kStartSeconds);
    // Flags read as "0" or "1" because std::to_string() turns a bool into an int. Times go through
    // eng::Value instead, which gives "2" where std::to_string() would give "2.000000".
    // ProgressTime starts at the same 2 as TimePool, and EnergyDatePoint starts at the test's
    // current time.
    const std::vector<DefaultCase> cases = {
        {"EnergyCount", [](GameContext& c) { return std::to_string(c.getEnergyCount()); }, "50",
         true},
        {"EnergyTimer", [](GameContext& c) { return std::to_string(c.getEnergyTimer()); }, "0",
         true},
        {"EnergyDatePoint", [](GameContext& c) { return dateText(c.getEnergyDatePoint()); }, now,
         true},
        {"GemsCount", [](GameContext& c) { return std::to_string(c.getGemsCount()); }, "50", true},
        {"CoinsCount", [](GameContext& c) { return std::to_string(c.getCoinsCount()); }, "999",
         true},
        {"Rank", [](GameContext& c) { return std::to_string(c.getRank()); }, "1", true},
        {"CurrentRankProgress",
         [](GameContext& c) { return std::to_string(c.getCurrentRankProgress()); }, "0", true},
        {"MaxRankAchieved", [](GameContext& c) { return std::to_string(c.getMaxRankAchieved()); },
         "0", true},
        {"TutorialState", [](GameContext& c) { return std::to_string(c.getTutorialState()); }, "0",
         true},
        {"SelectedLanguage", [](GameContext& c) { return c.getSelectedLanguage(); }, "", true},
        {"GameSessionIsRunning",
         [](GameContext& c) { return std::to_string(c.getGameSessionIsRunning()); }, "0", true},
        {"GoOnPopupCount", [](GameContext& c) { return std::to_string(c.getGoOnPopupCount()); },
         "0", true},
        {"BossCompleteIndex",
         [](GameContext& c) { return std::to_string(c.getBossCompleteIndex()); }, "0", true},
        {"TimePool", [](GameContext& c) { return eng::Value(c.getTimePool()).asString(); }, "2",
         true},
        {"ProgressTime", [](GameContext& c) { return eng::Value(c.getProgressTime()).asString(); },
         "2", true},
        {"CurrentLevelNumber",
         [](GameContext& c) { return std::to_string(c.getCurrentLevelNumber()); }, "0", true},
        {"CurrentLevelNumberKidsMode",
         [](GameContext& c) { return std::to_string(c.getCurrentLevelNumberKidsMode()); }, "0",
         true},
        {"KidsMode", [](GameContext& c) { return std::to_string(c.getKidsMode()); }, "0", true},
        {"IsDailyRewardDone",
         [](GameContext& c) { return std::to_string(c.getIsDailyRewardDone()); }, "1", true},
        {"DailyRewardAvailableDate",
         [](GameContext& c) { return dateText(c.getDailyRewardAvailableDate()); }, "0", true},
        {"BestScore", [](GameContext& c) { return std::to_string(c.getBestScore()); }, "0", true},
        {"countToRate", [](GameContext& c) { return std::to_string(c.getCountToRate()); }, "10",
         true},
        {"MainMenuCount", [](GameContext& c) { return std::to_string(c.getMainMenuCount()); }, "0",
         true},
        {"RateButtonPressed",
         [](GameContext& c) { return std::to_string(c.getRateButtonPressed()); }, "0", true},
        {"SoundEnabled", [](GameContext& c) { return std::to_string(c.getSoundEnabled()); }, "1",
         true},
        {"musicEnabled", [](GameContext& c) { return std::to_string(c.getMusicEnabled()); }, "1",
         true},
        {"FirstGameLaunch", [](GameContext& c) { return std::to_string(c.getFirstGameLaunch()); },
         "1", false},
        {"UpgradeCard",
         [](GameContext& c) { return eng::Value(c.getUpgradeCard()).getDescription(); },
         eng::Value(eng::ValueVector{eng::Value(0)}).getDescription(), false},
    };
    for (const DefaultCase& row : cases) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.read(context()), row.expected);
        // What a later launch reads: the file on disk, not the store in memory.
        const eng::Value stored = storedOnDisk(row.key);
        if (row.written) {
            EXPECT_FALSE(stored.isNull());
            // The first read answered the default, while this one finds a stored value. It fails
            // if the default were written in a form the getter cannot read back.
            EXPECT_EQ(row.read(context()), row.expected) << "read again";
        } else {
            EXPECT_TRUE(stored.isNull()) << stored.getDescription();
        }
    }
}

TEST_F(GameContextProfileTest, StoredFormsAreTheOnesOtherLaunchesRead) {
    // These forms are a contract with profiles that already exist: the timer and the dates are
    // kept as text and the time pool as a number. A busy upgrade slot is a list of card type, card
    // level and end time, with the time again as text. Changing one of them would make older saves
    // unreadable.
    context().setEnergyTimer(42);
    context().setEnergyDatePoint(LL::Date::createWithTimeIntervalSince1970(1'234'567'890));
    context().setTimePool(3.5f);
    context().startUpgradeCard(Bolo::Card::createWithType(4), 1'700'000'600);

    EXPECT_EQ(storedOnDisk("EnergyTimer"), eng::Value("42"));
    EXPECT_EQ(storedOnDisk("EnergyDatePoint"), eng::Value("1234567890"));
    EXPECT_DOUBLE_EQ(storedOnDisk("TimePool").asDouble(), 3.5);
    EXPECT_EQ(storedOnDisk("UpgradeCard"),
              list({eng::Value(4), eng::Value(1), eng::Value("1700000600")}));
}

// The slot is read from the profile once and kept: every way of writing it is seen by the
// next read.
TEST_F(GameContextProfileTest, TheKeptUpgradeSlotFollowsEveryWrite) {
    // The slot is fetched anew on every call, so each comparison sees the state after the latest
    // write and not a copy taken at the start.
    const auto slot = [this] { return eng::Value(context().upgradeCardSlot()).getDescription(); };
    EXPECT_EQ(slot(), list({eng::Value(0)}).getDescription());
    context().startUpgradeCard(Bolo::Card::createWithType(4), 1'700'000'600);
    EXPECT_EQ(slot(),
              list({eng::Value(4), eng::Value(1), eng::Value("1700000600")}).getDescription());
    // This write goes through the general setter and not through startUpgradeCard(). The kept copy
    // has to notice it as well, or the slot would go on showing card 4 while the profile holds
    // card 2.
    context().setValue(list({eng::Value(2), eng::Value(3), eng::Value("?")}), "UpgradeCard");
    EXPECT_EQ(slot(), list({eng::Value(2), eng::Value(3), eng::Value("?")}).getDescription());
    EXPECT_EQ(eng::Value(context().getUpgradeCard()).getDescription(), slot());
    // Starting a card of type 0 is how the slot is emptied: a 0 at the front of the list means
    // that no card is being upgraded.
    context().startUpgradeCard(Bolo::Card::createWithType(0), 0);
    EXPECT_EQ(context().upgradeCardSlot().at(0).asInt(), 0);
}

TEST_F(GameContextProfileTest, DateTextThatIsEmptyCountsAsAbsent) {
    // The values are put straight into the profile, ahead of any read through the context, to
    // stand for a damaged save. An empty date is replaced by the current time, which is also
    // written back, and a timer that is not a number reads as 0.
    context().getProfileManager()->setValue(std::string(), "EnergyDatePoint");
    context().getProfileManager()->setValue(std::string("not a number"), "EnergyTimer");

    EXPECT_EQ(context().getEnergyDatePoint()->timeIntervalSince1970(), kStartSeconds);
    EXPECT_EQ(storedOnDisk("EnergyDatePoint"), eng::Value(std::to_string(kStartSeconds)));
    EXPECT_EQ(context().getEnergyTimer(), 0);
}

TEST_F(GameContextProfileTest, RankIsStoredAtMostFifteen) {
    // The upper limit is 15, so 20 is cut down while 7 passes unchanged.
    context().setRank(20);
    EXPECT_EQ(context().getRank(), 15);
    context().setRank(7);
    EXPECT_EQ(context().getRank(), 7);
}

TEST_F(GameContextProfileTest, EveryValueSurvivesARestart) {
    struct Case {
        const char* name;
        std::function<void(GameContext&)> write;
        std::function<std::string(GameContext&)> read;
        std::string expected;
    };
    // The values differ from the defaults, for example 17 energy against 50, so a lost write
    // cannot pass as a default. Coins are changed by subtraction, 999 - 9 = 990, which also relies
    // on the default being there first. The times 2.5 and 7.25 have exact binary forms and so come
    // back as the same text.
    const std::vector<Case> cases = {
        {"energy", [](GameContext& c) { c.setEnergyCount(17, false); },
         [](GameContext& c) { return std::to_string(c.getEnergyCount()); }, "17"},
        {"energy timer", [](GameContext& c) { c.setEnergyTimer(33); },
         [](GameContext& c) { return std::to_string(c.getEnergyTimer()); }, "33"},
        {"energy date",
         [](GameContext& c) {
             c.setEnergyDatePoint(LL::Date::createWithTimeIntervalSince1970(1'600'000'000));
         },
         [](GameContext& c) { return dateText(c.getEnergyDatePoint()); }, "1600000000"},
        {"gems", [](GameContext& c) { c.setGemsCount(321, false); },
         [](GameContext& c) { return std::to_string(c.getGemsCount()); }, "321"},
        {"coins", [](GameContext& c) { c.subCoins(9); },
         [](GameContext& c) { return std::to_string(c.getCoinsCount()); }, "990"},
        {"rank", [](GameContext& c) { c.setRank(9); },
         [](GameContext& c) { return std::to_string(c.getRank()); }, "9"},
        {"rank progress", [](GameContext& c) { c.setCurrentRankProgress(140); },
         [](GameContext& c) { return std::to_string(c.getCurrentRankProgress()); }, "140"},
        {"max rank", [](GameContext& c) { c.setMaxRankAchieved(true); },
         [](GameContext& c) { return std::to_string(c.getMaxRankAchieved()); }, "1"},
        {"tutorial", [](GameContext& c) { c.setTutorialState(14); },
         [](GameContext& c) { return std::to_string(c.getTutorialState()); }, "14"},
        {"language", [](GameContext& c) { c.setSelectedLanguage("pt-br"); },
         [](GameContext& c) { return c.getSelectedLanguage(); }, "pt-br"},
        {"session", [](GameContext& c) { c.setGameSessionIsRunning(true); },
         [](GameContext& c) { return std::to_string(c.getGameSessionIsRunning()); }, "1"},
        {"offers", [](GameContext& c) { c.setGoOnPopupCount(3); },
         [](GameContext& c) { return std::to_string(c.getGoOnPopupCount()); }, "3"},
        {"bosses", [](GameContext& c) { c.setBossCompleteIndex(4); },
         [](GameContext& c) { return std::to_string(c.getBossCompleteIndex()); }, "4"},
        {"time pool", [](GameContext& c) { c.setTimePool(2.5f); },
         [](GameContext& c) { return eng::Value(c.getTimePool()).asString(); }, "2.5"},
        {"progress time", [](GameContext& c) { c.setProgressTime(7.25f); },
         [](GameContext& c) { return eng::Value(c.getProgressTime()).asString(); }, "7.25"},
        {"level", [](GameContext& c) { c.setCurrentLevelNumber(23); },
         [](GameContext& c) { return std::to_string(c.getCurrentLevelNumber()); }, "23"},
        {"kids level", [](GameContext& c) { c.setCurrentLevelNumberKidsMode(6); },
         [](GameContext& c) { return std::to_string(c.getCurrentLevelNumberKidsMode()); }, "6"},
        {"kids mode", [](GameContext& c) { c.setKidsMode(true); },
         [](GameContext& c) { return std::to_string(c.getKidsMode()); }, "1"},
        {"daily done", [](GameContext& c) { c.setIsDailyRewardDone(false); },
         [](GameContext& c) { return std::to_string(c.getIsDailyRewardDone()); }, "0"},
        {"daily date",
         [](GameContext& c) {
             c.setDailyRewardAvailableDate(
                 LL::Date::createWithTimeIntervalSince1970(1'700'086'400));
         },
         [](GameContext& c) { return dateText(c.getDailyRewardAvailableDate()); }, "1700086400"},
        {"best score", [](GameContext& c) { c.setBestScore(4321); },
         [](GameContext& c) { return std::to_string(c.getBestScore()); }, "4321"},
        {"rate countdown", [](GameContext& c) { c.setCountToRate(4); },
         [](GameContext& c) { return std::to_string(c.getCountToRate()); }, "4"},
        {"main menu", [](GameContext& c) { c.setMainMenuCount(12); },
         [](GameContext& c) { return std::to_string(c.getMainMenuCount()); }, "12"},
        {"rated", [](GameContext& c) { c.setRateButtonPressed(true); },
         [](GameContext& c) { return std::to_string(c.getRateButtonPressed()); }, "1"},
        {"first launch", [](GameContext& c) { c.setFirstGameLaunch(false); },
         [](GameContext& c) { return std::to_string(c.getFirstGameLaunch()); }, "0"},
        {"sound", [](GameContext& c) { c.setSoundEnabled(false); },
         [](GameContext& c) { return std::to_string(c.getSoundEnabled()); }, "0"},
        {"music", [](GameContext& c) { c.setMusicEnabled(false); },
         [](GameContext& c) { return std::to_string(c.getMusicEnabled()); }, "0"},
        {"upgrade",
         [](GameContext& c) {
             Bolo::Card card = Bolo::Card::createWithType(3);
             card.setCardLevel(4);
             c.startUpgradeCard(card, 1'700'003'600);
         },
         [](GameContext& c) { return eng::Value(c.getUpgradeCard()).getDescription(); },
         list({eng::Value(3), eng::Value(4), eng::Value("1700003600")}).getDescription()},
    };
    // Writing everything before the restart also shows that no setter disturbs another key.
    // Checking row by row would miss such a clash.
    for (const Case& row : cases) {
        row.write(context());
    }
    // From here on the answers have to come from the file, as they would in a new launch.
    restart();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(context()), row.expected);
    }
}

TEST_F(GameContextProfileTest, EveryPersistentWriteAsksForASynchronisation) {
    // Three setters must lead to exactly three requests. Starting an upgrade stores a list of
    // values but counts as one write.
    EXPECT_CALL(*gameCenter_, synchronize()).Times(3);
    context().setGemsCount(10, false);
    context().setRank(2);
    context().startUpgradeCard(Bolo::Card::createWithType(0), 0);
}

TEST_F(GameContextProfileTest, SoundSettingsAreFlushedWithoutSynchronisation) {
    // With instant recording off, an ordinary write would stay in memory. The two sound settings
    // must reach the disk all the same, and without asking the game center to synchronise.
    context().setInstantlyRecordInProfile(false);
    EXPECT_CALL(*gameCenter_, synchronize()).Times(0);
    context().setSoundEnabled(false);
    context().setMusicEnabled(false);
    EXPECT_EQ(storedOnDisk("SoundEnabled"), eng::Value(false));
    EXPECT_EQ(storedOnDisk("musicEnabled"), eng::Value(false));
}

TEST_F(GameContextProfileTest, WritesWaitForTheFlushWhileInstantRecordingIsOff) {
    context().setInstantlyRecordInProfile(false);
    context().setBestScore(77);
    EXPECT_TRUE(storedOnDisk("BestScore").isNull());

    // Turning instant recording on again writes out what has been waiting: 77 reaches the disk
    // without another setter being called.
    context().setInstantlyRecordInProfile(true);
    EXPECT_EQ(storedOnDisk("BestScore"), eng::Value(77));
}

TEST_F(GameContextProfileTest, ABatchWritesItsChangesOnceAsItEnds) {
    {
        // The batch lasts until the end of its block and needs a name for that, since an unnamed
        // object would be destroyed at the end of its own line and hold nothing back.
        const Bolo::ProfileWriteBatch batch(&context());
        context().setBestScore(78);
        context().setRank(3);
        {
            const Bolo::ProfileWriteBatch inner(&context());
            context().setTutorialState(2);
        }
        // The inner batch has already ended here and nothing is on disk, so the writes are
        // released by the end of the outermost batch. Code that opens a batch can therefore call
        // other code that does the same.
        EXPECT_TRUE(storedOnDisk("BestScore").isNull()) << "an inner batch holds the flush too";
        EXPECT_TRUE(storedOnDisk("TutorialState").isNull());
    }
    EXPECT_EQ(storedOnDisk("BestScore"), eng::Value(78));
    EXPECT_EQ(storedOnDisk("Rank"), eng::Value(3));
    EXPECT_EQ(storedOnDisk("TutorialState"), eng::Value(2));
    // A batch puts the setting back as it found it. It is on here, and still off after the second
    // batch below.
    EXPECT_TRUE(context().getInstantlyRecordInProfile());

    // Without instant recording a batch leaves the writes to a later flush.
    context().setInstantlyRecordInProfile(false);
    {
        const Bolo::ProfileWriteBatch batch(&context());
        context().setBestScore(79);
    }
    // The new score 79 is held in memory only, so the disk still shows the 78 written by the first
    // batch. The end of a batch must not force a flush that the caller has switched off.
    EXPECT_EQ(storedOnDisk("BestScore"), eng::Value(78));
    EXPECT_FALSE(context().getInstantlyRecordInProfile());
}

}  // namespace
}  // namespace game_test
