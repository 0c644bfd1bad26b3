// Every flipbook descriptor reads as a property list, and each sequence can be played to
// its end: every frame it passes is in one of the sheets the descriptor names, in both sets.
#include "engine/files/PropertyList.h"
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kResources = BOLO_RESOURCES_DIR;

// A file that cannot be opened gives an empty text and no error here, so the checks on the parsed
// content have to catch it.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A descriptor holds one list of frame names, and its sequences are index ranges into that list.
// For each set the test gathers the frames of all sheets the descriptor names, then steps through
// every sequence and looks up each name it passes.
TEST(ShippedFlipbooks, EverySequencePlaysToItsEndInBothSets) {
    const auto manifest = content::Manifest::read(BOLO_SOURCE_DIR "/data/manifest");
    ASSERT_FALSE(manifest.flipbooks.empty());
    for (const auto& flipbook : manifest.flipbooks) {
        SCOPED_TRACE(flipbook.name);
        const eng::ValueMap book = eng::PropertyList::parseValueMap(
            readText(kResources + "/share/" + flipbook.name), flipbook.name);
        // Checked first, because the lookups below need these four keys.
        ASSERT_TRUE(book.count("fps") && book.count("frames") && book.count("sheets") &&
                    book.count("sequences"));
        EXPECT_GT(book.at("fps").asDouble(), 0);
        EXPECT_EQ(book.at("width").asInt(), flipbook.size.width);
        EXPECT_EQ(book.at("height").asInt(), flipbook.size.height);
        const auto& frames = book.at("frames").asValueVector();
        const auto& sequences = book.at("sequences").asValueMap();
        // Sequences in the manifest must be in the descriptor. The descriptor may hold more, and
        // the loop further down plays those too.
        for (const auto& expected : flipbook.sequences) {
            ASSERT_TRUE(sequences.count(expected.name)) << expected.name;
        }
        for (const char* directory :
             {"textures_high_definition", "textures_ultra_high_definition"}) {
            SCOPED_TRACE(directory);
            // Maps a frame name to its source size as text. It is made anew for each set, so a
            // frame missing from one set cannot be hidden by the other.
            std::map<std::string, std::string> frameRects;
            for (const auto& sheet : book.at("sheets").asValueVector()) {
                const std::string path = kResources + "/" + directory + "/" + sheet.asString();
                const eng::ValueMap root = eng::PropertyList::parseValueMap(readText(path), path);
                ASSERT_TRUE(root.count("frames")) << path;
                for (const auto& [name, frame] : root.at("frames").asValueMap()) {
                    frameRects[name] = frame.asValueMap().at("sourceSize").asString();
                }
            }
            const int scale = std::string(directory).find("ultra") != std::string::npos ? 2 : 1;
            // Sizes are compared as text, so the form must match exactly, without spaces: 60x40 in
            // the manifest becomes "{120,80}" in the double-size set.
            const std::string size = "{" + std::to_string(flipbook.size.width * scale) + "," +
                                     std::to_string(flipbook.size.height * scale) + "}";
            for (const auto& [name, sequence] : sequences) {
                const int start = sequence.asValueMap().at("start").asInt();
                const int end = sequence.asValueMap().at("end").asInt();
                ASSERT_LE(0, start);
                ASSERT_LT(start, end);
                // The end is one past the last frame: start 2 and end 6 play frames 2 to 5, and an
                // end equal to the number of frames is valid.
                ASSERT_LE(end, static_cast<int>(frames.size()));
                for (int frame = start; frame < end; ++frame) {
                    const std::string frameName =
                        frames[static_cast<std::size_t>(frame)].asString();
                    ASSERT_TRUE(frameRects.count(frameName)) << name << " frame " << frame;
                    EXPECT_EQ(frameRects.at(frameName), size) << frameName;
                }
            }
        }
    }
}

TEST(ShippedFlipbooks, TheKidsModeToysLandOnFrameNineteen) {
    const eng::ValueMap book = eng::PropertyList::parseValueMap(
        readText(kResources + "/share/Kids_mode_main_screen.gaf"), "Kids_mode_main_screen.gaf");
    ASSERT_TRUE(book.count("sequences"));
    const auto& start = book.at("sequences").asValueMap().at("start").asValueMap();
    EXPECT_EQ(start.at("start").asInt(), 0);
    // Since the end is exclusive, it must be at least 20 for frame 19 to be shown. With the start
    // at 0, positions in the sequence equal indexes in the frame list.
    EXPECT_GT(start.at("end").asInt(), 19);
}

}  // namespace
