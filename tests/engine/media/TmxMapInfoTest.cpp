/*
 * Builds small TMX maps as text and checks what the parser makes of them. The helpers nest: a tile
 * list becomes a data element through csvData, base64Data or xmlTileData, layerOf wraps that in a
 * layer, and mapOf wraps the layers in a map with one tileset. The fixture's parse() hands the
 * bytes and a file name to TmxMapInfo, and the tests compare the result with the tiles they
 * started from. Warnings are captured alongside, because a broken map shows as an empty map and
 * one warning, not as null or an exception.
 */
#include "engine/media/TmxMapInfo.h"

#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using eng::TmxLayerInfo;
using eng::TmxMapInfo;
using eng::test::WarningCapture;
using Bytes = std::vector<unsigned char>;
using Tiles = std::vector<std::uint32_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Cuts each run of three bytes, taken as a 24-bit group, into four 6-bit digits. A short last run
// is filled up with zero bits, and '=' takes the place of digits that hold no input. The single
// byte 0x78 gives the group 0x780000, whose first digits are 30 and 0, so the text is eA==.
std::string encodeBase64(const Bytes& bytes) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= bytes[i + 2];
        }
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? alphabet[group & 63] : '=';
    }
    return text;
}

// Binary layer data holds a global id as four bytes, lowest first, whatever the byte order of the
// machine. The shifts pick them out in turn: 9 becomes 09 00 00 00 and 0x80000005 becomes 05 00 00
// 80.
Bytes littleEndian(const Tiles& tiles) {
    Bytes bytes;
    for (std::uint32_t gid : tiles) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<unsigned char>(gid >> shift));
        }
    }
    return bytes;
}

// windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
Bytes deflateWith(const Bytes& bytes, int windowBits) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is asked after deflateInit2 so that it can count the wrapper chosen by
    // windowBits. The room it gives is what lets the single deflate call with Z_FINISH write the
    // whole stream without a loop.
    Bytes packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

// Writes one row per line, with line breaks around the whole, so the parser has to skip white
// space. With width 4 a break follows index 3 and 7. No comma follows the last id.
std::string csvOf(const Tiles& tiles, int width) {
    std::string text = "\n";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        text += std::to_string(tiles[i]);
        if (i + 1 < tiles.size()) {
            text += (i + 1) % static_cast<std::size_t>(width) == 0 ? ",\n" : ",";
        }
    }
    return text + "\n";
}

std::string mapOf(const std::string& layers, int width = 4, int height = 3) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"64\" tileheight=\"32\">\n"
           " <tileset firstgid=\"1\" name=\"ids\" tilewidth=\"64\" tileheight=\"32\">\n"
           "  <image source=\"grid_ids.png\" width=\"512\" height=\"192\"/>\n"
           " </tileset>\n" +
           layers + "</map>\n";
}

// Nothing is escaped or checked here, which lets a test hand in a broken data element or a size
// that disagrees with the map.
std::string layerOf(const std::string& name, const std::string& dataElement,
                    const std::string& properties = "", int width = 4, int height = 3) {
    return " <layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">\n" +
           (properties.empty() ? "" : "  <properties>" + properties + "</properties>\n") + "  " +
           dataElement + "\n </layer>\n";
}

std::string csvData(const Tiles& tiles, int width = 4) {
    return "<data encoding=\"csv\">" + csvOf(tiles, width) + "</data>";
}

// The ids become little-endian bytes, are compressed if asked, and only then encoded. The line
// breaks and blanks around the text are part of the check, since a reader has to skip them before
// decoding.
std::string base64Data(const Tiles& tiles, const std::string& compression) {
    Bytes bytes = littleEndian(tiles);
    if (compression == "zlib") {
        bytes = deflateWith(bytes, 15);
    } else if (compression == "gzip") {
        bytes = deflateWith(bytes, 15 + 16);
    }
    const std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attribute + ">\n   " + encodeBase64(bytes) + "\n  </data>";
}

// Id 0 is written as a tile without a gid attribute, so the parser has to take a missing gid as 0.
std::string xmlTileData(const Tiles& tiles) {
    std::string text = "<data>";
    for (std::uint32_t gid : tiles) {
        text += gid == 0 ? "<tile/>" : "<tile gid=\"" + std::to_string(gid) + "\"/>";
    }
    return text + "</data>";
}

