/*
 * Builds runs of levels from two small data files and compares the result slot by slot. The
 * fixture puts a catalogue in Levels.plist, and the tests add a sequence file, have the context
 * build the run and read it back as a list of level names. The context keeps the built run, so a
 * test that writes a new sequence calls randomizeLevels() before looking again. Random slots draw
 * from the process-wide generator behind srand48(), which is why tests that depend on draws seed
 * it just before building. The remaining tests cover the catalogue's texts, level creation by name
 * and the reset of a run.
 */
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "../support/TestLevel.h"
#include "engine/base/Log.h"

namespace game_test {
namespace {

using Bolo::GameContext;

// Five grid levels and two bosses give the seven catalogue entries that
// TheCatalogueAnswersTextsAndFiles counts, so adding a name here changes that number. It also
// changes which level a given draw lands on, and with it the list spelled out in
// AFixedSeedGivesTheSameRun.
const std::vector<std::string> kGridLevels = {"CandyShop", "DoubleVindlet", "PaintTheFrog", "Port",
                                              "SlideTheFrog"};
const std::vector<std::string> kBosses = {"BossNinja", "BossSumo"};

bool isBossName(const std::string& name) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test: "BossSumo" passes, while "Port", "RANDOM" and an empty name do not.
    return name.rfind("Boss", 0) == 0;
}

// A sequence item: the name, and a boss flag for names that start with "Boss".
eng::Value slot(const std::string& name) {
    // The item carries no icon and no prise box file, which lets
    // SlotNumbersPastTheEndGiveTheLastItem check that those two getters answer an empty string for
    // absent keys. The same test reads back the single grid 1 and the 8 actions.
    eng::ValueMap item{{"Name", eng::Value(name)}, {"Grids", list({eng::Value(1)})}};
    if (isBossName(name)) {
        item["IsBoss"] = eng::Value(true);
        item["ActionsCount"] = eng::Value(8);
    }
    return eng::Value(item);
}

class GameContextLevelsTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        writeCatalogue(kGridLevels, kBosses);
        // With tutorial state 0 or 1 the slot after the first boss is replaced by PaintTheFrog.
        // State 14 is beyond that range, so the sequences written by the tests come out as their
        // files say.
        context().setTutorialState(14);
    }

    // The entries are keyed by level name, so a name given in both lists ends up once, as a boss,
    // because the second loop overwrites the first. Calling this again replaces what the fixture
    // wrote, but levels() goes on answering from the catalogue it has already read.
    void writeCatalogue(const std::vector<std::string>& levels,
                        const std::vector<std::string>& bosses) {
        eng::ValueMap catalogue;
        for (const std::string& name : levels) {
            catalogue[name] = level(name, false);
        }
        for (const std::string& name : bosses) {
            catalogue[name] = level(name, true);
        }
        writeData("Levels.plist", eng::Value(catalogue));
    }

    static eng::Value level(const std::string& name, bool boss) {
        return dict({{"Name", eng::Value("level_name_" + name)},
                     {"Description", eng::Value("level_description_" + name)},
                     {"HelpAnimationFileName", eng::Value("help_" + name + ".gaf")},
                     {"IsBoss", eng::Value(boss)}});
    }

    // The order of the names becomes the order of the slots. The default file feeds the normal
    // run, and the kids mode test passes its own file name to fill the other sequence.
    void writeSequence(const std::vector<std::string>& names,
                       const char* file = "LevelsSequence.plist") {
        eng::ValueVector items;
        for (const std::string& name : names) {
            items.push_back(slot(name));
        }
        writeData(file, eng::Value(items));
    }

    void addAllLevels() {
        addLevels(kGridLevels);
        addLevels(kBosses);
    }

    // Asking for levelsSequence() builds the run if there is none yet, otherwise it gives the one
    // already built. After a new file has been written, a test must therefore call
    // randomizeLevels() first or it would see the old names.
    std::vector<std::string> builtNames() {
        std::vector<std::string> names;
        for (const eng::Value& item : context().levelsSequence()) {
            names.push_back(GameContext::sequenceItemLevelName(item.asValueMap()));
        }
        return names;
    }

    // The head is taken by value because it is grown and returned. The tail has to be passed
    // already reversed, as it is appended unchanged: a head of two names and a tail of one give 2
    // + 7 = 9 names.
    static std::vector<std::string> repeated(std::vector<std::string> head,
                                             const std::vector<std::string>& tail) {
        for (int copy = 0; copy < 7; ++copy) {
            head.insert(head.end(), tail.begin(), tail.end());
        }
        return head;
    }
};

