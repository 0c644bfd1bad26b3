// The cloud save record on its own: bytes, reading, bounds and the merge.
#include "services/Save.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using LL::Save;
using LL::SaveLimits;
using Cards = Save::CardList;
using Missions = std::vector<Save::MissionInfo>;

// The record's constructor takes signed chars, so text is copied over char by char. Nothing is
// appended, and an empty string gives an empty vector, which the tests use as invalid input.
std::vector<signed char> bytesOf(const std::string& text) {
    return std::vector<signed char>(text.begin(), text.end());
}

std::string textOf(const std::vector<signed char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Catalogues like the shipped ones: 15 level cards, 4 extra cards, 18 missions of 3 steps.
SaveLimits catalogues() {
    // These limits are built by hand so the expected values below depend on this function alone,
    // not on data files. All 15 rank entries are the same 100, so the tests do not show which
    // entry belongs to which rank.
    SaveLimits limits;
    limits.maxRankProgress = std::vector<int>(15, 100);
    limits.levelCardTypes = 15;
    limits.extraCardTypes = 4;
    for (int type = 1; type <= 18; ++type) {
        // The second and third values bound a mission's step and progress: with 3 steps the
        // highest step is 2, and progress stops at 500.
        limits.missions.push_back({type, 3, 500});
    }
    return limits;
}

// Records made from text here pass through the catalogue bounds. Only Save::empty() and the
// setters get round them, which the saturation test relies on.
Save read(const std::string& text) {
    return Save(bytesOf(text), catalogues());
}

// A whole record's text; each member can be replaced, or left out with "".
struct RecordText {
    // The defaults together spell out kExample exactly, so a test that changes one member leaves a
    // valid record around it. Values are raw JSON text, not numbers, so a test can put in a
    // string, a double or null.
    std::string version = "1";
    std::string score = "250";
    std::string tutorialState = "3";
    std::string rank = "2";
    std::string rankProgress = "40";
    std::string upgradeType = "0";
    std::string upgradeLevel = "0";
    std::string upgradeTime = "0";
    std::string cards = R"([{"type":4,"level":2}])";
    std::string extraCards = "[]";
    std::string missions = R"([{"type":1,"state":0,"step":1,"progress":12}])";

    // The members go out in the order in which Save::data() writes them. Tests compare str() with
    // the written bytes, so changing this order breaks them even though the JSON would mean the
    // same.
    std::string str() const {
        std::string text = "{";
        const auto add = [&text](const char* name, const std::string& value) {
            // An empty value drops the name as well, which is how the "missing" cases are made. To
            // get an empty JSON string a test would have to pass the two quote characters.
            if (!value.empty()) {
                // The comma depends on whether anything follows the opening brace, not on the
                // member's position. With version left out, text is still "{" (size 1) when score
                // arrives, so score gets no comma.
                text += (text.size() > 1 ? "," : "") + std::string("\"") + name + "\":" + value;
            }
        };
        add("version", version);
        add("score", score);
        add("tutorial_state", tutorialState);
        add("rank", rank);
        add("rank_progress", rankProgress);
        add("upgrade_card_type", upgradeType);
        add("upgrade_card_level", upgradeLevel);
        add("upgrade_card_time", upgradeTime);
        add("collected_cards", cards);
        add("collected_extra_cards", extraCards);
        add("missions", missions);
        return text + "}";
    }
    Save save() const { return read(str()); }
};

// Written out by hand and not built with RecordText, so the byte format is pinned by a literal.
// The tests also cut it short or append to it to make broken input.
constexpr const char* kExample =
    R"({"version":1,"score":250,"tutorial_state":3,"rank":2,"rank_progress":40,)"
    R"("upgrade_card_type":0,"upgrade_card_level":0,"upgrade_card_time":0,)"
    R"("collected_cards":[{"type":4,"level":2}],"collected_extra_cards":[],)"
    R"("missions":[{"type":1,"state":0,"step":1,"progress":12}]})";

TEST(SaveBytesTest, TheExampleReadsAndWritesBackByteForByte) {
    const Save save = read(kExample);
    ASSERT_TRUE(save.ok());
    EXPECT_EQ(save.getScore(), 250);
    EXPECT_EQ(save.getTutorialState(), 3);
    EXPECT_EQ(save.getRank(), 2);
    EXPECT_EQ(save.getCurrentRankProgress(), 40);
    EXPECT_FALSE(save.hasUpgradeCard());
    EXPECT_EQ(save.getCollectedCards(), (Cards{{4, 2}}));
    EXPECT_TRUE(save.getCollectedExtraCards().empty());
    EXPECT_EQ(save.getMissions(), (Missions{{1, 0, 1, 12}}));
    // Comparing whole texts also fixes member order, the absence of spaces and the writing of zero
    // members, which the getters above cannot show.
    EXPECT_EQ(textOf(save.data()), kExample);
    // Ties the builder's defaults to the literal, so a change to one without the other fails here
    // and not in some unrelated test.
    EXPECT_EQ(RecordText().str(), kExample);
}

// Zero and empty fields are written out, not skipped, so the output has the same eleven members
// whatever the progress.
TEST(SaveBytesTest, AnEmptyRecordIsValidAndWritesEveryMember) {
    const Save save = Save::empty();
    EXPECT_TRUE(save.ok());
    EXPECT_EQ(textOf(save.data()),
              R"({"version":1,"score":0,"tutorial_state":0,"rank":0,"rank_progress":0,)"
              R"("upgrade_card_type":0,"upgrade_card_level":0,"upgrade_card_time":0,)"
              R"("collected_cards":[],"collected_extra_cards":[],"missions":[]})");
}

TEST(SaveBytesTest, AnUpgradeTimePast2038TravelsWhole) {
    RecordText text;
    // A known type is needed for the time to survive: an upgrade with an unknown type loses its
    // level and time as well, as the bounds cases show.
    text.upgradeType = "3";
    text.upgradeLevel = "2";
    // 4102444800 is larger than 2147483647, the highest signed 32-bit value, so a 32-bit step
    // anywhere in reading, storing or writing would change it.
    text.upgradeTime = "4102444800";
    const Save save = text.save();
    EXPECT_TRUE(save.hasUpgradeCard());
    EXPECT_EQ(save.getUpgradeCardTime(), 4102444800);
    EXPECT_EQ(textOf(save.data()), text.str());
}

// The version must be the integer 1: a missing one, the text "1" and the double 1.0 are refused
// along with 2. The 100000 open brackets must end in a refused record too, and not in a parser
// that recurses until the stack runs out.
TEST(SaveBytesTest, OnlyWellFormedVersionOneDataIsValid) {
    const std::vector<std::pair<const char*, std::string>> invalid = {
        {"empty", ""},
        {"not JSON", "score=250"},
        {"cut short", std::string(kExample).substr(0, 60)},
        {"an array", "[1,2,3]"},
        {"a number", "1"},
        {"no version", R"({"score":250})"},
        {"version 2", R"({"version":2,"score":250})"},
        {"version as text", R"({"version":"1","score":250})"},
        {"version 1.0", R"({"version":1.0,"score":250})"},
        {"trailing garbage", std::string(kExample) + "x"},
        {"deeply nested", R"({"version":1,"missions":)" + std::string(100000, '[')},
    };
    for (const auto& [name, text] : invalid) {
        const Save save = read(text);
        EXPECT_FALSE(save.ok()) << name;
        // An invalid record writes no bytes at all, so it cannot be mistaken for an empty one,
        // which writes all its members.
        EXPECT_TRUE(save.data().empty()) << name;
    }
}

// A wrong kind of value costs only its own member, while the record stays valid. This differs from
// the version, where a wrong kind makes the whole record invalid.
TEST(SaveBytesTest, AMemberOfAnotherKindReadsAsZero) {
    RecordText text;
    text.score = "12.0";
    text.tutorialState = R"("3")";
    // 4294967297 is 2^32 + 1. Cut down to 32 bits it would read as rank 1, so the expected 0 shows
    // that a value too large for an int is refused, not truncated.
    text.rank = "4294967297";
    text.rankProgress = "null";
    text.cards = R"({"type":4})";
    // The mission itself is kept because its type is known; only the step given as text and the
    // progress given as a boolean fall to zero.
    text.missions = R"([{"type":1,"state":0,"step":"1","progress":true}])";
    const Save save = text.save();
    ASSERT_TRUE(save.ok());
    EXPECT_EQ(save.getScore(), 0);
    EXPECT_EQ(save.getTutorialState(), 0);
    EXPECT_EQ(save.getRank(), 0);
    EXPECT_EQ(save.getCurrentRankProgress(), 0);
    EXPECT_TRUE(save.getCollectedCards().empty()) << "not an array";
    EXPECT_EQ(save.getMissions(), (Missions{{1, 0, 0, 0}}));
}

// ---- Bounds of the catalogues -------------------------------------------------------------

struct BoundCase {
    const char* name;
    // Receives a fresh default record, so only the members a case touches differ from kExample.
    std::function<void(RecordText&)> change;
    // Runs on the record after it was read with the catalogue limits, never on the raw text.
    std::function<void(const Save&)> check;
};

// Out-of-range numbers are pulled to the nearest bound, while entries of an unknown type are
// dropped. Neither makes the record invalid. Rank may equal the number of level cards, 15, so
// 2000000000 reads as 15.
TEST(SaveBoundsTest, CloudFieldsAreHeldWithinTheCatalogues) {
    const std::vector<BoundCase> cases = {
        {"negative score", [](RecordText& t) { t.score = "-5"; },
         [](const Save& s) { EXPECT_EQ(s.getScore(), 0); }},
        {"tutorial past its end", [](RecordText& t) { t.tutorialState = "99"; },
         [](const Save& s) { EXPECT_EQ(s.getTutorialState(), 14); }},
        {"rank past the top", [](RecordText& t) { t.rank = "2000000000"; },
         [](const Save& s) { EXPECT_EQ(s.getRank(), 15); }},
        {"negative rank", [](RecordText& t) { t.rank = "-3"; },
         [](const Save& s) { EXPECT_EQ(s.getRank(), 0); }},
        {"rank progress past the rank's", [](RecordText& t) { t.rankProgress = "100000"; },
         [](const Save& s) { EXPECT_EQ(s.getCurrentRankProgress(), 100); }},
        {"unknown upgrade card",
         [](RecordText& t) {
             // Type 77 is in no catalogue, while level 3 and the time would be accepted with a
             // known type. The zeros below therefore show that the three members are dropped
             // together.
             t.upgradeType = "77";
             t.upgradeLevel = "3";
             t.upgradeTime = "1700000000";
         },
         [](const Save& s) {
             EXPECT_FALSE(s.hasUpgradeCard());
             EXPECT_EQ(s.getUpgradeCardType(), 0);
             EXPECT_EQ(s.getUpgradeCardLevel(), 0);
             EXPECT_EQ(s.getUpgradeCardTime(), 0);
         }},
        {"upgrade level past the top",
         [](RecordText& t) {
             // With a known type the upgrade stays and its other members are bounded one by one:
             // level 1000 becomes 5 and time -7 becomes 0.
             t.upgradeType = "3";
             t.upgradeLevel = "1000";
             t.upgradeTime = "-7";
         },
         [](const Save& s) {
             EXPECT_TRUE(s.hasUpgradeCard());
             EXPECT_EQ(s.getUpgradeCardLevel(), 5);
             EXPECT_EQ(s.getUpgradeCardTime(), 0);
         }},
        {"unknown and odd cards",
         [](RecordText& t) {
             // Types 0, 16 and 100 lie outside the level cards 1 to 15 and go. The plain string
             // goes, and so does the object without a type. Of the two left, level -4 rises to 1
             // and level 9 falls to 5, so the lowest level of a held card is 1, not 0.
             t.cards = R"([{"type":0,"level":1},{"type":16,"level":1},{"type":100,"level":1},)"
                       R"({"type":2,"level":-4},{"type":15,"level":9},"card",{"level":2}])";
         },
         [](const Save& s) {
             EXPECT_EQ(s.getCollectedCards(), (Cards{{2, 1}, {15, 5}}));
         }},
        {"more cards than anyone holds",
         [](RecordText& t) {
             t.cards = "[";
             // The 300 copies are all valid, so only the cap on the list's length can shorten it:
             // 15 types times 16 gives 240. Equal cards are not folded into one, unlike extra
             // cards.
             for (int i = 0; i < 300; ++i) {
                 t.cards += std::string(i > 0 ? "," : "") + R"({"type":1,"level":1})";
             }
             t.cards += "]";
         },
         [](const Save& s) { EXPECT_EQ(s.getCollectedCards().size(), 15u * 16u); }},
        {"extra cards: known types, one of each, the last listed",
         [](RecordText& t) {
             // Four extra types start at 100, so 104 is one too far, and 3 is a level card. Type
             // 100 appears twice: the later entry with level 3 wins and also takes the later
             // place, which puts 101 first in the result. Its level 7 falls to 5.
             t.extraCards =
                 R"([{"type":100,"level":1},{"type":104,"level":1},{"type":3,"level":1},)"
                 R"({"type":101,"level":7},{"type":100,"level":3}])";
         },
         [](const Save& s) {
             EXPECT_EQ(s.getCollectedExtraCards(), (Cards{{101, 5}, {100, 3}}));
         }},
        {"missions: known types, states, steps and progress",
         [](RecordText& t) {
             // Type 19 is beyond the 18 missions and is dropped. For type 2 the state stops at 2,
             // the step at 2 (the last of 3 steps) and the progress at 500. For type 3 the
             // negative values all rise to 0.
             t.missions = R"([{"type":19,"state":0,"step":0,"progress":1},)"
                          R"({"type":2,"state":7,"step":9,"progress":2000000000},)"
                          R"({"type":3,"state":-1,"step":-1,"progress":-1}])";
         },
         [](const Save& s) {
             EXPECT_EQ(s.getMissions(), (Missions{{2, 2, 2, 500}, {3, 0, 0, 0}}));
         }},
        {"more missions than the catalogue",
         [](RecordText& t) {
             t.missions = "[";
             // The 40 entries share one known type, so none is dropped for its type. The list is
             // cut at 18, the size of the catalogue, and repeated types are left in.
             for (int i = 0; i < 40; ++i) {
                 t.missions += std::string(i > 0 ? "," : "") +
                               R"({"type":1,"state":1,"step":0,"progress":)" + std::to_string(i) +
                               "}";
             }
             t.missions += "]";
         },
         [](const Save& s) { EXPECT_EQ(s.getMissions().size(), 18u); }},
    };
    for (const BoundCase& test : cases) {
        // Adds the case's name to a failure raised inside check, which would otherwise point only
        // at the shared lambda.
        SCOPED_TRACE(test.name);
        RecordText text;
        test.change(text);
        const Save save = text.save();
        // Out-of-range fields must be corrected, not refused. An invalid record would also read as
        // zeros and could satisfy some of the checks by accident.
        ASSERT_TRUE(save.ok());
        test.check(save);
    }
}

// ---- Merge ---------------------------------------------------------------------------------

// One field of the merge: the local record's text, the cloud's, and what the field reads
// after the cloud's is merged into the local one.
struct MergeCase {
    const char* name;
    std::function<void(RecordText&)> local;
    std::function<void(RecordText&)> cloud;
    std::function<void(const Save&)> check;
};

std::vector<MergeCase> scoreCases() {
    const auto score = [](const char* value) {
        // The returned closure keeps only the pointer. That works because the callers pass string
        // literals, which live as long as the program; a pointer into a temporary string would
        // dangle by the time the case runs.
        return [value](RecordText& t) { t.score = value; };
    };
    const auto is = [](int value) {
        return [value](const Save& s) { EXPECT_EQ(s.getScore(), value); };
    };
    // The larger score wins. A missing score and a double such as 12.0 both read as 0, so they
    // lose to any local score above zero.
    return {
        {"score: local better", score("300"), score("200"), is(300)},
        {"score: cloud better", score("200"), score("300"), is(300)},
        {"score: equal", score("300"), score("300"), is(300)},
        {"score: missing", score("300"), score(""), is(300)},
        {"score: a double never lowers it", score("300"), score("12.0"), is(300)},
    };
}

std::vector<MergeCase> tutorialCases() {
    const auto state = [](const char* v) { return [v](RecordText& t) { t.tutorialState = v; }; };
    const auto is = [](int value) {
        return [value](const Save& s) { EXPECT_EQ(s.getTutorialState(), value); };
    };
    // The larger state wins. 14 is also the upper bound applied on reading, so these cases use the
    // highest value a record can hold.
    return {
        {"tutorial: local better", state("14"), state("1"), is(14)},
        {"tutorial: cloud better", state("1"), state("14"), is(14)},
        {"tutorial: equal", state("1"), state("1"), is(1)},
        {"tutorial: missing", state("14"), state(""), is(14)},
    };
}

std::vector<MergeCase> rankCases() {
    const auto rank = [](const char* r, const char* p) {
        return [r, p](RecordText& t) {
            t.rank = r;
            t.rankProgress = p;
        };
    };
    // Rank and progress are checked as a pair, since progress only means something within its
    // rank. Rank 4 with 90 against rank 5 with 10 must give 5 and 10; taking each maximum alone
    // would give 5 and 90. The higher progress counts only when the ranks are equal.
    const auto is = [](int r, int p) {
        return [r, p](const Save& s) {
            EXPECT_EQ(s.getRank(), r);
            EXPECT_EQ(s.getCurrentRankProgress(), p);
        };
    };
    return {
        {"rank: local better", rank("5", "10"), rank("4", "90"), is(5, 10)},
        {"rank: cloud better takes its progress too", rank("4", "90"), rank("5", "10"), is(5, 10)},
        {"rank: equal, the higher progress", rank("4", "20"), rank("4", "90"), is(4, 90)},
        {"rank: equal, local progress higher", rank("4", "90"), rank("4", "20"), is(4, 90)},
        {"rank: missing", rank("4", "90"), rank("", ""), is(4, 90)},
    };
}

std::vector<MergeCase> cardCases() {
    const auto cards = [](const char* list, const char* type = "0", const char* level = "0") {
        // The upgrade is set together with the cards because both are weighed as one and move as
        // one. Cases that name no upgrade get type, level and time 0.
        return [list, type, level](RecordText& t) {
            t.cards = list;
            t.upgradeType = type;
            t.upgradeLevel = level;
            // Comparing through std::string looks at the characters. Comparing the two pointers
            // would depend on whether equal literals share an address.
            t.upgradeTime = std::string(type) == "0" ? "0" : "1700000500";
        };
    };
    // Expected is captured by value, as the closure outlives this call inside the list of cases.
    const auto are = [](Cards expected, int upgradeType) {
        return [expected, upgradeType](const Save& s) {
            EXPECT_EQ(s.getCollectedCards(), expected);
            EXPECT_EQ(s.getUpgradeCardType(), upgradeType);
        };
    };
    const char* levels31 = R"([{"type":1,"level":3},{"type":2,"level":1}])";
    const char* level4 = R"([{"type":5,"level":4}])";
    // A card of level n weighs 2^(n-1), the upgrade is weighed the same way, and the heavier side
    // wins whole. Two cards of level 1 weigh as much as one of level 2, so that tie keeps local.
    // In the upgrade case the cloud's cards weigh 4 against 5 and would lose; its level 3 upgrade
    // adds 4, and 8 wins. Card 99 would add 16 if it were not dropped on reading.
    return {
        // 2^2 + 2^0 + 2^-1 → 5 against 2^3 + 2^-1 → 8.
        {"cards: cloud better", cards(levels31), cards(level4), are({{5, 4}}, 0)},
        {"cards: local better", cards(level4), cards(levels31), are({{5, 4}}, 0)},
        {"cards: equal weight keeps local", cards(R"([{"type":1,"level":2}])"),
         cards(R"([{"type":2,"level":1},{"type":3,"level":1}])"), are({{1, 2}}, 0)},
        {"cards: missing", cards(levels31), cards(""), are({{1, 3}, {2, 1}}, 0)},
        {"cards: the upgrade counts and comes along", cards(levels31),
         cards(R"([{"type":5,"level":3}])", "6", "3"), are({{5, 3}}, 6)},
        {"cards: an unknown cloud card weighs nothing", cards(R"([{"type":1,"level":2}])"),
         cards(R"([{"type":99,"level":5},{"type":1,"level":1}])"), are({{1, 2}}, 0)},
    };
}

std::vector<MergeCase> extraCardCases() {
    const auto extras = [](const char* list) {
        return [list](RecordText& t) { t.extraCards = list; };
    };
    const auto are = [](Cards expected) {
        return [expected](const Save& s) { EXPECT_EQ(s.getCollectedExtraCards(), expected); };
    };
    const char* one = R"([{"type":100,"level":1}])";
    const char* two = R"([{"type":100,"level":2},{"type":101,"level":1}])";
    // One side's list is taken whole: in the equal case card 102 is not added to the local card
    // 100. The better list here has both more cards and a higher level, so these cases do not tell
    // which of the two counts.
    return {
        {"extra cards: cloud better", extras(one), extras(two), are({{100, 2}, {101, 1}})},
        {"extra cards: local better", extras(two), extras(one), are({{100, 2}, {101, 1}})},
        {"extra cards: equal", extras(one), extras(R"([{"type":102,"level":1}])"), are({{100, 1}})},
        {"extra cards: missing", extras(one), extras(""), are({{100, 1}})},
    };
}

std::vector<MergeCase> missionCases() {
    const auto missions = [](const char* list) {
        return [list](RecordText& t) { t.missions = list; };
    };
    const auto are = [](Missions expected) {
        return [expected](const Save& s) { EXPECT_EQ(s.getMissions(), expected); };
    };
    const char* low = R"([{"type":1,"state":1,"step":0,"progress":5}])";
    const char* high = R"([{"type":1,"state":0,"step":1,"progress":12}])";
    // Progress alone decides, and the winner brings its state and step along. At equal progress
    // the local entry stays, even against a later step. In the last case the local 1 meets 4 and
    // then 9, and the local 7 passes over 4 and takes 9, so both end as the cloud's second entry.
    return {
        {"missions: cloud better", missions(low), missions(high), are({{1, 0, 1, 12}})},
        {"missions: local better", missions(high), missions(low), are({{1, 0, 1, 12}})},
        {"missions: equal progress keeps local",
         missions(R"([{"type":1,"state":1,"step":0,"progress":12}])"), missions(high),
         are({{1, 1, 0, 12}})},
        {"missions: missing", missions(low), missions(""), are({{1, 1, 0, 5}})},
        {"missions: a cloud type the local record lacks is not added", missions(low),
         missions(R"([{"type":2,"state":0,"step":2,"progress":99}])"), are({{1, 1, 0, 5}})},
        {"missions: each local one of a type meets every cloud one of it",
         missions(R"([{"type":3,"state":1,"step":0,"progress":1},)"
                  R"({"type":3,"state":1,"step":0,"progress":7}])"),
         missions(R"([{"type":3,"state":1,"step":0,"progress":4},)"
                  R"({"type":3,"state":0,"step":1,"progress":9}])"),
         are({{3, 0, 1, 9}, {3, 0, 1, 9}})},
    };
}

TEST(SaveMergeTest, EachFieldTakesTheBetterProgress) {
    std::vector<MergeCase> cases;
    for (const auto& group : {scoreCases(), tutorialCases(), rankCases(), cardCases(),
                              extraCardCases(), missionCases()}) {
        // The groups come from an initializer list, whose elements are const, so the cases are
        // copied and not moved.
        cases.insert(cases.end(), group.begin(), group.end());
    }
    for (const MergeCase& test : cases) {
        SCOPED_TRACE(test.name);
        RecordText local;
        RecordText cloud;
        test.local(local);
        test.cloud(cloud);
        // Both sides are read through the catalogue limits before they meet, so the merge works on
        // bounded values in these cases.
        Save merged = local.save();
        ASSERT_TRUE(merged.ok());
        merged.merge(cloud.save());
        test.check(merged);
    }
}

// The better score is high enough to win, so an unchanged 250 means the other record was refused,
// not that it lost the comparison.
TEST(SaveMergeTest, AnInvalidRecordOnEitherSideMergesNothing) {
    RecordText better;
    better.score = "9999";
    Save local = RecordText().save();
    // Index 11 is the version's digit: the brace, the quoted name and the colon take places 0 to
    // 10. Replacing it leaves a well-formed record that is refused only for its version.
    for (const std::string& bad : {std::string("{"), better.str().replace(11, 1, "2")}) {
        local.merge(read(bad));
        EXPECT_EQ(local.getScore(), 250) << bad;
    }
    // The refusal works in the other direction too: a good record does not repair an invalid one,
    // so the target stays invalid and its score stays 0.
    Save invalid = read("nonsense");
    invalid.merge(better.save());
    EXPECT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.getScore(), 0);
}