std::string nestedInGroups(const std::string& content, int depth) {
    std::string text = content;
    for (int i = 0; i < depth; ++i) {
        text = "<group>" + text + "</group>\n";
    }
    return text;
}

// Three rows of four, uneven in both directions, so that swapped axes or a shifted row would show
// in a comparison. The lone 9 marks the last cell, column 3 of row 2.
const Tiles kGrid = {0, 1, 1, 0,  //
                     0, 0, 0, 0,  //
                     0, 2, 2, 9};

class TmxMapInfoTest : public ::testing::Test {
protected:
    // The tests hold plain pointers and never release them, so a map may be used only until its
    // test ends. Draining the pool keeps autoreleased objects from gathering across tests.
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A null map is
    // recorded as a failure and still returned, so a test that must stop there asserts again.
    TmxMapInfo* parse(const std::string& text, const std::string& name = "Grids.tmx") {
        TmxMapInfo* map = TmxMapInfo::createWithData(bytesOf(text), name);
        EXPECT_NE(map, nullptr);
        return map;
    }

    WarningCapture warnings;
};

TEST_F(TmxMapInfoTest, ReadsSizesTilesetsAndLayersInFileOrder) {
    const std::string text = mapOf(
        layerOf("easy_a", csvData(kGrid), "<property name=\"groupId\" type=\"int\" value=\"1\"/>") +
        layerOf("hard", csvData({5, 5, 5, 5, 0, 0, 0, 0, 3, 3, 3, 3}),
                "<property name=\"groupId\" type=\"int\" value=\"3\"/>"
                "<property name=\"fruitsCount\" type=\"int\" value=\"4\"/>") +
        layerOf("easy_b", csvData(Tiles(12, 7)), "<property name=\"groupId\" value=\"1\"/>"));
    TmxMapInfo* map = parse(text);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(warnings.lines().empty());

    EXPECT_EQ(map->getFileName(), "Grids.tmx");
    EXPECT_EQ(map->getMapWidth(), 4);
    EXPECT_EQ(map->getMapHeight(), 3);
    EXPECT_EQ(map->getTileWidth(), 64);
    EXPECT_EQ(map->getTileHeight(), 32);
    EXPECT_EQ(map->getOrientation(), eng::TmxOrientation::Orthogonal);
    ASSERT_EQ(map->getTilesets().size(), 1u);
    EXPECT_EQ(map->getTilesets()[0].firstGid, 1u);
    EXPECT_EQ(map->getTilesets()[0].name, "ids");

    ASSERT_EQ(map->getLayers().size(), 3u);
    std::vector<std::string> names;
    for (const auto& layer : map->getLayers()) {
        names.push_back(layer->getName());
        EXPECT_EQ(layer->getLayerWidth(), 4);
        EXPECT_EQ(layer->getLayerHeight(), 3);
    }
    EXPECT_THAT(names, ElementsAre("easy_a", "hard", "easy_b"));

    const TmxLayerInfo* first = map->getLayers()[0];
    EXPECT_EQ(first->getTiles(), kGrid);
    EXPECT_EQ(first->getTileAt(1, 0), 1u);  // row 0 is the first CSV row
    EXPECT_EQ(first->getTileAt(3, 2), 9u);
    // Column 4 would land on index 4, which exists as the start of row 1, so the column has to be
    // checked by itself and not just the index.
    EXPECT_THROW(first->getTileAt(4, 0), std::out_of_range);
    EXPECT_EQ(first->getIntProperty("groupId"), 1);
    EXPECT_EQ(map->getLayer("hard")->getIntProperty("fruitsCount"), 4);
    EXPECT_EQ(map->getLayer("easy_b")->getIntProperty("groupId"), 1);
    EXPECT_EQ(map->getLayer("absent"), nullptr);
}