TEST_F(GameContextLevelsTest, TheItemsAfterTheLastBossArePlayedSevenMoreTimesReversed) {
    addAllLevels();
    struct Case {
        std::vector<std::string> file;
        std::vector<std::string> built;
    };
    // In the first row CandyShop and SlideTheFrog follow the last boss, so the run has 4 + 7 * 2 =
    // 18 items. A sequence ending in a boss gains nothing. Without a boss the first item is left
    // out of the repeats, which is why Port and CandyShop repeat CandyShop alone and a lone Port
    // stays single. With two bosses the later one decides where the tail begins.
    const std::vector<Case> cases = {
        {{"Port", "BossSumo", "CandyShop", "SlideTheFrog"},
         repeated({"Port", "BossSumo", "CandyShop", "SlideTheFrog"},
                  {"SlideTheFrog", "CandyShop"})},
        {{"Port", "BossSumo"}, {"Port", "BossSumo"}},
        {{"Port"}, {"Port"}},
        {{"Port", "CandyShop"}, repeated({"Port", "CandyShop"}, {"CandyShop"})},
        {{"BossSumo", "Port", "CandyShop"},
         repeated({"BossSumo", "Port", "CandyShop"}, {"CandyShop", "Port"})},
        {{"Port", "BossSumo", "CandyShop", "BossNinja", "SlideTheFrog"},
         repeated({"Port", "BossSumo", "CandyShop", "BossNinja", "SlideTheFrog"},
                  {"SlideTheFrog"})},
        {{}, {}},
    };
    for (const Case& row : cases) {
        writeSequence(row.file);
        // Without this call the rows after the first would be compared with the run built for the
        // first one.
        context().randomizeLevels();
        EXPECT_EQ(builtNames(), row.built) << row.file.size() << " items";
    }
}

TEST_F(GameContextLevelsTest, ARandomSlotNeverRepeatsANeighbour) {
    addAllLevels();
    // Thirteen items with the last boss at index 9 leave three behind it, so the run has 13 + 7 *
    // 3 = 34 names. The file places random slots side by side, next to fixed levels, next to
    // bosses and at the very end, where the repeated tail adds seams of its own.
    writeSequence({"Port", "RANDOM", "RANDOM", "RANDOM", "BossSumo", "RANDOM", "CandyShop",
                   "RANDOM", "RANDOM", "BossNinja", "RANDOM", "SlideTheFrog", "RANDOM"});
    const std::set<std::string> candidates(kGridLevels.begin(), kGridLevels.end());
    std::set<std::string> drawn;
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        context().randomizeLevels();
        const std::vector<std::string> names = builtNames();
        // This has to stop the test on a mismatch, because names[4] and names[9] are read below
        // without a further check of the length.
        ASSERT_EQ(names.size(), 13u + 7u * 3u);
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", slot " + std::to_string(i));
            EXPECT_NE(names[i], "RANDOM");
            // The last name has no right neighbour. Comparing each name with the one after it
            // covers both sides of every slot, including the joins between two copies of the tail.
            if (i + 1 < names.size()) {
                EXPECT_NE(names[i], names[i + 1]);
            }
            if (!isBossName(names[i])) {
                EXPECT_EQ(candidates.count(names[i]), 1u) << names[i];
                drawn.insert(names[i]);
            }
        }
        EXPECT_EQ(names[4], "BossSumo");
        EXPECT_EQ(names[9], "BossNinja");
    }
    EXPECT_EQ(drawn, candidates) << "every grid level is drawn sometimes";
}

TEST_F(GameContextLevelsTest, AFixedSeedGivesTheSameRun) {
    addAllLevels();
    writeSequence({"Port", "RANDOM", "RANDOM", "RANDOM", "BossSumo", "RANDOM"});
    srand48(42);
    context().randomizeLevels();
    const std::vector<std::string> first = builtNames();
    // The first build has moved the generator on, so it must be seeded again for the second build
    // to draw the same numbers.
    srand48(42);
    context().randomizeLevels();
    // The one item behind the boss is a random slot, and its seven copies come out as different
    // levels. The tail is thus copied while the slot is still open and each copy gets a draw of
    // its own, which makes 4 + 7 = 11 draws for this file.
    EXPECT_EQ(builtNames(), first);
    // One draw per random slot, the candidates in the catalogue's order: a replay of a
    // recorded session depends on both.
    EXPECT_EQ(first, (std::vector<std::string>{
                         "Port", "SlideTheFrog", "DoubleVindlet", "SlideTheFrog", "BossSumo",
                         "DoubleVindlet", "PaintTheFrog", "SlideTheFrog", "PaintTheFrog",
                         "SlideTheFrog", "Port", "DoubleVindlet", "PaintTheFrog"}));
}