TEST(SaveMergeTest, TheWeightOfAbsurdLevelsSaturates) {
    Save local = Save::empty();
    Save heavy = Save::empty();
    // The setters do not apply the catalogue limits, so levels here reach values that reading
    // would cut to 5. A weight of 2^(INT_MAX-1) for each of 50 cards fits no integer type.
    heavy.setCollectedCards(Cards(50, {1, INT_MAX}));
    heavy.setUpgradeCardLevel(INT_MAX);
    // Merging both ways round catches a wrapped weight. Were it zero or negative, the empty side
    // would not be replaced here, or would win in the second merge below.
    local.merge(heavy);
    EXPECT_EQ(local.getCollectedCards().size(), 50u) << "unbounded records still merge safely";
    Save again = heavy;
    again.merge(Save::empty());
    EXPECT_EQ(again.getCollectedCards().size(), 50u);
}

// With no cards on either side the level 2 upgrade alone weighs 2 against 0, so the cloud side
// wins, and the type and time arrive together although the card list stays empty.
TEST(SaveMergeTest, AnUpgradeCardTakenOverIsKeptEvenWithoutCards) {
    RecordText local;
    local.cards = "[]";
    RecordText cloud;
    cloud.cards = "[]";
    cloud.upgradeType = "4";
    cloud.upgradeLevel = "2";
    cloud.upgradeTime = "1700000900";
    Save merged = local.save();
    merged.merge(cloud.save());
    EXPECT_TRUE(merged.hasUpgradeCard());
    EXPECT_EQ(merged.getUpgradeCardType(), 4);
    EXPECT_EQ(merged.getUpgradeCardTime(), 1700000900);
}

}  // namespace
