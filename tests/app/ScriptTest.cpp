/*
 * Checks parseScript on its own, with no game or harness: text goes in, and out comes either a
 * list of commands or the first error with its line. The first tests read good scripts and look at
 * the kind, numbers, names and node queries of each command, including the seconds filled in when
 * a gesture leaves them out. The table of bad lines then fixes the exact wording of the errors, so
 * changing a message or an accepted range means changing its row here.
 */
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptTest, CommandsAreReadWithTheirLinesAndValues) {
    const ParsedScript script = parseScript(
        "# a comment\n"
        "\n"
        "advance 1.5\n"
        "  step 3\n"
        "tap 10 20.5\n"
        "tap text \"Play now\"\n"
        "tap tag -4\n"
        "down 1 5 6\n"
        "move 1 7 8\n"
        "up 1\n"
        "drag 1 2 3 4 0.5\n"
        "back\n"
        "clock +3600\n"
        "clock 1700000000\n"
        "expect scene MainScreen\n"
        "expect no node frame \"done1.png\"\n"
        "expect text score \"Best: \\\"12\\\"\"\n"
        "expect profile EnergyCount 50\n"
        "screenshot shots/main.png\n"
        "video watch\n"
        "video finish\n"
        "video skip\n"
        "expect video\n"
        "expect no video\n"
        "expect notice \"Day 1\"\n"
        "expect file host.log \"ads video shown\"\n"
        "solve\n"
        "solve 3\n");
    ASSERT_EQ(script.error, "");
    // The source has 28 lines; the comment and the blank line give no command, so indexes below
    // are two behind the position in the source, counted from 1 as third for c[0].
    ASSERT_EQ(script.commands.size(), 26u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].kind, Kind::ADVANCE);
    EXPECT_EQ(c[0].numbers, std::vector<double>{1.5});
    // The spaces in front of "step" are ignored.
    EXPECT_EQ(c[1].kind, Kind::STEP);
    // The same word gives two kinds: two numbers make TAP_AT, while a key and a value make
    // TAP_NODE.
    EXPECT_EQ(c[2].kind, Kind::TAP_AT);
    EXPECT_EQ(c[2].numbers, (std::vector<double>{10, 20.5}));
    EXPECT_EQ(c[3].kind, Kind::TAP_NODE);
    EXPECT_EQ(c[3].node.key, NodeQuery::Key::TEXT);
    // The quotes are taken off and the space inside them is kept, so the value stays one argument.
    EXPECT_EQ(c[3].node.value, "Play now");
    EXPECT_EQ(c[4].node.key, NodeQuery::Key::TAG);
    // A tag is stored as a number in its own field, and it may be negative.
    EXPECT_EQ(c[4].node.tag, -4);
    EXPECT_EQ(c[5].kind, Kind::DOWN);
    // The finger is kept apart from the numbers, which for "down" are the coordinates.
    EXPECT_EQ(c[5].finger, 1);
    EXPECT_EQ(c[7].kind, Kind::UP);
    // Four coordinates and the seconds.
    EXPECT_EQ(c[8].numbers.size(), 5u);
    // The plus sign decides: "+3600" moves the clock by that much, while a bare number sets it.
    EXPECT_EQ(c[10].kind, Kind::CLOCK_BY);
    EXPECT_EQ(c[11].kind, Kind::CLOCK_AT);
    EXPECT_EQ(c[12].name, "MainScreen");
    EXPECT_EQ(c[13].kind, Kind::EXPECT_NO_NODE);
    EXPECT_EQ(c[13].node.value, "done1.png");
    EXPECT_EQ(c[14].kind, Kind::EXPECT_TEXT);
    EXPECT_EQ(c[14].name, "score");
    // A backslash before a quote keeps the quote in the text instead of closing it.
    EXPECT_EQ(c[14].value, "Best: \"12\"");
    EXPECT_EQ(c[15].kind, Kind::EXPECT_PROFILE);
    EXPECT_EQ(c[16].name, "shots/main.png");
    // True because of the one screenshot command in the list.
    EXPECT_TRUE(takesScreenshots(script.commands));
    EXPECT_EQ(c[17].kind, Kind::VIDEO_WATCH);
    EXPECT_EQ(c[18].kind, Kind::VIDEO_FINISH);
    EXPECT_EQ(c[19].kind, Kind::VIDEO_SKIP);
    EXPECT_EQ(c[20].kind, Kind::EXPECT_VIDEO);
    EXPECT_EQ(c[21].kind, Kind::EXPECT_NO_VIDEO);
    EXPECT_EQ(c[22].kind, Kind::EXPECT_NOTICE);
    EXPECT_EQ(c[22].value, "Day 1");
    EXPECT_EQ(c[23].kind, Kind::EXPECT_FILE);
    EXPECT_EQ(c[23].name, "host.log");
    EXPECT_EQ(c[23].value, "ads video shown");
    EXPECT_EQ(c[24].kind, Kind::SOLVE);
    // A missing count stays an empty list and is not turned into a number; "solve 3" gives one
    // number.
    EXPECT_TRUE(c[24].numbers.empty()) << "to the win";
    EXPECT_EQ(c[25].numbers, std::vector<double>{3});
}