// Writes one grid in six ways, so a difference points at one decoder. The last row ends in a
// comma, which must not count as a thirteenth, empty field.
TEST_F(TmxMapInfoTest, EveryEncodingGivesTheSameTiles) {
    const struct {
        const char* label;
        std::string data;
    } cases[] = {
        {"csv", csvData(kGrid)},
        {"base64", base64Data(kGrid, "")},
        {"base64 zlib", base64Data(kGrid, "zlib")},
        {"base64 gzip", base64Data(kGrid, "gzip")},
        {"xml tiles", xmlTileData(kGrid)},
        {"csv without line breaks or with a trailing comma",
         "<data encoding=\"csv\">0,1,1,0,0,0,0,0,0,2,2,9,</data>"},
    };
    for (const auto& c : cases) {
        TmxMapInfo* map = parse(mapOf(layerOf("grid", c.data)));
        ASSERT_EQ(map->getLayers().size(), 1u) << c.label;
        EXPECT_EQ(map->getLayers()[0]->getTiles(), kGrid) << c.label;
    }
    EXPECT_TRUE(warnings.lines().empty());
}

// The top three bits of a global id are flip flags, and the low 29 bits are the id. 0xE0000007 has
// all three set and must come out as 7, while 0x1FFFFFFF, the largest value without a flag, must
// pass unchanged.
TEST_F(TmxMapInfoTest, FlipFlagsAreStrippedFromGlobalIds) {
    const Tiles flagged = {0x80000000u | 5,
                           0x40000000u | 3,
                           0x20000000u | 2,
                           0xE0000000u | 7,
                           0,
                           1,
                           0x1FFFFFFFu,
                           0,
                           0,
                           0,
                           0,
                           0};
    const Tiles expected = {5, 3, 2, 7, 0, 1, 0x1FFFFFFFu, 0, 0, 0, 0, 0};
    // The flags reach the parser by two routes. In CSV, 0x80000005 is the decimal number
    // 2147483653, too large for a signed 32-bit integer; in base64 it arrives as raw bytes.
    for (const std::string& data : {csvData(flagged), base64Data(flagged, "zlib")}) {
        TmxMapInfo* map = parse(mapOf(layerOf("flipped", data)));
        ASSERT_EQ(map->getLayers().size(), 1u);
        EXPECT_EQ(map->getLayers()[0]->getTiles(), expected);
    }
}

// The layer in the group must come second; reading top-level layers first and groups afterwards
// would give one, three, two. The object group must add no entry.
TEST_F(TmxMapInfoTest, LayersInsideGroupsKeepTheirPlaceInTheFile) {
    const std::string text = mapOf(
        layerOf("one", csvData(kGrid)) + " <group name=\"g\">\n" + layerOf("two", csvData(kGrid)) +
        " </group>\n" + " <objectgroup name=\"ignored\"/>\n" + layerOf("three", csvData(kGrid)));
    TmxMapInfo* map = parse(text);
    std::vector<std::string> names;
    for (const auto& layer : map->getLayers()) {
        names.push_back(layer->getName());
    }
    EXPECT_THAT(names, ElementsAre("one", "two", "three"));
}

// Exactly kMaxGroupDepth groups are still read without a warning. The malformed-map test has the
// other side of the limit, with one group more.
TEST_F(TmxMapInfoTest, GroupsNestUpToTheLimit) {
    const std::string deepest =
        nestedInGroups(layerOf("deep", csvData(kGrid)), TmxMapInfo::kMaxGroupDepth);
    TmxMapInfo* map = parse(mapOf(deepest));
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers()[0]->getName(), "deep");
    EXPECT_TRUE(warnings.lines().empty());
}

