/*
 * Feeds short manifest texts to the parser and checks the entries, the expanded names and the
 * errors that come back. The shipped manifest is then read once to show that it parses and is not
 * empty in its sheets and keys.
 */
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using content::FrameEntry;
using content::Manifest;

TEST(Manifest, ReadsEveryKindOfEntry) {
    const Manifest manifest = Manifest::parse(
        "# comment\n"
        "sheet a.plist\n"
        "frame one.png 10x20   # trailing comment\n"
        "frames circle_%i.png 1..3 8x8\n"
        "frames flag_%s.png en,pt-br 6x4\n"
        "animation \"kids_ frog_%.4i.png\" 2..4 5x5\n"
        "picture share_%i.png 1..2 30x20\n"
        "sound tap\nmusic loop\nfont f.fnt\nfile \"fonts/Arial Narrow Bold.ttf\"\ndata "
        "Levels.plist\n"
        "gaf x.gaf 40x30 fps=12.5 frames=6 start=0:2 cycle=2:6\n"
        "key \"out of time\"\nkeys mission_name_%i 1..2\n",
        "test");
    ASSERT_EQ(manifest.sheets.size(), 1u);
    const auto& frames = manifest.sheets[0].frames;
    // Frame lines join the sheet line above them. Each of the four lines makes one entry, however
    // many names it expands to.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].names(), std::vector<std::string>{"one.png"});
    EXPECT_EQ(frames[0].size.height, 20);
    EXPECT_EQ(frames[1].names(),
              (std::vector<std::string>{"circle_1.png", "circle_2.png", "circle_3.png"}));
    EXPECT_EQ(frames[2].names(), (std::vector<std::string>{"flag_en.png", "flag_pt-br.png"}));
    EXPECT_EQ(frames[3].kind, FrameEntry::Kind::Animation);
    // The range starts at 2 and %.4i pads to four digits, giving 0002. The quotes keep the space
    // inside the name.
    EXPECT_EQ(frames[3].names().front(), "kids_ frog_0002.png");
    EXPECT_EQ(manifest.pictures[0].names().back(), "share_2.png");
    EXPECT_EQ(manifest.files[0], "fonts/Arial Narrow Bold.ttf");
    ASSERT_EQ(manifest.flipbooks.size(), 1u);
    EXPECT_DOUBLE_EQ(manifest.flipbooks[0].fps, 12.5);
    // The second sequence is cycle=2:6. Its end may equal frames=6 because it is one past the last
    // frame.
    EXPECT_EQ(manifest.flipbooks[0].sequences[1].end, 6);
    // Frame indexes count from 0 but the names count from 1, after the stem of "x.gaf".
    EXPECT_EQ(manifest.flipbooks[0].frameName(0), "x_0001.png");
    EXPECT_EQ(manifest.keys[0].names(), std::vector<std::string>{"out of time"});
    EXPECT_EQ(manifest.keys[1].names().back(), "mission_name_2");
}

TEST(Manifest, MalformedLinesNameTheirLine) {
    // Except in the first case, a sheet line comes before a frame line, so that the parser gets as
    // far as the fault meant.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"frame a.png 1x1\n", "before any sheet"},
        {"sheet s.plist\nframe a.png 1by1\n", "WxH"},
        {"sheet s.plist\nframes a%i.png 3..1 1x1\n", "ends before"},
        {"sheet s.plist\nframes plain.png 1..2 1x1\n", "no conversion"},
        {"sheet s.plist\nanimation a%.4i.png x,y 1x1\n", "range"},
        {"sheet s.plist\nframe \"open.png 1x1\n", "closing quote"},
        {"gaf a.gaf 1x1 fps=3\n", "expected"},
        {"gaf a.gaf 1x1 fps=3 frames=2 start=0-1\n", "START:END"},
        {"colour red\n", "unknown entry"},
    };
    for (const auto& testCase : cases) {
        try {
            Manifest::parse(testCase.text, "m");
            // Reached only when parse() did not throw; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << testCase.text;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(testCase.problem), std::string::npos) << message;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test for the name given to parse().
            EXPECT_EQ(message.rfind("m:", 0), 0u) << message;
        }
    }
}

TEST(Manifest, FormatsPatternsLikePrintf) {
    EXPECT_EQ(content::formatPattern("a%.4i.png", 7), "a0007.png");
    EXPECT_EQ(content::formatPattern("a%i.png", 12), "a12.png");
    EXPECT_EQ(content::formatPattern("a%03d", 5), "a005");
    EXPECT_EQ(content::formatPattern("flag_%s.png", std::string("zh-Hans")), "flag_zh-Hans.png");
    // A percent sign that starts no conversion stays as it is, and the number goes unused.
    EXPECT_EQ(content::formatPattern("100%", 3), "100%");
}

TEST(Manifest, TheShippedManifestReads) {
    const Manifest manifest = Manifest::read(BOLO_SOURCE_DIR "/data/manifest");
    EXPECT_FALSE(manifest.sheets.empty());
    EXPECT_FALSE(manifest.keys.empty());
}

}  // namespace