TEST(ScriptTest, GesturesTakeTheirSecondsOrTheirDefaults) {
    const ParsedScript script = parseScript(
        "swipe 1 2 3 4\n"
        "swipe 1 2 3 4 0.25\n"
        "longpress 5 6\n"
        "longpress 5 6 2\n"
        "pinch 10 20 50 100\n"
        "rotate 10 20 40 -90 1\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 6u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::SWIPE);
    // The default seconds are appended as the fifth number, so a swipe has five numbers whether or
    // not the script gave a time.
    EXPECT_EQ(c[0].numbers, (std::vector<double>{1, 2, 3, 4, ScriptCommand::kSwipeSeconds}));
    EXPECT_EQ(c[1].numbers.back(), 0.25);
    EXPECT_EQ(c[2].kind, Kind::LONG_PRESS);
    EXPECT_EQ(c[2].numbers, (std::vector<double>{5, 6, ScriptCommand::kLongPressSeconds}));
    EXPECT_EQ(c[3].numbers.back(), 2.0);
    EXPECT_EQ(c[4].kind, Kind::PINCH);
    EXPECT_EQ(c[4].numbers,
              (std::vector<double>{10, 20, 50, 100, ScriptCommand::kTwoFingerSeconds}));
    EXPECT_EQ(c[5].kind, Kind::ROTATE);
    // Degrees may be negative, unlike the radius, which must be above 0.
    EXPECT_EQ(c[5].numbers, (std::vector<double>{10, 20, 40, -90, 1}));
}

TEST(ScriptTest, TheFirstBadLineStopsTheReadingWithItsNumber) {
    struct Case {
        std::string source;
        int line;
        std::string error;
    };
    const Case cases[] = {
        {"step 1\nfly away\n", 2, "unknown command 'fly'"},
        {"advance\n", 1, "'advance' wants SECONDS (0 to 86400)"},
        {"advance -1\n", 1, "'advance' wants SECONDS (0 to 86400)"},
        {"step 1.5\n", 1, "'step' wants a number of frames"},
        {"tap 10\n", 1, "'tap' wants X Y, or frame|tag|text|name VALUE"},
        {"tap colour red\n", 1, "'tap' wants X Y, or frame|tag|text|name VALUE"},
        {"tap tag seven\n", 1, "a tag is a whole number, not 'seven'"},
        {"down 10 1 1\n", 1, "'down' wants FINGER X Y (fingers 0 to 9)"},
        {"up\n", 1, "'up' wants FINGER (0 to 9)"},
        {"back now\n", 1, "'back' takes no arguments"},
        {"clock soon\n", 1, "'clock' wants +SECONDS, -SECONDS or SECONDS since 1970"},
        {"expect node name\n", 1, "'expect node' wants frame|tag|text|name VALUE"},
        {"expect text \"unclosed\n", 1, "a quoted value is not closed"},
        {"expect text a\"b\"\n", 1,
         "'expect' wants scene CLASS, node KEY VALUE, no node KEY VALUE, text NAME \"TEXT\", "
         "file PATH [\"TEXT\"], profile KEY VALUE, video, no video or notice \"TEXT\""},
        {"expect profile GemsCount\n", 1,
         "'expect' wants scene CLASS, node KEY VALUE, no node KEY VALUE, text NAME \"TEXT\", "
         "file PATH [\"TEXT\"], profile KEY VALUE, video, no video or notice \"TEXT\""},
        {"expect file host.log \"\"\n", 1, "'expect file PATH \"TEXT\"' wants a text to look for"},
        {"video\n", 1, "'video' wants watch, finish or skip"},
        {"video rewind\n", 1, "'video' wants watch, finish or skip"},
        {"solve 0\n", 1, "'solve' wants nothing, or the number of actions to make (1 or more)"},
        {"solve 2.5\n", 1, "'solve' wants nothing, or the number of actions to make (1 or more)"},
        {"solve 1 2\n", 1, "'solve' wants nothing, or the number of actions to make (1 or more)"},
        {"swipe 1 2 3\n", 1, "'swipe' wants X1 Y1 X2 Y2 [SECONDS]"},
        {"swipe 1 2 3 4 0\n", 1, "'swipe' wants X1 Y1 X2 Y2 [SECONDS]"},
        {"longpress 1\n", 1, "'longpress' wants X Y [SECONDS]"},
        {"longpress 1 2 -1\n", 1, "'longpress' wants X Y [SECONDS]"},
        {"pinch 1 2 0 50\n", 1, "'pinch' wants X Y FROM TO [SECONDS] (distances above 0)"},
        {"pinch 1 2 50\n", 1, "'pinch' wants X Y FROM TO [SECONDS] (distances above 0)"},
        {"rotate 1 2 0 90\n", 1, "'rotate' wants X Y RADIUS DEGREES [SECONDS] (a radius above 0)"},
        {"rotate 1 2 40 right\n", 1,
         "'rotate' wants X Y RADIUS DEGREES [SECONDS] (a radius above 0)"},
        {"screenshot shot.jpg\n", 1,
         "screenshots are PNG files: the name must end with .png, not 'shot.jpg'"},
        {"# fine\n\n  \"step\" 1\n", 3, "unknown command 'step'"},
    };
    for (const Case& c : cases) {
        const ParsedScript script = parseScript(c.source);
        // The source is printed on a mismatch, since all rows fail at these same two lines.
        EXPECT_EQ(script.errorLine, c.line) << c.source;
        EXPECT_EQ(script.error, c.error) << c.source;
    }
}

// Merge stands alone on its line and takes no count, unlike solve; an argument is an error even
// when the lines before it are good.
TEST(ScriptTest, MergeIsOneStepInTheCardEnhancer) {
    const ParsedScript script = parseScript("merge\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].kind, Kind::MERGE);
    EXPECT_EQ(parseScript("step 1\nmerge 2\n").error, "'merge' takes no arguments");
}

}  // namespace