TEST_F(TmxMapInfoTest, PropertyLookups) {
    const std::string properties =
        "<property name=\"groupId\" type=\"int\" value=\"-2\"/>"
        "<property name=\"speed\" type=\"float\" value=\"1.25\"/>"
        "<property name=\"boss\" type=\"bool\" value=\"true\"/>"
        "<property name=\"label\" value=\"12abc\"/>"
        "<property name=\"word\" value=\"abc\"/>"
        "<property name=\"note\">first line\nsecond line</property>";
    TmxMapInfo* map = parse(mapOf(layerOf("grid", csvData(kGrid), properties)));
    ASSERT_EQ(map->getLayers().size(), 1u);
    const TmxLayerInfo* layer = map->getLayers()[0];

    EXPECT_EQ(layer->getProperty("groupId"), "-2");
    EXPECT_EQ(layer->getIntProperty("groupId"), -2);
    EXPECT_DOUBLE_EQ(layer->getDoubleProperty("speed"), 1.25);
    EXPECT_TRUE(layer->getBoolProperty("boss"));
    EXPECT_FALSE(layer->getBoolProperty("word"));
    // An untyped value is read as far as its digits go: 12abc gives 12, and abc, which has none,
    // gives 0. A property declared as int gets no such leniency; in the malformed-map test a word
    // there costs the whole map.
    EXPECT_EQ(layer->getIntProperty("label"), 12);
    EXPECT_EQ(layer->getIntProperty("word"), 0);
    EXPECT_EQ(layer->getProperty("note"), "first line\nsecond line");
    EXPECT_TRUE(layer->hasProperty("speed"));
    EXPECT_FALSE(layer->hasProperty("fruitsCount"));

    EXPECT_THROW(layer->getProperty("fruitsCount"), std::out_of_range);
    EXPECT_THROW(layer->getIntProperty("fruitsCount"), std::out_of_range);
    EXPECT_THROW(layer->getDoubleProperty("fruitsCount"), std::out_of_range);
    EXPECT_THROW(layer->getBoolProperty("fruitsCount"), std::out_of_range);
    // The checks above already prove that this call throws, so the try needs no failure after it.
    // What counts here is that the message names both the property and the layer.
    try {
        layer->getIntProperty("fruitsCount");
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), HasSubstr("fruitsCount"));
        EXPECT_THAT(error.what(), HasSubstr("grid"));
    }
}

TEST_F(TmxMapInfoTest, MalformedMapsAreEmptyWithOneWarningNamingTheFile) {
    const Tiles eleven(11, 1);
    const Tiles thirteen(13, 1);
    // detail is a piece of the expected warning, which shows that the map was refused for the
    // row's own reason. A default layer needs 4 * 3 = 12 tiles, so eleven and thirteen miss by one
    // on either side. In the row about whole tiles, eight base64 characters with one '=' decode to
    // 5 bytes, which is no multiple of 4.
    const struct {
        const char* label;
        std::string text;
        const char* detail;
    } cases[] = {
        {"unclosed element", "<map width=\"4\" height=\"3\">\n<layer>\n</map>", "line 3"},
        {"not a map", "<plist/>", "<map>"},
        {"map without size", "<map tilewidth=\"4\"/>", "width"},
        {"map with a bad width", "<map width=\"4x\" height=\"3\"/>", "4x"},
        {"unknown orientation", "<map orientation=\"round\" width=\"4\" height=\"3\"/>", "round"},
        {"infinite map", "<map infinite=\"1\" width=\"4\" height=\"3\"/>", "infinite"},
        {"too large", "<map width=\"100000\" height=\"100000\"/>", "too large"},
        {"layer of another size",
         mapOf(layerOf("a", csvData(kGrid)) + layerOf("small", csvData(Tiles(9, 0), 3), "", 3, 3)),
         "small"},
        {"layer without data", mapOf(" <layer name=\"a\" width=\"4\" height=\"3\"/>\n"), "<data>"},
        {"too few csv tiles", mapOf(layerOf("a", csvData(eleven))), "11"},
        {"too many csv tiles", mapOf(layerOf("a", csvData(thirteen))), "more tiles"},
        {"csv with a word",
         mapOf(layerOf("a", "<data encoding=\"csv\">0,1,x,0,0,0,0,0,0,0,0,0</data>")), "\"x\""},
        {"csv with a negative id",
         mapOf(layerOf("a", "<data encoding=\"csv\">0,1,-1,0,0,0,0,0,0,0,0,0</data>")), "-1"},
        {"csv with an empty field",
         mapOf(layerOf("a", "<data encoding=\"csv\">0,1,,0,0,0,0,0,0,0,0,0</data>")), "tile id"},
        {"bad base64", mapOf(layerOf("a", "<data encoding=\"base64\">AAA*AAAA</data>")), "base64"},
        {"base64 of the wrong length", mapOf(layerOf("a", base64Data(eleven, ""))), "11"},
        {"base64 not in whole tiles",
         mapOf(layerOf("a", "<data encoding=\"base64\">AAAAAAA=</data>")), "whole number"},
        {"zlib with too few tiles", mapOf(layerOf("a", base64Data(eleven, "zlib"))), "11"},
        {"gzip with too many tiles", mapOf(layerOf("a", base64Data(thirteen, "gzip"))),
         "more tiles"},
        {"corrupt zlib",
         mapOf(layerOf("a", "<data encoding=\"base64\" compression=\"zlib\">" +
                                encodeBase64(Bytes{0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0x00}) +
                                "</data>")),
         "corrupt"},
        {"zstd", mapOf(layerOf("a", "<data encoding=\"base64\" compression=\"zstd\">AAAA</data>")),
         "zstd"},
        {"unknown encoding", mapOf(layerOf("a", "<data encoding=\"hex\">00</data>")), "hex"},
        {"int property holding a word",
         mapOf(layerOf("a", csvData(kGrid),
                       "<property name=\"groupId\" type=\"int\" value=\"one\"/>")),
         "groupId"},
        {"unnamed property", mapOf(layerOf("a", csvData(kGrid), "<property value=\"1\"/>")),
         "no name"},
        {"groups nested too deep",
         mapOf(nestedInGroups(layerOf("a", csvData(kGrid)), TmxMapInfo::kMaxGroupDepth + 1)),
         "nested deeper than 64"},
        // Refused before room is made for the 16 million tiles the map claims.
        {"zlib too short for its layer",
         mapOf(layerOf("a", base64Data(kGrid, "zlib"), "", 4096, 4096), 4096, 4096),
         "too short for the layer's 16777216 tiles"},
    };
    for (const auto& c : cases) {
        warnings.clear();
        const std::string fileName = std::string(c.label) + ".tmx";
        TmxMapInfo* map = parse(c.text, fileName);
        ASSERT_NE(map, nullptr) << c.label;
        // Rows built with mapOf have a valid size and a tileset ahead of the fault, so these
        // checks also show that what was already read is thrown away.
        EXPECT_TRUE(map->isEmpty()) << c.label;
        EXPECT_TRUE(map->getLayers().empty()) << c.label;
        EXPECT_EQ(map->getMapWidth(), 0) << c.label;
        EXPECT_TRUE(map->getTilesets().empty()) << c.label;
        ASSERT_EQ(warnings.lines().size(), 1u) << c.label;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(fileName)) << c.label;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(c.detail)) << c.label;
    }
}

