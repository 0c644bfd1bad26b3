/*
 * Checks the command-line parser from the outside: argument lists go in, and what comes back is an
 * error text together with the options read. The parse helper is the only way in, so a test needs
 * no process or window of its own. An accepted list must leave the error empty before its options
 * are looked at, and a refused one must give its message word for word. Two tests also search the
 * usage text, which ties the help to the options and script commands listed here.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The list holds only what follows the program name, so parse({}) stands for a launch with no
// arguments at all.
CommandLineResult parse(std::vector<std::string> arguments) {
    return parseCommandLine(arguments);
}

TEST(CommandLineTest, EveryOptionIsRead) {
    // Both spellings of a value are mixed on purpose: "--seed=42" carries it after an equals sign,
    // the other options take the next argument. The script also makes --clock acceptable, which is
    // refused without a headless run.
    const CommandLineResult result =
        parse({"--headless", "--script", "play.txt", "--seed=42", "--profile-dir", "/tmp/p",
               "--resources", "/res", "--clock", "1700000000", "--size", "960x640", "--level",
               "LevelSumo", "--cloud-dir", "/tmp/cloud", "--cloud-offline"});
    // ASSERT ends the test on a refused line, so the checks below read only options that were
    // accepted.
    ASSERT_EQ(result.error, "");
    const LaunchOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_EQ(o.seed, 42);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.resourceDir, "/res");
    EXPECT_EQ(o.clockSeconds, 1700000000);
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 640);
    EXPECT_EQ(o.level, "LevelSumo");
    EXPECT_EQ(o.cloudDir, "/tmp/cloud");
    EXPECT_TRUE(o.cloudOffline);
}

TEST(CommandLineTest, DefaultsAreAWindowOfTheGameSize) {
    const CommandLineResult result = parse({});
    ASSERT_EQ(result.error, "");
    EXPECT_FALSE(result.options.headless);
    EXPECT_EQ(result.options.width, 1136);
    EXPECT_EQ(result.options.height, 640);
    // Seed and clock are optionals, so "not given" stays distinct from a given 0.
    EXPECT_FALSE(result.options.seed.has_value());
    EXPECT_FALSE(result.options.clockSeconds.has_value());
    EXPECT_EQ(result.options.cloudDir, "") << "\"cloud\" inside the writable directory";
    EXPECT_FALSE(result.options.cloudOffline);
    // An equals sign with nothing after it counts as a missing value and is refused, not taken as
    // the default.
    EXPECT_EQ(parse({"--cloud-dir="}).error, "--cloud-dir wants a directory");
}

TEST(CommandLineTest, AScriptRunsHeadlessAndHelpNeedsNothingElse) {
    // No --headless is passed here: a script, an autoplay or a monkey run turns it on by itself.
    EXPECT_TRUE(parse({"--script", "a.txt"}).options.headless);
    const CommandLineResult autoplay = parse({"--autoplay", "3", "--seed", "1"});
    EXPECT_EQ(autoplay.error, "");
    EXPECT_TRUE(autoplay.options.headless);
    EXPECT_EQ(autoplay.options.autoplayRuns, 3);
    // --clock is accepted because a monkey run is headless too, although the message for a lone
    // --clock names only --script.
    const CommandLineResult monkey = parse({"--monkey", "20000", "--clock", "1700000000"});
    EXPECT_EQ(monkey.error, "");
    EXPECT_TRUE(monkey.options.headless);
    EXPECT_EQ(monkey.options.monkeyFrames, 20000u);
    // --headless alone is an error, as the table in the next test shows; --help lifts that demand.
    const CommandLineResult help = parse({"--headless", "--help"});
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.options.help);
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The rows cover unknown options, missing values, malformed numbers and options that exclude
    // each other. "7x" fails for its trailing letter. The seed of twenty nines is beyond the
    // 64-bit range and gets the same message as text would, so overflow is neither wrapped nor
    // clamped. "0x640" is refused as a size of width 0, and "960x-1" for its negative height.
    const Case cases[] = {
        {{"--fly"}, "unknown argument '--fly'"},
        {{"--seed"}, "--seed wants a value"},
        {{"--seed", "7x"}, "--seed wants a whole number, not '7x'"},
        {{"--seed", "99999999999999999999"},
         "--seed wants a whole number, not '99999999999999999999'"},
        {{"--size", "960"}, "--size wants WIDTHxHEIGHT in pixels, such as 960x640, not '960'"},
        {{"--size", "0x640"}, "--size wants WIDTHxHEIGHT in pixels, such as 960x640, not '0x640'"},
        {{"--size", "960x-1"},
         "--size wants WIDTHxHEIGHT in pixels, such as 960x640, not '960x-1'"},
        {{"--headless"}, "--headless needs --script FILE, --autoplay RUNS or --monkey FRAMES"},
        {{"--monkey", "0"}, "--monkey wants a number of frames (1 or more), not '0'"},
        {{"--monkey", "9", "--script", "a"},
         "--monkey plays by itself; it takes no --script or --autoplay"},
        {{"--monkey", "9", "--demo"}, "--monkey plays the game; it takes no --demo"},
        {{"--autoplay", "0"}, "--autoplay wants a number of runs (1 or more), not '0'"},
        {{"--autoplay", "many"}, "--autoplay wants a number of runs (1 or more), not 'many'"},
        {{"--autoplay", "3", "--script", "a"}, "--autoplay plays by itself; it takes no --script"},
        {{"--autoplay", "3", "--level", "DoubleVindlet"},
         "--autoplay plays the game's runs from the main screen; it takes no --level"},
        {{"--clock", "5"}, "--clock sets the simulated clock of a headless run; add --script FILE"},
        {{"--script", "a", "--clock", "1.5"}, "--clock wants whole seconds since 1970, not '1.5'"},
        {{"--script", "a", "--close-after", "3"},
         "--close-after is for the window; a script ends by itself"},
        {{"--level="}, "--level wants a level name"},
        {{"--demo", "--level", "DoubleVindlet"},
         "--level starts a level of the game; the demo has none"},
    };
    // EXPECT lets the remaining rows run after a mismatch. The first argument labels the failing
    // row, so a row's list must not be empty.
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.arguments).error, c.error) << c.arguments.front();
    }
}

TEST(CommandLineTest, TheCrashTestOptionsAreForHeadlessRuns) {
    // The script is there to make the run headless; the same option without it is refused below.
    const CommandLineResult result =
        parse({"--script", "a", "--kill-at-file-call", "12", "--file-versions", "/tmp/versions"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.killAtFileCall, 12);
    EXPECT_EQ(result.options.fileVersionsDir, "/tmp/versions");
    EXPECT_EQ(parse({"--kill-at-file-call", "3"}).error,
              "--kill-at-file-call and --file-versions are for headless runs");
    // File calls are counted from 1, so 0 names no call and is an error, not a way to switch the
    // option off.
    EXPECT_EQ(parse({"--script", "a", "--kill-at-file-call", "0"}).error,
              "--kill-at-file-call wants a call number (1 or more), not '0'");
    EXPECT_EQ(parse({"--script", "a", "--file-versions="}).error,
              "--file-versions wants a directory");
    const std::string help = usageText();
    for (const char* word : {"--kill-at-file-call", "--file-versions", "merge"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

TEST(CommandLineTest, HelpListsEveryOptionAndCommand) {
    const std::string help = usageText();
    // The list is kept by hand: a new option or script command is checked only once it is added
    // here. The search is for plain substrings, so an entry may be a phrase such as "expect no
    // node".
    for (const char* word : {"--headless",    "--script",       "--seed",
                             "--profile-dir", "--resources",    "--clock",
                             "--size",        "--level",        "--help",
                             "advance",       "step",           "tap",
                             "down",          "move",           "up",
                             "drag",          "back",           "background",
                             "foreground",    "clock",          "expect scene",
                             "expect node",   "expect no node", "expect text",
                             "expect file",   "expect profile", "dump",
                             "screenshot",    "video watch",    "video finish",
                             "video skip",    "expect video",   "expect no video",
                             "expect notice", "--close-after",  "--demo",
                             "host.log",      "--cloud-dir",    "--cloud-offline",
                             "--autoplay",    "solve",          "swipe",
                             "longpress",     "pinch",          "rotate",
                             "Ctrl",          "--monkey"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
}

}  // namespace
