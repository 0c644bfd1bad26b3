/*
 * Checks that the shipped catalogues fit together: languages, levels, cards, ranks and missions.
 * The fixture points the file system at the real data, selects English and registers the known
 * levels, after which the tests walk the catalogues through the game context. Many expected values
 * are literal counts and names, so a change to the data has to be matched here.
 */
#include <set>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "engine/files/FileUtils.h"
#include "foundation/LanguageManager.h"

namespace game_test {
namespace {

using Bolo::GameContext;

// Serves both as the levels registered with the factory and as the expected set for cards and kids
// mode. A new level therefore has to be added here as well as to the data.
const std::vector<std::string> kAllLevels = {
    "PaintTheFrog", "BossSumo",   "DoubleVindlet", "SlideTheFrog", "CandyShop",
    "BossNinja",    "BossHockey", "Port",          "BossBamboo",   "JumpsLily",
    "UnderWater",   "SpaceJelly", "BossMechanic",  "ToysShop",     "SurfTheFrog"};

// The game as it ships: the catalogues of data/ and every level in the factory.
class ShippedDataTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        // Must come before the languages are read, because the lookup of Languages.plist depends
        // on this root.
        eng::FileUtils::getInstance().setResourceRoot(BOLO_DATA_DIR);
        eng::Value languages;
        LL::LanguageManager::languagesStorage("Languages.plist", languages);
        ASSERT_TRUE(LL::LanguageManager::shared()->selectLanguage("en", languages));
        addLevels(kAllLevels);
    }

    // Fails for a key the English table lacks.
    void expectText(const std::string& key) {
        // A key without an entry comes back wrapped as <*key*>, so receiving exactly that form
        // means the text is missing.
        const std::string text = LL::LanguageManager::shared()->localizedString(key);
        EXPECT_NE(text, "<*" + key + "*>") << "no English text for \"" << key << "\"";
    }
};

// Start-up reads one language's table: it is the one the whole list holds, for each language.
TEST_F(ShippedDataTest, OneLanguageReadsAsTheWholeListHoldsIt) {
    eng::Value all;
    LL::LanguageManager::languagesStorage("Languages.plist", all);
    ASSERT_EQ(all.getType(), eng::Value::Type::Map);
    ASSERT_EQ(all.asValueMap().size(), 11u);
    for (const auto& [code, table] : all.asValueMap()) {
        eng::Value one;
        LL::LanguageManager::languageStorage("Languages.plist", code, one);
        // The single-language result keeps the language code as its outer key. It has the same
        // shape as the full list, just with one entry.
        EXPECT_EQ(one, eng::Value(eng::ValueMap{{code, table}})) << code;
    }
    eng::Value none;
    // An unknown code gives an empty map, not a null value.
    LL::LanguageManager::languageStorage("Languages.plist", "xx", none);
    EXPECT_EQ(none, eng::Value(eng::ValueMap()));
}

TEST_F(ShippedDataTest, ARunHasItsBossesInPlaceAndNoLevelTwiceInARow) {
    context().setTutorialState(0);
    // Slots count from zero, so the bosses are the 10th, 20th, 30th, 40th and 50th levels of a
    // run.
    const std::vector<std::pair<std::size_t, std::string>> bosses = {{9, "BossSumo"},
                                                                     {19, "BossNinja"},
                                                                     {29, "BossHockey"},
                                                                     {39, "BossMechanic"},
                                                                     {49, "BossBamboo"}};
    // Fixed seeds make the forty runs repeatable, and the message on a repeated level names the
    // seed to try again.
    for (long seed = 1; seed <= 40; ++seed) {
        // A round creates a screen for each of its 130 slots. Draining here lets go of
        // autoreleased objects from the previous round, so they do not pile up over forty rounds.
        eng::AutoreleasePool::shared().drain();
        srand48(seed);
        context().randomizeLevels();
        const eng::ValueVector& run = context().levelsSequence();
        ASSERT_EQ(run.size(), 60u + 7u * 10u);
        std::vector<std::string> names;
        for (const eng::Value& item : run) {
            names.push_back(GameContext::sequenceItemLevelName(item.asValueMap()));
            EXPECT_NE(context().createLevelScreenAtName(names.back()), nullptr) << names.back();
        }
        for (const auto& [slot, boss] : bosses) {
            EXPECT_EQ(names[slot], boss);
            EXPECT_TRUE(GameContext::sequenceItemIsBoss(run[slot].asValueMap()));
        }
        EXPECT_EQ(names[10], "PaintTheFrog") << "the tutorial's level after the first boss";
        // Stops one short of the end because each slot is compared with the one after it. The
        // repeat check also covers the places where a boss meets its neighbours.
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            EXPECT_NE(names[i], names[i + 1]) << "seed " << seed << ", slot " << i;
            // These literals repeat the slots of the boss table above and must change together
            // with it.
            if (i != 9 && i != 19 && i != 29 && i != 39 && i != 49) {
                EXPECT_FALSE(GameContext::sequenceItemIsBoss(run[i].asValueMap())) << i;
            }
        }
    }
}

