/*
 * Turns the program's arguments into launch options and builds the help text. Flags without a
 * value are matched directly; other options are looked up by name in a table whose handlers check
 * the text and store it. Once the arguments are read, a second stage turns headless on where a
 * mode implies it and refuses combinations that do not go together. The first problem found is
 * returned as a message beside options that may be half filled, so a caller has to look at the
 * error before using them.
 */
#include "app/CommandLine.h"

#include "app/Script.h"
#include "services/GameCenterManagerAndroid.h"
#include "services/hosts/DesktopHost.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Reads a decimal number that must fill the whole text and lie within low and high, both included.
// On failure out keeps its old value, so callers can report the text without undoing anything. As
// strtoll does the reading, leading spaces and a plus sign are accepted.
bool parseWhole(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) {
        return false;
    }
    // strtoll sets errno when a number overflows but does not clear it on success, so a value left
    // by an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // end stops at the first character not used: for "12x" it points at the x, and for "abc" at
    // the a, since nothing was read. Only a text used up to its terminator passes.
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first x, in either case, and reads each side as a whole number. "960x640" gives
// 960 and 640; "960x640x2" fails because its second half is "640x2". Width and height are written
// together at the end, so a bad height does not leave a new width behind.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    long long w = 0;
    long long h = 0;
    // Larger than any picture the engine takes.
    constexpr long long kLargest = 16384;
    // An empty side, as in "960x" or "x640", is refused by parseWhole, and the lower bound of 1
    // keeps out zero and negative sizes.
    if (!parseWhole(text.substr(0, x), 1, kLargest, w) ||
        !parseWhole(text.substr(x + 1), 1, kLargest, h)) {
        return false;
    }
    // Both values are at most 16384 here, so narrowing them to int loses nothing.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

using ValueHandler = std::function<std::string(const std::string&, LaunchOptions&)>;