TEST_F(TmxMapInfoTest, ReadsFromAFileAndWarnsAboutAMissingOne) {
    test_common::TemporaryDirectory directory;
    const std::string path = directory.file("PortGrids.tmx");
    std::ofstream(path) << mapOf(
        layerOf("a", base64Data(kGrid, "zlib"),
                "<property name=\"fruitsCount\" type=\"int\" value=\"3\"/>"));

    // The temporary stream above was destroyed at the end of its statement, so the file is written
    // and closed before it is read here.
    TmxMapInfo* map = TmxMapInfo::create(path);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers()[0]->getIntProperty("fruitsCount"), 3);
    EXPECT_EQ(map->getFileName(), path);
    EXPECT_TRUE(warnings.lines().empty());

    const std::string missing = directory.file("Missing.tmx");
    TmxMapInfo* empty = TmxMapInfo::create(missing);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_THAT(warnings.lines()[0], HasSubstr(missing));
}

// Builds layers without the parser. Three tiles cannot fill 2 * 2 cells, and a 0 by 0 layer is
// refused although its empty tile list matches that size.
TEST_F(TmxMapInfoTest, LayerInfoRejectsTilesThatDoNotFillIt) {
    EXPECT_EQ(TmxLayerInfo::create("a", 2, 2, Tiles(3)), nullptr);
    EXPECT_EQ(TmxLayerInfo::create("a", 0, 0, Tiles{}), nullptr);
    TmxLayerInfo* layer = TmxLayerInfo::create("a", 2, 1, Tiles{4, 5}, {{"groupId", "2"}});
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTileAt(1, 0), 5u);
    EXPECT_EQ(layer->getIntProperty("groupId"), 2);
}

}  // namespace