TEST_F(ShippedDataTest, EveryCatalogueTextHasItsEnglishText) {
    for (const auto& [name, level] : context().levels()) {
        expectText(context().nameAtLevel(level.asValueMap()));
        expectText(context().descriptionAtLevel(level.asValueMap()));
    }
    context().initCards();
    // Level cards are numbered from 1 up to the size of the catalogue, while the extra cards have
    // their own range from 100 to 103. That is why two loops are needed.
    for (int type = 1; type <= static_cast<int>(context().getCardsRef().size()); ++type) {
        expectText(context().cardNameAtType(type));
    }
    for (int type = 100; type <= 103; ++type) {
        expectText(context().cardNameAtType(type));
    }
    for (int rank = 1; rank <= 15; ++rank) {
        context().setRank(rank);
        // The rank name arrives already translated, so its key cannot be passed to expectText.
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the missing-text prefix.
        EXPECT_NE(context().getCurrentRankName().rfind("<*", 0), 0u) << rank;
    }
    context().initMissions();
    for (const Bolo::Mission& mission : context().getMissionsProgressVector()) {
        const std::string type = std::to_string(mission.getMissionType());
        expectText("mission_name_" + type);
        // Mission type 3 takes its description from a separate key; the others are built from the
        // type number.
        expectText(type == "3" ? "mission_google_description_3" : "mission_description_" + type);
    }
    expectText("all energy restored");
}

TEST_F(ShippedDataTest, AFreshPlayerStartsEveryMissionAndHoldsNoCards) {
    context().initCards();
    context().initMissions();
    EXPECT_EQ(context().getMissionsProgressVector().size(), 18u);
    EXPECT_EQ(context().missionsToClaimCount(), 0);
    EXPECT_EQ(context().getCardsRef().size(), 15u);
    EXPECT_EQ(context().getEnergyCap(), 25);
    EXPECT_EQ(context().getMaxCurrentRankProgress(), 100);
    // Every level has a card, and a fresh player can draw any of them.
    std::set<std::string> levelsWithCards;
    // Fifteen card types must yield the fifteen level names, so no two types can share a level.
    for (int type = 1; type <= 15; ++type) {
        levelsWithCards.insert(context().cardLevelNameAtType(type));
    }
    EXPECT_EQ(levelsWithCards, std::set<std::string>(kAllLevels.begin(), kAllLevels.end()));
}

TEST_F(ShippedDataTest, KidsModeOffersEveryLevelOnce) {
    context().setKidsMode(true);
    std::set<std::string> names;
    const eng::ValueVector& pages = context().levelsSequenceKidsMode();
    for (const eng::Value& page : pages) {
        names.insert(GameContext::sequenceItemLevelName(page.asValueMap()));
    }
    // The set alone would hide a repeated page. Fifteen pages holding fifteen different names
    // leave no room for a duplicate.
    EXPECT_EQ(pages.size(), 15u);
    EXPECT_EQ(names, std::set<std::string>(kAllLevels.begin(), kAllLevels.end()));
}

}  // namespace
}  // namespace game_test
