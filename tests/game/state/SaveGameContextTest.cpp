// The cloud save record against the game context of the shipped catalogues.
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "engine/files/FileUtils.h"
#include "services/Save.h"
#include "state/ProfileKeys.h"

namespace game_test {
namespace {

using Bolo::Card;
using Bolo::Mission;
using LL::Save;

Card card(int type, int level) {
    Card made = Card::createWithType(type);
    made.setCardLevel(level);
    return made;
}

// Runs against the shipped catalogues instead of small written ones, so the counts and limits
// expected below depend on the data files and change with them.
class SaveGameContextTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        eng::FileUtils::getInstance().setResourceRoot(BOLO_DATA_DIR);
        load();
    }

    // Kept apart from SetUp because a test that calls restart() must load the catalogues again
    // before it can compare the restored progress.
    void load() {
        context().initCards();
        context().initMissions();
    }

    // A player well into the game.
    void playSomeGames() {
        Bolo::GameContext& game = context();
        game.setBestScore(1234);
        game.setTutorialState(14);
        game.setRank(3);
        game.setCurrentRankProgress(17);
        game.startUpgradeCard(card(2, 3), kStartSeconds + 600);
        game.addCard(card(1, 2));
        // The same card is added twice on purpose: the collection keeps duplicates as separate
        // entries, and the record has to carry both.
        game.addCard(card(3, 1));
        game.addCard(card(3, 1));
        game.setExtraCard(card(100, 2));
        game.setExtraCard(card(102, 1));
        game.setMissionStep(4, 2);
        game.addProgressToMission(1, 7, true);
        game.setMissionState(6, Mission::kFinished);
    }

    // Another player's progress, so that applying has everything to change.
    void playOtherGames() {
        Bolo::GameContext& game = context();
        game.setBestScore(5);
        game.setTutorialState(1);
        game.setRank(1);
        game.setCurrentRankProgress(2);
        // Type 0 stands for an empty upgrade slot, the same value the slot reads after a record
        // without an upgrade card is applied.
        game.startUpgradeCard(card(0, 0), 0);
        game.clearCollectedCards();
        game.addCard(card(9, 1));
        game.clearCollectedExtraCards();
        game.resetMissions();
    }

