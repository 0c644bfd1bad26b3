/*
 * Tests the data checker on the shipped catalogues and on copies broken on purpose. One test
 * expects an empty report for the shipped data; a parameterised suite loads the catalogues anew
 * for each case, applies one break in memory and looks for the expected text in the report; the
 * last test damages files on disk to reach the loader's messages. The cases address entries by
 * index and lean on the shipped values around them, so a change to the shipped data can call for a
 * change here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/datacheck/Catalogues.h"

namespace {

using datacheck::Catalogues;
using datacheck::DataReport;

// Loads a new set on every call, so a case can edit its catalogues without affecting the next one.
// A loading problem fails the calling test but does not stop it: ASSERT macros cannot be used in a
// function that returns a value.
Catalogues shipped() {
    DataReport report;
    Catalogues catalogues = datacheck::loadCatalogues(BOLO_DATA_DIR, report);
    EXPECT_TRUE(report.empty());
    return catalogues;
}

// Returns a reference into the list itself, so edits through it change the catalogue. The entry
// must exist and be a dictionary.
eng::ValueMap& item(eng::Value& list, std::size_t index) {
    return list.editValueVector()[index].editValueMap();
}

eng::Value ints(std::initializer_list<int> numbers) {
    eng::ValueVector values;
    for (int number : numbers) {
        values.emplace_back(number);
    }
    return eng::Value(values);
}

// Puts each problem on a line of its own, so an expected text has to lie within a single problem
// to be found.
std::string joined(const DataReport& report) {
    std::string text;
    for (const std::string& line : report.problems()) {
        text += line + "\n";
    }
    return text;
}

TEST(DataCheckTest, TheShippedCataloguesKeepEveryRule) {
    DataReport report;
    datacheck::checkCatalogues(shipped(), report);
    EXPECT_TRUE(report.empty()) << joined(report);
}

struct BreakCase {
    const char* name;
    std::function<void(Catalogues&)> breakIt;
    std::string expected;
};

class DataCheckBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(DataCheckBreaks, AreReportedWithTheirFileAndEntry) {
    Catalogues catalogues = shipped();
    GetParam().breakIt(catalogues);
    DataReport report;
    datacheck::checkCatalogues(catalogues, report);
    // A break that goes unnoticed stops here; the search below only asks whether the expected text
    // is among the problems, so a break may cause others as well.
    ASSERT_FALSE(report.empty());
    EXPECT_NE(joined(report).find(GetParam().expected), std::string::npos) << joined(report);
}

// Indexes count from 0, in the edits as in the messages. The expected text can be any part of a
// problem line.
const BreakCase kBreaks[] = {
    {"MissingLevel", [](Catalogues& c) { c.levels.editValueMap().erase("Port"); },
     "Levels.plist: has no level \"Port\""},
    {"UnknownLevel",
     [](Catalogues& c) { c.levels.editValueMap()["Pinball"] = c.levels.asValueMap().at("Port"); },
     "Levels.plist, Pinball: is not a level of the game"},
    {"BossWithoutFlag",
     [](Catalogues& c) {
         c.levels.editValueMap()["BossSumo"].editValueMap()["IsBoss"] = eng::Value(false);
     },
     "Levels.plist, BossSumo: is a boss but \"IsBoss\" is not true"},
    {"LevelWithoutDescription",
     [](Catalogues& c) { c.levels.editValueMap()["Port"].editValueMap().erase("Description"); },
     "Levels.plist, Port: has no \"Description\""},
    {"BossesOutOfOrder",
     [](Catalogues& c) { item(c.sequence, 9)["Name"] = eng::Value("BossNinja"); },
     "found BossNinja at 9, BossNinja at 19"},
    {"DrawnSlotWithAGridNotEveryLevelPlays",
     [](Catalogues& c) {
         // Grid 1 stands beside the 4 to show that the message picks out the number at fault.
         item(c.sequence, 0)["Grids"] = ints({1, 4});
     },
     "LevelsSequence.plist, item 0: grid integer 4 is not one that every drawn level can play"},
    {"SlotWithoutGrids", [](Catalogues& c) { item(c.sequence, 2).erase("Grids"); },
     "LevelsSequence.plist, item 2: has no grids to play"},
    {"MechanicWithOtherActions",
     [](Catalogues& c) { item(c.sequence, 39)["ActionsCount"] = eng::Value(5); },
     "item 39: BossMechanic needs \"ActionsCount\" 6"},
    {"BossSlotWithoutFlag", [](Catalogues& c) { item(c.sequence, 29).erase("IsBoss"); },
     "item 29: BossHockey needs \"IsBoss\" true"},
    {"BossWithoutActions", [](Catalogues& c) { item(c.sequence, 49).erase("ActionsCount"); },
     "item 49: BossBamboo needs a positive \"ActionsCount\""},
    {"SlotOfAnUnknownLevel", [](Catalogues& c) { item(c.sequence, 3)["Name"] = eng::Value("X"); },
     "item 3: \"X\" is not a level of the game"},
    {"DrawnSlotInKidsMode",
     [](Catalogues& c) { item(c.kidsSequence, 0)["Name"] = eng::Value("RANDOM"); },
     "LevelsSequenceKidsMode.plist, item 0: kids mode plays its items as they are"},
    {"ToyShopGridTooHard",
     [](Catalogues& c) {
         // Changes each ToysShop item wherever it stands, so the case does not depend on its
         // position. Grid 4 is the first value above the allowed 1 to 3.
         for (eng::Value& entry : c.kidsSequence.editValueVector()) {
             if (entry.asValueMap().at("Name").asString() == "ToysShop") {
                 entry.editValueMap()["Grids"] = ints({4});
             }
         }
     },
     "that ToysShop can play (1 to 3)"},
    {"CardOfTheWrongType", [](Catalogues& c) { item(c.cards, 2)["Type"] = eng::Value(5); },
     "Cards.plist, entry 2: \"Type\" is 5 but this entry is type 3"},
    {"CardRarity", [](Catalogues& c) { item(c.cards, 0)["Value"] = eng::Value(4); },
     "Cards.plist, entry 0: \"Value\" (rarity) must be 1, 2 or 3"},
    {"CardOfAnUnknownLevel",
     [](Catalogues& c) { item(c.cards, 4)["Level"] = eng::Value("Pinball"); },
     "Cards.plist, entry 4: \"Level\" \"Pinball\" is not in Levels.plist"},
    {"CardWithoutLevelFiveTime",
     [](Catalogues& c) {
         // The times are for levels 2, 3 and 4, which leaves level 5 without one.
         item(c.cards, 1)["UpgradeTime"] = ints({10, 30, 60});
     },
     "\"UpgradeTime\" needs 4 entries (levels 2 to 5), has 3"},
    {"CardPrioritiesRepeat",
     [](Catalogues& c) { item(c.cards, 1)["ViewPriority"] = eng::Value(1); },
     "the \"ViewPriority\" values must be 1 to 15, each once"},
    {"ExtraCardMissing", [](Catalogues& c) { c.extraCards.editValueVector().pop_back(); },
     "ExtraCards.plist: needs the four extra cards 100 to 103, has 3 entries"},
    {"MissionMissing", [](Catalogues& c) { c.missions.editValueVector().pop_back(); },
     "Missions.plist: needs one entry for each of the 18 mission types, has 17"},
    {"MissionRewardsShort", [](Catalogues& c) { item(c.missions, 3)["Reward"] = ints({10}); },
     "Missions.plist, entry 3: \"Target\", \"Reward\" and \"ID_Google\" must have one entry"},
    {"MissionTargetsFall",
     [](Catalogues& c) {
         // Only the step from 20 to 10 falls; the later targets rise again.
         item(c.missions, 10)["Target"] = ints({20, 10, 300, 1000});
     },
     "entry 10: \"Target\" must be whole numbers that rise with every step"},
    {"GemRewardThatDoesNotSplitInTen",
     [](Catalogues& c) {
         // The rewards keep rising, so 25 is wrong only because it is not a multiple of 10.
         item(c.missions, 3)["Reward"] = ints({10, 25, 30, 40, 60});
     },
     "entry 3: gem reward 25 is not a positive multiple of 10"},
    {"CardRewardThatGoesDown",
     [](Catalogues& c) {
         // Every reward is a level from 1 to 5, so the drop from 3 to 2 is what breaks the rule.
         item(c.missions, 0)["Reward"] = ints({1, 3, 2, 4, 5});
     },
     "entry 0: card rewards must be levels 1 to 5 that never go down"},
    {"TwoMissionsGiveTheSameCard",
     [](Catalogues& c) {
         // The rewards are replaced along with the type, because a card reward must be levels 1 to
         // 5 that never go down. With that rule kept, the clash with mission 1 remains.
         item(c.missions, 4)["RewardType"] = eng::Value(2);
         item(c.missions, 4)["Reward"] = ints({1, 2, 3, 4, 5});
     },
     "entry 4: extra card 101 is already the reward of mission 1"},
    {"MissionIdWithoutPrefix",
     [](Catalogues& c) { item(c.missions, 7)["ID"] = eng::Value("mission_8"); },
     "entry 7: \"ID\" must begin with \"com.quillory.bolo3.\""},
    {"MissionIconThatIsNotAStepFormat",
     [](Catalogues& c) { item(c.missions, 2)["IconFile"] = eng::Value("icon_%s_%i.png"); },
     "entry 2: \"IconFile\" must hold one %i for the step and no other %"},
    {"BossMissionOutOfStep",
     [](Catalogues& c) {
         // These targets still rise, so the rule on rising targets does not catch them; step 2 has
         // 3 where boss 2 calls for 2.
         item(c.missions, 7)["Target"] = ints({1, 3, 4, 5, 6});
     },
     "entry 7: step 2 names boss 2, so its target must be 2"},
    {"TooManySteps",
     [](Catalogues& c) {
         // Targets and rewards both get six entries, the targets rise and each reward is a
         // multiple of 10, so those rules do not obscure the step count.
         eng::ValueMap& mission = item(c.missions, 11);
         mission["Target"] = ints({1, 2, 3, 4, 5, 6});
         mission["Reward"] = ints({10, 10, 10, 10, 10, 10});
     },
     "entry 11: needs 1 to 5 steps, has 6"},
    {"RankMissing", [](Catalogues& c) { c.ranks.editValueMap().erase("rank_7"); },
     "Ranks.plist: has no \"rank_7\""},
    {"RankWithoutBar",
     [](Catalogues& c) {
         // Zero is the boundary case: not negative, yet not positive either.
         c.ranks.editValueMap()["rank_3"].editValueMap()["MaxRankValue"] = eng::Value(0);
     },
     "Ranks.plist, rank_3: \"MaxRankValue\" must be positive"},
    {"RankOfTheWrongKind",
     [](Catalogues& c) {
         c.ranks.editValueMap()["rank_2"].editValueMap()["GemsReward"] = eng::Value("ten");
     },
     "Ranks.plist, rank_2: \"GemsReward\" is string, not integer"},
};

INSTANTIATE_TEST_SUITE_P(Catalogues, DataCheckBreaks, testing::ValuesIn(kBreaks),
                         [](const testing::TestParamInfo<BreakCase>& param) {
                             // GoogleTest builds the test's name from this, so case names must be
                             // unique and hold no spaces or dashes.
                             return std::string(param.param.name);
                         });

// Works on a copy of the shipped data with three kinds of damage: Ranks.plist breaks off inside an
// element, Cards.plist is gone, and Missions.plist is well formed but holds a dictionary where an
// array is due. All three must appear in one report, so loading has to go on after the first bad
// file.
TEST(DataCheckTest, FilesThatCannotBeReadAreReported) {
    std::string pattern = (std::filesystem::temp_directory_path() / "datacheck-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path directory = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(BOLO_DATA_DIR)) {
        std::filesystem::copy(entry.path(), directory / entry.path().filename());
    }
    std::ofstream(directory / "Ranks.plist", std::ios::trunc) << "<plist><dict><key>rank_1";
    std::filesystem::remove(directory / "Cards.plist");
    std::ofstream(directory / "Missions.plist", std::ios::trunc)
        << "<plist><dict><key>a</key><string>b</string></dict></plist>";

    DataReport report;
    // The catalogues are loaded before the check starts, and both steps add to the same report.
    // The checker therefore also has to cope with catalogues that could not be read.
    datacheck::checkCatalogues(datacheck::loadCatalogues(directory.string(), report), report);
    const std::string text = joined(report);
    EXPECT_NE(text.find("Ranks.plist: cannot be read as a dictionary"), std::string::npos) << text;
    EXPECT_NE(text.find("Cards.plist: missing"), std::string::npos) << text;
    EXPECT_NE(text.find("Missions.plist: cannot be read as an array"), std::string::npos) << text;
    // The checks above are EXPECTs, so a missing message does not skip this removal.
    std::filesystem::remove_all(directory);
}

}  // namespace