// Each handler answers an error, or "" when the value was taken.
const std::map<std::string, ValueHandler>& valueOptions() {
    // Built at the first call and shared by later ones, so iterators from separate calls belong to
    // one map and can be compared. To add an option that takes a value, add an entry here, a field
    // in LaunchOptions and a line in the usage text.
    static const std::map<std::string, ValueHandler> options = {
        {"--script",
         [](const std::string& value, LaunchOptions& o) {
             // Taken unchecked. An empty value, as in "--script=", leaves the field empty, which
             // the later checks read as no script given.
             o.scriptFile = value;
             return std::string();
         }},
        {"--autoplay",
         [](const std::string& value, LaunchOptions& o) {
             long long runs = 0;
             // Keeps the number well inside an int for the cast below. The lower bound of 1 leaves
             // 0 free to mean that autoplay was not asked for.
             constexpr long long kMostRuns = 1'000'000;
             if (!parseWhole(value, 1, kMostRuns, runs)) {
                 return "--autoplay wants a number of runs (1 or more), not '" + value + "'";
             }
             o.autoplayRuns = static_cast<int>(runs);
             return std::string();
         }},
        {"--monkey",
         [](const std::string& value, LaunchOptions& o) {
             long long frames = 0;
             // This limit needs more than 32 bits, which is why the field is a 64-bit count. Zero
             // is refused because it stands for no monkey run.
             constexpr long long kMostFrames = 1'000'000'000'000LL;
             if (!parseWhole(value, 1, kMostFrames, frames)) {
                 return "--monkey wants a number of frames (1 or more), not '" + value + "'";
             }
             o.monkeyFrames = static_cast<std::uint64_t>(frames);
             return std::string();
         }},
        {"--seed",
         [](const std::string& value, LaunchOptions& o) {
             long long seed = 0;
             // The range is that of long, which is 32 bits wide on some platforms, so a larger
             // number is refused instead of being cut by the cast. Zero and negative seeds are
             // valid: the field is optional, so a seed of 0 still differs from none.
             if (!parseWhole(value, LONG_MIN, LONG_MAX, seed)) {
                 return "--seed wants a whole number, not '" + value + "'";
             }
             o.seed = static_cast<long>(seed);
             return std::string();
         }},
        {"--profile-dir",
         [](const std::string& value, LaunchOptions& o) {
             o.profileDir = value;
             return std::string();
         }},
        {"--cloud-dir",
         [](const std::string& value, LaunchOptions& o) {
             // An empty directory in the options means the default place, so an explicit empty
             // value is refused rather than quietly taken as the default.
             if (value.empty()) {
                 return std::string("--cloud-dir wants a directory");
             }
             o.cloudDir = value;
             return std::string();
         }},
        {"--resources",
         [](const std::string& value, LaunchOptions& o) {
             o.resourceDir = value;
             return std::string();
         }},
        {"--clock",
         [](const std::string& value, LaunchOptions& o) {
             long long seconds = 0;
             // Both ends of the 64-bit seconds that dates are kept in, short of overflowing
             // when turned into microseconds.
             constexpr long long kLimit = 9'000'000'000'000LL;
             // At the limit, 9,000,000,000,000 seconds make 9.0e18 microseconds, just under the
             // 64-bit maximum of about 9.22e18. Negative values are times before 1970.
             if (!parseWhole(value, -kLimit, kLimit, seconds)) {
                 return "--clock wants whole seconds since 1970, not '" + value + "'";
             }
             o.clockSeconds = seconds;
             return std::string();
         }},
        {"--size",
         [](const std::string& value, LaunchOptions& o) {
             // The option fields are passed straight in; since parseSize writes them only on
             // success, a bad size leaves the previous width and height in place.
             if (!parseSize(value, o.width, o.height)) {
                 return "--size wants WIDTHxHEIGHT in pixels, such as 960x640, not '" + value + "'";
             }
             return std::string();
         }},
        {"--level",
         [](const std::string& value, LaunchOptions& o) {
             // An empty name would look the same as no --level at all to the checks that follow,
             // so it is reported here.
             if (value.empty()) {
                 return std::string("--level wants a level name");
             }
             o.level = value;
             return std::string();
         }},
        {"--close-after",
         [](const std::string& value, LaunchOptions& o) {
             char* end = nullptr;
             const double seconds = std::strtod(value.c_str(), &end);
             // strtod also reads "inf" and "nan" and turns "1e999" into infinity, so the finite
             // test is needed besides the check for leftover characters. Zero is refused because
             // it means that no closing time was set.
             if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0) {
                 return "--close-after wants a number of seconds, not '" + value + "'";
             }
             o.closeAfterSeconds = seconds;
             return std::string();
         }},
        {"--kill-at-file-call",
         [](const std::string& value, LaunchOptions& o) {
             long long call = 0;
             // Calls are counted from 1, as 0 in the options means never.
             if (!parseWhole(value, 1, LONG_MAX, call)) {
                 return "--kill-at-file-call wants a call number (1 or more), not '" + value + "'";
             }
             o.killAtFileCall = static_cast<long>(call);
             return std::string();
         }},
        {"--file-versions",
         [](const std::string& value, LaunchOptions& o) {
             // Empty means that no versions are kept, so the option has to name a directory.
             if (value.empty()) {
                 return std::string("--file-versions wants a directory");
             }
             o.fileVersionsDir = value;
             return std::string();
         }},
    };
    return options;
}

}  // namespace

