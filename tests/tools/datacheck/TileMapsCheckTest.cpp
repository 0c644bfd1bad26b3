/*
 * Tests the tile map checks by writing small TMX maps as text, reading them with the engine's own
 * reader and looking at the problems reported. tmxText builds a map, checkText parses and checks
 * it in memory under a chosen file name, and joined turns the report into one string. The file
 * name matters, because each level's grid file has rules of its own. Good maps must give an empty
 * string, while the BreakCase tables feed one parameterised test that looks for an expected piece
 * of the report. Two tests go through checkTileMaps and a directory instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/media/TmxMapInfo.h"
#include "tools/datacheck/TileMaps.h"

namespace {

using datacheck::DataReport;

// One layer of a map as text. Nothing is validated here, so a test can describe a broken layer as
// easily as a good one.
struct Layer {
    // Empty: no "groupId" property at all.
    std::string group;
    // Each string is one row of comma-separated tile numbers, top row first, and is written out
    // unchanged. The number of rows becomes the layer's own height, whatever height the map
    // claims.
    std::vector<std::string> rows;
};

// `fruitsCounts[i]`, when there and not empty, is layer i's "fruitsCount" (port grids).
std::string tmxText(int width, int height, const std::vector<Layer>& layers, int firstGid = 1,
                    const std::vector<std::string>& fruitsCounts = {}) {
    // The map's height comes from the argument, but each layer's height below comes from its rows.
    // The two can disagree on purpose, which is how the unreadable map further down is made.
    std::string text = "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" +
                       std::to_string(width) + "\" height=\"" + std::to_string(height) +
                       "\" tilewidth=\"32\" tileheight=\"32\">\n <tileset firstgid=\"" +
                       std::to_string(firstGid) +
                       "\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"/>\n";
    int id = 0;
    for (const Layer& layer : layers) {
        // Layers are named from 0, so the first is "grid0". The checker's messages count layers
        // the same way, which is why group 3 usually shows up as layer 2 ("grid2").
        text += " <layer name=\"grid" + std::to_string(id++) + "\" width=\"" +
                std::to_string(width) + "\" height=\"" + std::to_string(layer.rows.size()) +
                "\">\n";
        // The name above has already moved id on, so the current layer is id - 1: the first layer
        // leaves id at 1 and reads entry 0.
        const std::size_t index = static_cast<std::size_t>(id - 1);
        // A list shorter than the layers is fine: the layers past its end get no "fruitsCount",
        // just like those with an empty entry.
        const std::string fruits = index < fruitsCounts.size() ? fruitsCounts[index] : "";
        text += "  <properties>";
        // The group is text rather than a number so that "no property" and "property with the
        // value 0" stay different cases. LayerWithoutGroup needs the first and GroupZero the
        // second.
        if (!layer.group.empty()) {
            text += "<property name=\"groupId\" type=\"int\" value=\"" + layer.group + "\"/>";
        }
        if (!fruits.empty()) {
            text += "<property name=\"fruitsCount\" type=\"int\" value=\"" + fruits + "\"/>";
        }
        text += "</properties>\n  <data encoding=\"csv\">";
        for (std::size_t r = 0; r < layer.rows.size(); ++r) {
            // The comma goes between rows but not after the last one, so the values form one
            // unbroken CSV list. The rows "1,1,0" and "2,0,2" give "1,1,0,", a line break and
            // "2,0,2": six values for 3x2 cells.
            text += layer.rows[r] + (r + 1 < layer.rows.size() ? ",\n" : "");
        }
        text += "</data>\n </layer>\n";
    }
    return text + "</map>\n";
}

// Gives one line per problem and an empty string for an empty report, so the tests of good maps
// can simply compare with "".
std::string joined(const DataReport& report) {
    std::string text;
    for (const std::string& line : report.problems()) {
        text += line + "\n";
    }
    return text;
}

// Checks a map without touching the disk. The file argument is a label: it picks the level's rules
// and opens the messages, so it must be spelled exactly like the real grid file.
std::string checkText(const std::string& file, const std::string& text) {
    DataReport report;
    {
        // The map lives in its own block so that it is destroyed before the pool is drained below.
        // The report is declared outside the block because it is still read after both are gone.
        eng::TmxMapInfo map;
        map.initWithData(std::vector<unsigned char>(text.begin(), text.end()), file);
        datacheck::checkTileMap(file, map, report);
    }
    // The reader's layers are autoreleased.
    eng::AutoreleasePool::shared().drain();
    return joined(report);
}

// A 3x2 grid with two tiles of colour 1 and two of colour 2. Both counts are even and there are
// exactly two colours, so it serves as the harmless layer in the cases of several levels.
const std::vector<std::string> kPairs = {"1,1,0", "2,0,2"};
// Differs from kPairs in one cell: colour 3 replaces a 2, so colours 2 and 3 now appear once each.
// The OddColour case looks for the message about colour 3.
const std::vector<std::string> kOdd = {"1,1,0", "3,0,2"};

const char* kDoubleTap = "DoubleVindletGrids.tmx";
const char* kPort = "PortGrids.tmx";
// A 2x2 port grid with bags of three kinds, 1, 3 and 5. That is enough kinds for the fruit counts
// of 3 or more that the port cases give it.
const std::vector<std::string> kBags = {"1,3", "0,5"};

// One column more than the 16 a level can build. It holds a proper pair of colour 1, so its size
// is what the case is about.
const std::string kRowOf17 = "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
// The same 17 cells as kRowOf17, stood upright for the height limit.
const std::vector<std::string> kColumnOf17 = {"1", "1", "0", "0", "0", "0", "0", "0", "0",
                                              "0", "0", "0", "0", "0", "0", "0", "0"};

// Runs the checks on the real data directory, so a bad edit to a shipped grid fails here. The two
// files are also asserted to exist, so that an empty report cannot come merely from their absence.
TEST(TileMapsCheckTest, TheShippedGridFilesKeepEveryRule) {
    DataReport report;
    datacheck::checkTileMaps(BOLO_DATA_DIR, report);
    EXPECT_TRUE(report.empty()) << joined(report);
    EXPECT_TRUE(std::filesystem::exists(std::string(BOLO_DATA_DIR) + "/" + kDoubleTap));
    EXPECT_TRUE(std::filesystem::exists(std::string(BOLO_DATA_DIR) + "/UnderWaterGrids.tmx"));
}

TEST(TileMapsCheckTest, AGridOfTheLargestSizeALevelBuildsHasNoProblems) {
    // Sixteen cells a row and sixteen rows sit exactly on the limit; the 17-cell cases below are
    // one step past it. Colour 1 appears 2 x 16 = 32 times, an even count.
    const std::string row = "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    const std::vector<std::string> grid(16, row);
    // A file no level reads yet: only the rules every grid file keeps apply.
    EXPECT_EQ(checkText("SpareGrids.tmx", tmxText(16, 16, {{"1", grid}, {"2", grid}, {"3", grid}})),
              "");
}

// Layer 0 sits on the edge of the rule: one bag of tile 4 deals 2 fruits.
// PortOneKindForThreeFruits raises the count to 3 with a single kind and must fail.
TEST(TileMapsCheckTest, AGoodPortMapHasNoProblems) {
    // One kind of bag is enough for two fruits.
    EXPECT_EQ(checkText(kPort, tmxText(2, 2, {{"1", {"0,0", "4,0"}}, {"2", kBags}, {"3", kBags}}, 1,
                                       {"2", "8", "12"})),
              "");
}

// This is the map that many of the break cases start from. If it stopped being good, those cases
// could pass for the wrong reason.
TEST(TileMapsCheckTest, AGoodMapHasNoProblems) {
    EXPECT_EQ(checkText(kDoubleTap, tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", kPairs}})),
              "");
}

// One bad map and the complaint it must cause.
struct BreakCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    const char* file;
    std::string text;
    // A piece of the report rather than all of it. It can stop in the middle of a message where
    // the rest does not matter.
    std::string expected;
};

// Holds no state. The three tables of break cases share it, each through its own instantiation.
class TileMapBreaks : public testing::TestWithParam<BreakCase> {};

// Searches for the expected text instead of comparing the whole report, because one bad map may
// break several rules. In OddColour, for example, colour 2 also appears just once. A failure
// prints the full report.
TEST_P(TileMapBreaks, AreReportedWithTheFileAndLayer) {
    const std::string problems = checkText(GetParam().file, GetParam().text);
    EXPECT_NE(problems.find(GetParam().expected), std::string::npos) << problems;
}

// The maps are built while the program starts, in order of definition, so kPairs, kOdd, kBags and
// the 17-cell grids must stay above this table. Where a layer is at fault, the others usually keep
// groups 1 to 3 filled: LayerWithoutGroup has four layers so that just the one at index 2 is
// wrong. In SpaceJellyGroupShortOfCandies, "1,2,10" and "4,5,9" have six filled cells, but tile 10
// holds no candy, which leaves 5 where group 2 keeps 6.
const BreakCase kBreaks[] = {
    {"LayerWithoutGroup", kDoubleTap,
     tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"", kPairs}, {"3", kPairs}}),
     "DoubleVindletGrids.tmx, layer 2 (\"grid2\"): needs the integer property \"groupId\""},
    {"GroupZero", "PortGrids.tmx",
     tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", kPairs}, {"0", kPairs}}),
     "PortGrids.tmx, layer 3 (\"grid3\"): needs the integer property \"groupId\" (1 or more)"},
    {"GroupMissing", "CandyShopGrids.tmx", tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}}),
     "CandyShopGrids.tmx: has no layer of group 3"},
    {"OddColour", kDoubleTap, tmxText(3, 2, {{"1", kPairs}, {"2", kOdd}, {"3", kPairs}}),
     "DoubleVindletGrids.tmx, layer 1 (\"grid1\"): colour 3 (yellow) appears 1 times"},
    {"GridWithoutFrogs", kDoubleTap,
     tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", {"0,9,0", "0,0,0"}}}),
     "DoubleVindletGrids.tmx, layer 2 (\"grid2\"): has no frog"},
    {"GridTooTall", kDoubleTap,
     tmxText(2, 7,
             {{"1", {"1,1", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0"}},
              {"2", {"1,1", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0"}},
              {"3", {"1,1", "0,0", "0,0", "0,0", "0,0", "0,0", "0,0"}}}),
     "DoubleVindletGrids.tmx: the map is 2x7 tiles; at most 8x6 fit under the time bar"},
    {"GridTooWideForALevel", "PortGrids.tmx",
     tmxText(17, 1, {{"1", {kRowOf17}}, {"2", {kRowOf17}}, {"3", {kRowOf17}}}),
     "PortGrids.tmx: the map is 17x1 tiles; a level builds no grid larger than 16x16"},
    {"GridTooTallForALevel", "SpaceJellyGrids.tmx",
     tmxText(1, 17, {{"1", kColumnOf17}, {"2", kColumnOf17}, {"3", kColumnOf17}}),
     "SpaceJellyGrids.tmx: the map is 1x17 tiles; a level builds no grid larger than 16x16"},
    {"PortLayerWithoutFruitsCount", kPort,
     tmxText(2, 2, {{"1", kBags}, {"2", kBags}, {"3", kBags}}, 1, {"4", "", "6"}),
     "PortGrids.tmx, layer 1 (\"grid1\"): needs the integer property \"fruitsCount\" (1 or more)"},
    {"PortFruitsCountZero", kPort,
     tmxText(2, 2, {{"1", kBags}, {"2", kBags}, {"3", kBags}}, 1, {"4", "5", "0"}),
     "PortGrids.tmx, layer 2 (\"grid2\"): needs the integer property \"fruitsCount\""},
    {"PortLayerWithoutBags", kPort,
     tmxText(2, 2, {{"1", kBags}, {"2", {"0,0", "0,0"}}, {"3", kBags}}, 1, {"4", "1", "6"}),
     "PortGrids.tmx, layer 1 (\"grid1\"): has no bag (tiles 1, 3, 4, 5)"},
    {"PortOneKindForThreeFruits", kPort,
     tmxText(2, 2, {{"1", kBags}, {"2", kBags}, {"3", {"4,0", "0,4"}}}, 1, {"4", "5", "3"}),
     "PortGrids.tmx, layer 2 (\"grid2\"): deals 3 fruits from bags of one kind"},
    {"PortTileTwoIsNoBag", kPort,
     tmxText(2, 2, {{"1", {"1,2", "0,3"}}, {"2", kBags}, {"3", kBags}}, 1, {"4", "5", "6"}),
     "PortGrids.tmx, layer 0 (\"grid0\"): tile 2 is no bag"},
    {"PortGridTooWide", kPort,
     tmxText(3, 1, {{"1", {"1,3,0"}}, {"2", {"1,3,0"}}, {"3", {"1,3,0"}}}, 1, {"4", "5", "6"}),
     "PortGrids.tmx: the map is 3x1 tiles; at most 2x2 bags fit on the screen"},
    // Space jelly: a grid keeps 4, 6 or 10 candies by its group; tiles past 9 hold none.
    {"SpaceJellyGroupShortOfCandies", "SpaceJellyGrids.tmx",
     tmxText(3, 2, {{"1", {"1,2,3", "4,0,0"}}, {"2", {"1,2,10", "4,5,9"}}, {"3", kPairs}}),
     "SpaceJellyGrids.tmx, layer 1 (\"grid1\"): has 5 candy cells (tiles 1 to 9); a grid of group "
     "2 "
     "keeps 6"},
    {"SpaceJellyGridTooWide", "SpaceJellyGrids.tmx",
     tmxText(7, 1, {{"1", {"1,1,1,1,0,0,0"}}, {"2", {"1,1,1,1,1,1,0"}}, {"3", {"1,1,1,1,1,1,1"}}}),
     "SpaceJellyGrids.tmx: the map is 7x1 tiles; at most 6x3 fit under the time bar"},
    // Candy shop: a shelf holds a candy, and kinds of one outline differ in colour only.
    {"CandyShopShelfWithoutCandy", "CandyShopGrids.tmx",
     tmxText(3, 2, {{"1", kPairs}, {"2", {"0,21,0", "0,0,0"}}, {"3", kPairs}}),
     "CandyShopGrids.tmx, layer 1 (\"grid1\"): has no candy (tiles 1 to 20)"},
    {"CandyShopKindsOfOneOutline", "CandyShopGrids.tmx",
     tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", {"1,6,0", "2,0,11"}}}),
     "CandyShopGrids.tmx, layer 2 (\"grid2\"): kinds 1 and 6 and 11 share one outline"},
    {"CandyShopShelfTooTall", "CandyShopGrids.tmx",
     tmxText(
         1, 4,
         {{"1", {"1", "0", "0", "0"}}, {"2", {"1", "0", "0", "0"}}, {"3", {"1", "0", "0", "0"}}}),
     "CandyShopGrids.tmx: the map is 1x4 tiles; at most 8x3 fit under the bubble"},
    {"UnderWaterGridWithoutCandies", "UnderWaterGrids.tmx",
     tmxText(3, 2, {{"1", kPairs}, {"2", {"0,7,0", "0,0,0"}}, {"3", kPairs}}),
     "UnderWaterGrids.tmx, layer 1 (\"grid1\"): has no candy (tiles 1 to 6)"},
    {"UnderWaterGridTooTall", "UnderWaterGrids.tmx",
     tmxText(1, 5,
             {{"1", {"1", "0", "0", "0", "0"}},
              {"2", {"1", "0", "0", "0", "0"}},
              {"3", {"1", "0", "0", "0", "0"}}}),
     "UnderWaterGrids.tmx: the map is 1x5 tiles; at most 8x4 bubbles fit under the time bar"},
    {"TilesetNotAtOne", kDoubleTap, tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", kPairs}}, 5),
     "DoubleVindletGrids.tmx: the tileset starts at firstgid 5, not 1"},
};

INSTANTIATE_TEST_SUITE_P(TileMaps, TileMapBreaks, testing::ValuesIn(kBreaks),
                         [](const testing::TestParamInfo<BreakCase>& param) {
                             // Names each test after its case instead of its index, as in
                             // TileMaps/TileMapBreaks.AreReportedWithTheFileAndLayer/GroupZero.
                             return std::string(param.param.name);
                         });

TEST(TileMapsCheckTest, AMapTheGameCannotReadIsReportedWithTheReason) {
    // mkdtemp needs the six X's at the very end and writes the real name over them, so this must
    // be a string that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "tilemaps-XXXXXX").string();
    // Stops the test on failure, before anything is written to or removed from a directory that
    // was never made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path directory = pattern;
    // One layer a row short of the map.
    std::ofstream(directory / kDoubleTap)
        << tmxText(3, 2, {{"1", kPairs}, {"2", {"1,1,0"}}, {"3", kPairs}});

    DataReport report;
    // The output stream above was a temporary, closed at the end of its statement, so the whole
    // file is on disk by now.
    datacheck::checkTileMaps(directory.string(), report);
    const std::string text = joined(report);
    EXPECT_NE(text.find("DoubleVindletGrids.tmx: cannot be read as a tile map ("),
              std::string::npos)
        << text;
    // Group 2 was given one row, so its layer says 3x1 while the map says 3x2. The reader's own
    // reason must reach the report.
    EXPECT_NE(text.find("is 3x1 tiles but the map is 3x2"), std::string::npos) << text;
    // The checks above are EXPECT and not ASSERT, so this cleanup is reached even when one of them
    // fails.
    std::filesystem::remove_all(directory);
}

// The slide level's grids, 3 x 2 cells, rows top first: frog c eats fruit c + 8.
const char* kSlide = "SlideTheFrogGrids.tmx";
// Solved in one move: frog 1 has its fruit, 1 + 8 = 9, on its own row with an empty cell between
// them.
const std::vector<std::string> kSlideEasy = {"1,0,9", "0,0,0"};

// Varies only the grid of group 3, which is why the messages of the slide cases name layer 2
// ("grid2").
std::string slideMap(const std::vector<std::string>& third) {
    return tmxText(3, 2, {{"1", kSlideEasy}, {"2", kSlideEasy}, {"3", third}});
}

// Frog 3 and its fruit 11 share the top row with frog 1 between them, and fruit 9 lies right below
// frog 1. A check that tried a single order of moves could wrongly refuse this grid.
TEST(TileMapsCheckTest, ASlideGridThatNeedsTheRightOrderHasNoProblems) {
    // The purple frog must leave the yellow one's row, down onto its grapes, first.
    EXPECT_EQ(checkText(kSlide, slideMap({"3,1,11", "0,9,0"})), "");
}

// In FruitBehindAnotherFrog, frog 3 stands between frog 1 and fruit 9 and has no fruit 11 to leave
// for. In FrogEndsInTheWayOfTheOther, fruit 9 blocks frog 3 at first, and once frog 1 has moved up
// to eat it, frog 1 stands in that same cell. FruitWithoutItsFrog has fruit 10, which needs frog
// 10 - 8 = 2.
const BreakCase kSlideBreaks[] = {
    {"FruitBehindAnotherFrog", kSlide, slideMap({"1,3,9", "0,0,0"}),
     "SlideTheFrogGrids.tmx, layer 2 (\"grid2\"): cannot be cleared"},
    {"FrogEndsInTheWayOfTheOther", kSlide, slideMap({"3,9,11", "0,1,0"}),
     "SlideTheFrogGrids.tmx, layer 2 (\"grid2\"): cannot be cleared"},
    {"FruitWithoutItsFrog", kSlide, slideMap({"1,0,10", "0,0,0"}),
     "SlideTheFrogGrids.tmx, layer 2 (\"grid2\"): fruit 10 has no frog of colour 2"},
    {"NoFruit", kSlide, slideMap({"1,0,0", "0,2,0"}),
     "SlideTheFrogGrids.tmx, layer 2 (\"grid2\"): has no fruit"},
    {"InvisiblePiece", kSlide, slideMap({"1,0,9", "0,17,0"}),
     "SlideTheFrogGrids.tmx, layer 2 (\"grid2\"): tile 17 is an invisible piece"},
    {"GridTooLargeForItsPictures", kSlide,
     tmxText(8, 1,
             {{"1", {"1,9,0,0,0,0,0,0"}}, {"2", {"1,9,0,0,0,0,0,0"}}, {"3", {"1,9,0,0,0,0,0,0"}}}),
     "SlideTheFrogGrids.tmx: the map is 8x1 tiles; at most 7x4 cells hold a fruit picture"},
};

INSTANTIATE_TEST_SUITE_P(SlideGrids, TileMapBreaks, testing::ValuesIn(kSlideBreaks),
                         [](const testing::TestParamInfo<BreakCase>& param) {
                             return std::string(param.param.name);
                         });

// The paint level's grids: exactly two colours a layer.
const char* kPaint = "PaintTheFrogGrids.tmx";

// kPairs already has exactly two colours, so groups 1 and 2 are good and only the third grid is
// under test.
std::string paintMap(const std::vector<std::string>& third) {
    return tmxText(3, 2, {{"1", kPairs}, {"2", kPairs}, {"3", third}});
}

// Colour 1 appears three times and colour 2 once. Odd counts are fine on this level, unlike in the
// double tap grids.
TEST(TileMapsCheckTest, APaintGridOfTwoColoursHasNoProblems) {
    EXPECT_EQ(checkText(kPaint, paintMap({"1,1,0", "2,0,1"})), "");
}

// NoFrogs shows that tile 9 does not count as a frog, so its grid has 0 colours. GridTooTall keeps
// two colours in each layer and goes one row past the limit of 5.
const BreakCase kPaintBreaks[] = {
    {"OneColour", kPaint, paintMap({"1,1,0", "1,0,1"}),
     "PaintTheFrogGrids.tmx, layer 2 (\"grid2\"): has frogs of 1 colours; a paint grid needs "
     "exactly two"},
    {"ThreeColours", kPaint, paintMap({"1,2,0", "3,0,1"}),
     "PaintTheFrogGrids.tmx, layer 2 (\"grid2\"): has frogs of 3 colours"},
    {"NoFrogs", kPaint, paintMap({"0,0,0", "0,9,0"}),
     "PaintTheFrogGrids.tmx, layer 2 (\"grid2\"): has frogs of 0 colours"},
    {"GridTooTall", kPaint,
     tmxText(2, 6,
             {{"1", {"1,2", "0,0", "0,0", "0,0", "0,0", "0,0"}},
              {"2", {"1,2", "0,0", "0,0", "0,0", "0,0", "0,0"}},
              {"3", {"1,2", "0,0", "0,0", "0,0", "0,0", "0,0"}}}),
     "PaintTheFrogGrids.tmx: the map is 2x6 tiles; at most 9x5 fit under the time bar"},
};

// The prefix keeps the tables apart, so a case name such as GridTooTall can appear both here and
// in kBreaks.
INSTANTIATE_TEST_SUITE_P(PaintGrids, TileMapBreaks, testing::ValuesIn(kPaintBreaks),
                         [](const testing::TestParamInfo<BreakCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