    // A default-constructed Save captures the current game context. Its bytes serve as a
    // fingerprint, so comparing two strings compares all the recorded progress at once.
    std::string captured() {
        const std::vector<signed char> bytes = Save().data();
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SaveGameContextTest, CaptureBytesParseAndApplyGiveTheSameProgressBack) {
    playSomeGames();
    const Save source;
    ASSERT_TRUE(source.ok());
    EXPECT_TRUE(source.hasUpgradeCard());
    EXPECT_EQ(source.getUpgradeCardTime(), kStartSeconds + 600);
    EXPECT_EQ(source.getCollectedCards(), (Save::CardList{{1, 2}, {3, 1}, {3, 1}}));
    EXPECT_EQ(source.getCollectedExtraCards(), (Save::CardList{{100, 2}, {102, 1}}));
    // The record lists all 18 missions of the catalogue, not just the three that were touched.
    EXPECT_EQ(source.getMissions().size(), 18u);
    const std::string before = captured();

    const Save parsed(source.data());
    ASSERT_TRUE(parsed.ok());
    playOtherGames();
    // Guards the comparison after apply(): if the other progress produced the same bytes, that
    // check would pass without anything having been applied.
    ASSERT_NE(captured(), before);
    parsed.apply();
    EXPECT_EQ(captured(), before);

    // The first comparison could be met by values in memory alone. Restarting and loading again
    // shows that they also reached the stored profile.
    restart();
    load();
    EXPECT_EQ(captured(), before) << "applying stored every field";
}

TEST_F(SaveGameContextTest, ApplyingARecordWithoutAnUpgradeCardEmptiesTheSlot) {
    playSomeGames();
    // Apart from the rank, the record is left empty. Applying it replaces what was played instead
    // of merging with it, so cards and mission progress disappear.
    Save none = Save::empty();
    none.setRank(1);
    none.apply();
    EXPECT_EQ(context().getUpgradeCard()[0].asInt(), 0);
    EXPECT_TRUE(context().getCollectedCardsVector().empty());
    EXPECT_TRUE(context().getMissionsProgressVector().empty());
    restart();
    load();
    EXPECT_TRUE(context().getCollectedCardsVector().empty()) << "the empty collection is stored";
    EXPECT_TRUE(context().getCollectedExtraCardsVector().empty());
}

TEST_F(SaveGameContextTest, AnUnreadableUpgradeTimeMakesTheCaptureInvalid) {
    playSomeGames();
    // The slot is stored as type, level and time. Text in place of the time makes the whole
    // capture invalid: it yields no bytes, and applying it leaves the score at 1234.
    context().setValue(
        eng::Value(eng::ValueVector{eng::Value(2), eng::Value(3), eng::Value("soon")}),
        Bolo::ProfileKeys::kUpgradeCard);
    const Save save;
    EXPECT_FALSE(save.ok());
    EXPECT_TRUE(save.data().empty());
    save.apply();
    EXPECT_EQ(context().getBestScore(), 1234) << "an invalid record applies nothing";
}

TEST_F(SaveGameContextTest, TheBoundsAreThoseOfTheShippedCatalogues) {
    const LL::SaveLimits limits = Save::limitsOfGameContext();
    EXPECT_EQ(limits.levelCardTypes, 15);
    EXPECT_EQ(limits.extraCardTypes, 4);
    EXPECT_EQ(limits.maxRank, 15);
    ASSERT_EQ(limits.maxRankProgress.size(), 15u);
    // The lists are indexed from zero, so entry 0 is the bar of rank 1 and, further down, the
    // first mission of the catalogue.
    EXPECT_EQ(limits.maxRankProgress[0], 100);
    ASSERT_EQ(limits.missions.size(), 18u);
    EXPECT_EQ(limits.missions[0].type, 1);
    EXPECT_EQ(limits.missions[0].steps, 5);
    EXPECT_EQ(limits.missions[0].maxProgress, 1000);
}

// Merges out-of-range cloud values into a valid local record. Some are ignored in favour of the
// local value, others are cut down to the catalogue's limit and then compared.
TEST_F(SaveGameContextTest, MergingCloudBytesNeverLowersWhatTheyCannotBeat) {
    playSomeGames();
    Save local;
    const std::string forged =
        R"({"version":1,"score":-1,"tutorial_state":900,"rank":3,"rank_progress":999999,)"
        R"("upgrade_card_type":0,"upgrade_card_level":0,"upgrade_card_time":0,)"
        R"("collected_cards":[{"type":500,"level":30},{"type":1,"level":1}],)"
        R"("collected_extra_cards":[{"type":100,"level":99}],)"
        R"("missions":[{"type":1,"state":0,"step":0,"progress":2147483647}]})";
    local.merge(std::vector<signed char>(forged.begin(), forged.end()));
    // The score of -1 loses to 1234, and the tutorial state of 900 is dropped instead of being cut
    // to a limit, so 14 stays.
    EXPECT_EQ(local.getScore(), 1234);
    EXPECT_EQ(local.getTutorialState(), 14);
    // Index 2 is rank 3. Both sides have that rank, so the progress decides: 999999 is cut to the
    // rank's limit, which still beats the local 17.
    const int rankThreeMost = Save::limitsOfGameContext().maxRankProgress[2];
    EXPECT_EQ(local.getCurrentRankProgress(), rankThreeMost);
    // The local cards stay as they were, while the extra card's level of 99 is cut to 5 and beats
    // the local level 2.
    EXPECT_EQ(local.getCollectedCards(), (Save::CardList{{1, 2}, {3, 1}, {3, 1}}));
    EXPECT_EQ(local.getCollectedExtraCards(), (Save::CardList{{100, 5}}));
    EXPECT_EQ(local.getMissions()[0].progress, 1000);
}

}  // namespace
}  // namespace game_test