// Walks the arguments once, then checks the options against each other. When an option is repeated
// the last one wins: "--seed 1 --seed 2" ends with 2. Errors from the walk return at once, before
// any check of combinations.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    LaunchOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Help does not end the walk, so an unknown argument after it is still reported as an
        // error.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        // The plain flags are compared with the whole argument before any split at '='.
        // "--headless=1" therefore matches no flag, is not in the table either, and ends as an
        // unknown argument.
        if (argument == "--headless") {
            options.headless = true;
            continue;
        }
        if (argument == "--cloud-offline") {
            options.cloudOffline = true;
            continue;
        }
        if (argument == "--demo") {
            options.demo = true;
            continue;
        }
        std::string name = argument;
        // Stays unset unless the argument carries its own value. That keeps "--seed=", with an
        // empty value, apart from "--seed", which takes the next argument.
        std::optional<std::string> value;
        const std::size_t equals = argument.find('=');
        // rfind with position 0 tests only the start of the text. The split is at the first '=',
        // so "--profile-dir=a=b" gives the value "a=b".
        if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const auto handler = valueOptions().find(name);
        if (handler == valueOptions().end()) {
            // Names the argument as typed, with its '=' part, not just the name looked up.
            result.error = "unknown argument '" + argument + "'";
            return result;
        }
        if (!value) {
            // Without this test an option at the very end would read past the last argument.
            if (i + 1 >= arguments.size()) {
                result.error = name + " wants a value";
                return result;
            }
            // Moving the index on keeps the value from being read as an option in the next round.
            // It is taken whatever it looks like: "--seed -5" works, and "--script --demo" takes
            // "--demo" as the file.
            value = arguments[++i];
        }
        // A handler that took its value returns an empty text, so the error stays empty and the
        // walk goes on.
        result.error = handler->second(*value, options);
        if (!result.error.empty()) {
            return result;
        }
    }
    // A request for help skips the checks of combinations, so "--help --headless" is accepted
    // although --headless alone is not.
    if (options.help) {
        return result;
    }
    // A script, the autoplay and the monkey only run headless; saying so twice is not needed.
    const bool monkey = options.monkeyFrames > 0;
    if (!options.scriptFile.empty() || options.autoplayRuns > 0 || monkey) {
        // Has to come before the checks below, which test headless: with it set, "--script FILE
        // --clock 0" passes without --headless, and "--script FILE --close-after 3" is refused.
        options.headless = true;
    }
    // Only the first rule that matches is reported, so the order decides which message is shown.
    // With a script, autoplay and the monkey all given, the message is the one about autoplay and
    // the script.
    if (!options.scriptFile.empty() && options.autoplayRuns > 0) {
        result.error = "--autoplay plays by itself; it takes no --script";
    } else if (monkey && (!options.scriptFile.empty() || options.autoplayRuns > 0)) {
        result.error = "--monkey plays by itself; it takes no --script or --autoplay";
    } else if (monkey && options.demo) {
        // Only the demo is refused with the monkey; a --level beside it passes these checks.
        result.error = "--monkey plays the game; it takes no --demo";
    } else if (options.autoplayRuns > 0 && (!options.level.empty() || options.demo)) {
        // The message names one culprit. When both --level and --demo are given, it names --demo.
        result.error = "--autoplay plays the game's runs from the main screen; it takes no " +
                       std::string(options.demo ? "--demo" : "--level");
    } else if (options.headless && options.scriptFile.empty() && options.autoplayRuns == 0 &&
               !monkey) {
        // Reached only when --headless was typed with nothing to run, since the three modes that
        // turn it on by themselves are ruled out by the condition.
        result.error = "--headless needs --script FILE, --autoplay RUNS or --monkey FRAMES";
    } else if (options.clockSeconds && !options.headless) {
        // This asks whether a clock was given, not whether it is non-zero, so "--clock 0", the
        // start of 1970, counts as set.
        result.error = "--clock sets the simulated clock of a headless run; add --script FILE";
    } else if (options.closeAfterSeconds > 0.0 && options.headless) {
        result.error = "--close-after is for the window; a script ends by itself";
    } else if (!options.level.empty() && options.demo) {
        result.error = "--level starts a level of the game; the demo has none";
    } else if ((options.killAtFileCall > 0 || !options.fileVersionsDir.empty()) &&
               !options.headless) {
        // One message covers both options, whichever of them was used in a window run.
        result.error = "--kill-at-file-call and --file-versions are for headless runs";
    }
    // The options are returned even with an error set, and an empty error is the only sign of
    // success.
    return result;
}