TEST_F(GameContextLevelsTest, TheTutorialPlaysPaintTheFrogAfterTheFirstBoss) {
    addAllLevels();
    // BossSumo sits at index 1, so index 2 is the slot the tutorial takes over, here from
    // CandyShop. The random slot at index 3 must then avoid PaintTheFrog, which holds only if the
    // replacement is made before the draws.
    writeSequence({"Port", "BossSumo", "CandyShop", "RANDOM", "BossNinja", "Port"});
    // States 1 and 2 are the two sides of the limit: 1 still replaces the slot and 2 no longer
    // does. Index 3 is not checked for the later states, since PaintTheFrog is a valid draw beside
    // CandyShop.
    for (const int state : {0, 1, 2, 14}) {
        context().setTutorialState(state);
        for (long seed = 1; seed <= 30; ++seed) {
            srand48(seed);
            context().randomizeLevels();
            const std::vector<std::string> names = builtNames();
            if (state <= 1) {
                EXPECT_EQ(names[2], "PaintTheFrog") << state;
                EXPECT_NE(names[3], "PaintTheFrog") << state;
            } else {
                EXPECT_EQ(names[2], "CandyShop") << state;
            }
        }
    }
}

TEST_F(GameContextLevelsTest, ACatalogueTooSmallForTheExclusionsStillResolvesTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> levels;
        std::vector<std::string> file;
        std::vector<std::string> built;
    };
    // Both files end in a boss, so no tail is added and the expected run is as long as the file.
    // In the second row BossSumo is in the catalogue, yet the slot stays open: bosses are not
    // candidates for a random slot.
    const std::vector<Case> cases = {
        // The only candidate is excluded by its neighbour: it is drawn anyway.
        {"one candidate",
         {"Port"},
         {"Port", "RANDOM", "Port", "BossSumo"},
         {"Port", "Port", "Port", "BossSumo"}},
        // Nothing to draw: the slot stays as the file says.
        {"no candidate", {}, {"RANDOM", "BossSumo"}, {"RANDOM", "BossSumo"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        writeCatalogue(row.levels, {"BossSumo"});
        writeSequence(row.file);
        context().randomizeLevels();
        EXPECT_EQ(builtNames(), row.built);
    }
}

TEST_F(GameContextLevelsTest, FixedSlotsKeepTheirLevelWhateverTheFactoryBuilds) {
    // A default-built factory replaces the one the fixture set up. The names must come from the
    // sequence alone: three from the file and seven more times Port, which follows the boss. With
    // no random slot in the file, the seed must make no difference.
    context().getLevelFactory() = Bolo::LevelFactory();
    writeSequence({"CandyShop", "BossNinja", "Port"});
    for (long seed = 1; seed <= 5; ++seed) {
        srand48(seed);
        context().randomizeLevels();
        EXPECT_EQ(builtNames(), repeated({"CandyShop", "BossNinja", "Port"}, {"Port"}));
    }
}

TEST_F(GameContextLevelsTest, SlotNumbersPastTheEndGiveTheLastItem) {
    addAllLevels();
    writeSequence({"Port", "BossSumo"});
    EXPECT_EQ(context().levelsSequence().size(), 2u);
    // The run has slots 0 and 1. Numbers above 1 are held at the last slot, so 2 and 500 both give
    // BossSumo, and -1 is held at the first slot and gives Port.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Port"}, {1, "BossSumo"}, {2, "BossSumo"}, {500, "BossSumo"}, {-1, "Port"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(number)),
                  name)
            << number;
    }
    const eng::ValueMap boss = context().levelSequenceItemAtNumber(1);
    EXPECT_TRUE(GameContext::sequenceItemIsBoss(boss));
    EXPECT_EQ(GameContext::sequenceItemActionsCount(boss), 8);
    EXPECT_EQ(GameContext::sequenceItemGrids(boss), list({eng::Value(1)}).asValueVector());
    EXPECT_EQ(GameContext::sequenceItemIconFileName(boss), "");
    EXPECT_EQ(GameContext::sequenceItemPriseBoxFileName(boss), "");
}

TEST_F(GameContextLevelsTest, KidsModeWalksItsOwnSequenceAsShipped) {
    addAllLevels();
    writeSequence({"Port", "BossSumo"});
    // Kids mode does not resolve random slots, so slot 1 still reads RANDOM. The sequence has
    // three items, and number 9 gives the last of them, as in the normal run. Switching the mode
    // off returns to the other sequence without rebuilding anything.
    writeSequence({"SlideTheFrog", "RANDOM", "BossNinja"}, "LevelsSequenceKidsMode.plist");
    context().setKidsMode(true);
    EXPECT_EQ(GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(1)), "RANDOM");
    EXPECT_EQ(GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(9)),
              "BossNinja");
    EXPECT_EQ(context().levelsSequenceKidsMode().size(), 3u);
    context().setKidsMode(false);
    EXPECT_EQ(GameContext::sequenceItemLevelName(context().levelSequenceItemAtNumber(9)),
              "BossSumo");
}