// Joins raw text pieces with figures taken from the constants of the services and script commands,
// so the help follows when one of those constants changes. The option list itself is written by
// hand and must be kept in step with parseCommandLine.
std::string usageText() {
    using Host = LL::DesktopHost;
    using Screen = LL::DesktopHostScreen;
    // The %g format drops trailing zeros: 2.0 becomes "2 s" and 0.25 becomes "0.25 s". It prints
    // at most six significant digits, so the text fits the buffer easily.
    const auto seconds = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g s", value);
        return std::string(text);
    };
    // Raw literals keep line breaks and spaces as typed, so the column layout here is what the
    // user sees. Where a piece after a figure begins with a closing parenthesis, that character is
    // text: it closes one opened before the figure, as in "(at most once in". The first addition
    // joins a literal to a std::string, which makes the whole chain a string.
    return R"(usage: bolo [OPTIONS]
       bolo --headless --script FILE [OPTIONS]
       bolo --headless --autoplay RUNS [--seed N] [OPTIONS]
       bolo --headless --monkey FRAMES [--seed N] [OPTIONS]

Without --headless, bolo opens a window. The mouse is a finger: a quick drag is a swipe, a
press held still a long press. The right button holds a second finger where it went down;
a left press with Ctrl held moves a second finger mirrored through the window's centre, for
pinches (towards or away from the centre) and rotations (around it). Escape or Backspace is
the back key, F12 saves a screenshot into the writable directory.

options:
  --headless          run without a window (needs --script, --autoplay or --monkey)
  --script FILE       run FILE's commands through the headless harness
  --autoplay RUNS     headless: play RUNS whole runs from the main screen with the level
                      solvers, each ending at a slot from 1 to 12 drawn from the seed (the
                      solver stops and the time runs out), through the extra-time offer and
                      the score screen home again, waiting on the simulated clock for energy
                      when there is none; one line per level and per run, and the simulated
                      seconds per wall second at the end. Exits with 1 when a level's solver
                      cannot win it or a screen or popup shows for 60 simulated seconds with no
                      way on. Without --seed the seed is the launch time, printed first
  --monkey FRAMES     headless: play at random for FRAMES frames of 1/60 s: taps (mostly on
                      what can be touched, the top popup's first), drags, swipes, long presses,
                      pinches, rotations and overlapping fingers, the back key, trips to the
                      background, the clock moved forward and back, rewarded videos asked for,
                      finished, skipped and left to play out. After every action it checks that
                      a screen runs and that the profile on disk reads back whole; when the
                      game quits it is launched again on the same profile. Exits with 1 on the
                      first failure, naming the frame and the last actions. One seed (--seed,
                      default 1) plays the same run every time; at the end it prints the
                      frames, the actions and the screens and popups it reached
  --seed N            seed the game's random generator with N instead of the launch time
  --profile-dir DIR   the writable directory (profile and saved files)
  --cloud-dir DIR     where the saved game is kept (default: "cloud" inside the writable
                      directory); two profile directories with one cloud directory are two
                      devices of one player
  --cloud-offline     the device is offline: its saves wait in its profile directory and
                      reach the cloud directory at the next launch without this option, as
                      a conflict when another device saved meanwhile
  --resources DIR     the resource root (default: "resources" beside the executable)
  --clock SECONDS     headless: start the simulated clock at SECONDS since 1970 (UTC)
  --size WxH          window size, or the emulated device's screen (default 1136x640)
  --level NAME        start straight into the level NAME through the loading screen, in the
                      first slot of the run that plays it, with a fresh run's time (window
                      and script alike); a name that cannot be started exits with 2 and
                      lists the levels that can
  --close-after S     window: close after S seconds
  --demo              run the engine's demo scene instead of the game
  --kill-at-file-call N
                      headless: die by SIGKILL before the Nth system call (open, write,
                      fsync, close, rename) of the durable file writes, as a crash would
                      (with this option or the next, the syncs are counted, not made: a
                      killed process loses nothing that the kernel holds)
  --file-versions DIR headless: copy each version of a file into DIR as it is put in place,
                      listed with its path in DIR/index
  --help              this text