TEST_F(GameContextLevelsTest, AMissingSequenceFileLeavesTheRunEmpty) {
    // SetUp() writes the catalogue but no sequence, so there is nothing to build from. An item
    // asked for by number is then an empty map instead of the last slot, and the search for a
    // level answers -1.
    EXPECT_TRUE(context().levelsSequence().empty());
    EXPECT_TRUE(context().levelSequenceItemAtNumber(3).empty());
    EXPECT_EQ(context().getLevelNumberForLevel("Port"), -1);
}

TEST_F(GameContextLevelsTest, FindingTheSlotOfALevel) {
    addAllLevels();
    writeSequence({"Port", "BossSumo", "CandyShop", "Port"});
    EXPECT_EQ(context().getLevelNumberForLevel("Port"), -1) << "the run is not built by asking";
    // The result is dropped on purpose: the call is made because it builds the run that the
    // searches below look through.
    context().levelsSequence();
    // Port also stands at slot 3 and in the repeated tail, and the first match wins. A name that
    // is not in the run gives the last slot, here 4 + 7 * 2 - 1 = 17, so -1 is left to mean that
    // there is no run.
    EXPECT_EQ(context().getLevelNumberForLevel("Port"), 0);
    EXPECT_EQ(context().getLevelNumberForLevel("CandyShop"), 2);
    EXPECT_EQ(context().getLevelNumberForLevel("SpaceJelly"),
              static_cast<int>(context().levelsSequence().size()) - 1);
}

TEST_F(GameContextLevelsTest, TheFactoryMakesLevelsByName) {
    addAllLevels();
    writeSequence({"Port", "BossSumo"});
    EXPECT_EQ(context().createLevelScreenAtName("SpaceJelly"), nullptr);

    Bolo::LevelScreen* level = context().createLevelScreenAtName("BossSumo");
    ASSERT_NE(level, nullptr);
    auto* testLevel = dynamic_cast<TestLevel*>(level);
    ASSERT_NE(testLevel, nullptr);
    EXPECT_EQ(testLevel->getLevelName(), "BossSumo");
    // The level is BossSumo both times and just the number changes. Slot 1 is the boss slot and
    // slot 0 holds Port, so whether it loads as a boss follows the slot and not the level's own
    // name.
    level->load(1);
    EXPECT_TRUE(testLevel->getLoadedAsBoss());
    level->load(0);
    EXPECT_FALSE(testLevel->getLoadedAsBoss());
}

TEST_F(GameContextLevelsTest, TheCatalogueAnswersTextsAndFiles) {
    EXPECT_EQ(context().nameAtLevelName("Port"), "level_name_Port");
    EXPECT_EQ(context().descriptionAtLevelName("Port"), "level_description_Port");
    EXPECT_EQ(context().helpAnimationFileNameAtLevelName("Port"), "help_Port.gaf");
    // Catalogue entries and sequence items share the IsBoss key, so the helper for sequence items
    // also reads an entry of the catalogue.
    EXPECT_TRUE(GameContext::sequenceItemIsBoss(context().levelAtName("BossNinja")));
    EXPECT_EQ(context().levels().size(), 7u);

    // Read once: a later change of the file is not seen in this process.
    writeCatalogue({"Port"}, {});
    EXPECT_EQ(context().levels().size(), 7u);
}

TEST_F(GameContextLevelsTest, ALevelTheCatalogueLacksAnswersEmptyTextsAndSaysSo) {
    std::vector<std::string> warnings;
    // The hook holds a reference to the local vector, so the previous one must be back in place
    // before the test returns. It is restored ahead of the assertions because a failed ASSERT
    // leaves the function at once.
    eng::LogHook previous =
        eng::setLogHook([&warnings](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Warning) {
                warnings.push_back(line);
            }
        });
    EXPECT_EQ(context().nameAtLevelName("SpaceJelly"), "");
    eng::setLogHook(std::move(previous));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("Levels.plist"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("SpaceJelly"), std::string::npos) << warnings[0];
}

TEST_F(GameContextLevelsTest, ResettingTheRun) {
    context().setTimePool(2.0f);
    context().setCurrentLevelNumber(17);
    context().setGameSessionIsRunning(true);
    context().setGoOnPopupCount(2);
    context().setIsGoOnPopupVideoWatched(true);
    context().setProgressTime(0.5f);

    context().resetCurrentGameProgress();

    EXPECT_EQ(context().getCurrentLevelNumber(), 0);
    EXPECT_FALSE(context().getGameSessionIsRunning());
    EXPECT_EQ(context().getGoOnPopupCount(), 0);
    EXPECT_FALSE(context().getIsGoOnPopupVideoWatched());
    // The progress time goes back to the time pool and not to zero: 0.5 was set and the pool of
    // 2.0 is what comes back.
    EXPECT_FLOAT_EQ(context().getProgressTime(), 2.0f);
}

}  // namespace
}  // namespace game_test