the platform's services (the desktop host, in the writable directory):
  The player is signed in from the start. Sign-in, leaderboards and achievements are kept in
  files; analytics, ads, shares and notifications are lines of host.log. The saved game
  follows the progress at launch, on each return to the foreground and as it changes (at
  most once in )" +
           seconds(static_cast<double>(LL::GameCenterManagerAndroid::kSynchronizeIntervalSeconds)) +
           R"(): it is merged with the slot in the cloud directory, the better of each
  field winning, and a conflict of two versions is merged the same way. The saved-games
  screen lists the slot and loads it when chosen.
  A rewarded video covers the game for )" +
           seconds(Host::kVideoSeconds) + R"(, counting
  down: it pays its reward at the end; the Skip button, Escape, Backspace, Space or Return
  skips it without one. Notifications show as a line at the top of the screen for )" +
           seconds(Screen::kNoticeSeconds) + R"(
  when scheduled and again when due. In the window the services answer from a thread of
  their own after real delays; under --headless they answer at fixed simulated delays
  (sign-in )" +
           seconds(Host::kSignInDelay) + ", scores " + seconds(Host::kScoresDelay) +
           ", video started " + seconds(Host::kVideoStartedDelay) +
           R"(), so that a seed and a script
  replay exactly. Scripted taps and keys reach a covering video first, as the window's do.
  Films play for their length on the simulated clock, decoded and drawn when the script
  takes screenshots.

script commands, one a line ('#' starts a comment line; quote values with spaces):
  advance SECONDS           run frames for SECONDS of simulated time
  step N                    run N frames of 1/60 s
  tap X Y                   tap at a design point
  tap frame|tag|text|name VALUE
                            tap the centre of the first node with that sprite frame,
                            tag, label text or name
  down FINGER X Y           put a finger down
  move FINGER X Y           move a finger that is down
  up FINGER                 lift a finger where it is
  drag X1 Y1 X2 Y2 SECONDS  drag a free finger from one point to the other
  swipe X1 Y1 X2 Y2 [SECONDS]
                            the same drag, by default a flick of )" +
           seconds(ScriptCommand::kSwipeSeconds) + R"(
  longpress X Y [SECONDS]   hold a free finger still at a point (default )" +
           seconds(ScriptCommand::kLongPressSeconds) + R"(), then lift it
  pinch X Y FROM TO [SECONDS]
                            two free fingers on a level line through X Y, from FROM to TO
                            points apart (default )" +
           seconds(ScriptCommand::kTwoFingerSeconds) + R"()
  rotate X Y RADIUS DEGREES [SECONDS]
                            two free fingers RADIUS points either side of X Y, turning
                            DEGREES counter-clockwise (default )" +
           seconds(ScriptCommand::kTwoFingerSeconds) + R"()
  back                      press and release the back key
  background | foreground   send the application to the background, bring it back
  clock +SECONDS | -SECONDS move the simulated clock by SECONDS
  clock SECONDS             set the simulated clock to SECONDS since 1970
  video watch               ask the game's ad manager for a rewarded video, as a screen
                            offering a reward does
  video finish              end the video that shows as played to the end (rewarded)
  video skip                skip the video that shows (closed without a reward)
  expect scene CLASS        the running screen's class (its first layer's, else the scene's)
  expect node frame|tag|text|name VALUE
  expect no node frame|tag|text|name VALUE
  expect text NAME "TEXT"   the label named NAME shows TEXT
  expect file PATH          a file exists (relative to the writable directory)
  expect file PATH "TEXT"   ... and one of its lines contains TEXT (such as host.log)
  expect profile KEY VALUE  the profile's value of KEY reads VALUE: numbers as numbers,
                            true or false, texts as they are, none when there is none
  expect video | expect no video
                            whether a rewarded video covers the game
  expect notice "TEXT"      a notice line on screen contains TEXT
  solve                     the running level's solver plays it to a win, as a player would
                            (it waits for a level on its way in); it fails when no solver
                            knows the level or the level's time runs out first
  solve N                   only the solver's next N valid actions: the first one starts the
                            level's clock, which then runs on with no one playing
  merge                     one step of merging cards in the open card enhancer: a card of
                            the first pair dragged onto a slot, else the enhance button
                            (merge, speed-up while the gems allow it, collect), else close
  dump                      print the running scene's tree
  screenshot FILE.png       save what the screen shows (SDL's offscreen driver)

A failed expectation or a bad line stops the script with its line number and exit code 1;
bad options exit with 2.
)";
}
