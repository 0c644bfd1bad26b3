/*
 * Turns the text of a script into a list of commands, one to a line, and stops at the first line
 * that does not fit. A line is split into words, then a LineParser picks a handler by the first
 * word and fills in the command it was given. Handlers return an empty string on success and
 * otherwise the message to show, which parseScript stores with the line number. Only form and
 * ranges are checked here: whether a node, file or screen class exists is not looked at.
 */
#include "app/Script.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// The text has its quotes and escapes already removed, so `quoted` is the one trace of how the
// word was written. It also lets "" count as a word with empty text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Words separated by blanks; "double quotes" keep blanks, with \" and \\ inside them.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        Token token;
        // A quote opens a quoted value only at the start of a word. Inside a bare word, as in a"b,
        // it is an ordinary character.
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before anything else stays in the text, so "a\"b" gives a"b while
                // "dir\file" keeps its backslash. The bounds check comes first because a backslash
                // may be the last character of the line.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                } else {
                    token.text += c;
                }
            }
            if (!closed) {
                error = "a quoted value is not closed";
                return false;
            }
            // Without this, "ab"cd would quietly become two words, ab and cd, and shift the
            // arguments after them.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "a quoted value runs into the next word";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// The whole text must be one finite number: strtod stops at the first character it cannot use, so
// 12x leaves `end` on the x and is refused. The words inf and nan, which strtod does accept, fall
// to the isfinite check.
std::optional<double> number(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Goes by the value, not the spelling: 3.0 and 1e2 pass as 3 and 100, while 2.5 is refused. The
// range is checked before the cast, since casting a double that does not fit an int is undefined;
// `low` and `high` are both allowed.
std::optional<int> whole(const std::string& text, int low, int high) {
    const std::optional<double> value = number(text);
    if (!value || *value != std::floor(*value) || *value < low || *value > high) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Fingers are numbered from 0, so 9 is the highest a script can name.
constexpr int kMostFingers = 10;
// A day of frames: longer is a mistake in the script, not a wish.
constexpr double kLongestAdvance = 86400.0;

// Parses the words of one line into a command it holds by reference, which must outlive the
// parser. A handler may set the kind and some numbers before it finds a mistake, so after an error
// the command is half filled and must be dropped, as parseScript does.
class LineParser {
public:
    LineParser(std::vector<Token> tokens, ScriptCommand& command)
        : tokens_(std::move(tokens)), command_(command) {}

    // Needs at least one word, since it reads the first without a check. parseScript ensures this
    // by skipping blank lines before it splits them.
    std::string parse() {
        const std::string& verb = tokens_[0].text;
        static const std::map<std::string, std::string (LineParser::*)()> verbs = {
            {"advance", &LineParser::advance},
            {"step", &LineParser::step},
            {"tap", &LineParser::tap},
            {"down", &LineParser::down},
            {"move", &LineParser::move},
            {"up", &LineParser::up},
            {"drag", &LineParser::drag},
            {"swipe", &LineParser::swipe},
            {"longpress", &LineParser::longPress},
            {"pinch", &LineParser::pinch},
            {"rotate", &LineParser::rotate},
            {"back", &LineParser::back},
            {"background", &LineParser::background},
            {"foreground", &LineParser::foreground},
            {"clock", &LineParser::clock},
            {"expect", &LineParser::expect},
            {"video", &LineParser::video},
            {"dump", &LineParser::dump},
            {"screenshot", &LineParser::screenshot},
            {"solve", &LineParser::solve},
            {"merge", &LineParser::merge},
        };
        // A quoted first word is never a command: "tap" in quotes is reported as unknown, even
        // though its text matches.
        const auto found = tokens_[0].quoted ? verbs.end() : verbs.find(verb);
        if (found == verbs.end()) {
            return "unknown command '" + verb + "'";
        }
        return (this->*found->second)();
    }

private:
    // Counts the arguments without the verb, and `arg` skips the verb likewise. `arg` checks no
    // bounds, so handlers test the count first and rely on && and || to stop before a missing
    // argument is read.
    std::size_t count() const { return tokens_.size() - 1; }
    const std::string& arg(std::size_t i) const { return tokens_[i + 1].text; }

    // Reads arguments [first, first + n) as numbers into the command.
    bool numbers(std::size_t first, std::size_t n) {
        // Values read before a bad one stay in the command: for 5 x, the 5 is already stored when
        // false is returned.
        for (std::size_t i = first; i < first + n; ++i) {
            const std::optional<double> value = number(arg(i));
            if (!value) {
                return false;
            }
            command_.numbers.push_back(*value);
        }
        return true;
    }

    bool fingerAt(std::size_t i) {
        const std::optional<int> finger = whole(arg(i), 0, kMostFingers - 1);
        if (!finger) {
            return false;
        }
        command_.finger = *finger;
        return true;
    }

    // `frame|tag|text|name VALUE` at argument `i`.
    std::string nodeQuery(std::size_t i, const std::string& usage) {
        // The key and its value must be the last two arguments. For `tap tag 7`, i is 0 and the
        // count 2; for `expect no node tag 7`, i is 2 and the count 4.
        if (count() != i + 2) {
            return usage;
        }
        static const std::map<std::string, NodeQuery::Key> keys = {
            {"frame", NodeQuery::Key::FRAME},
            {"tag", NodeQuery::Key::TAG},
            {"text", NodeQuery::Key::TEXT},
            {"name", NodeQuery::Key::NAME},
        };
        const auto key = keys.find(arg(i));
        if (key == keys.end()) {
            return usage;
        }
        command_.node.key = key->second;
        command_.node.value = arg(i + 1);
        // Only a tag has to be a number. It is kept both as text and as an int, and negative tags
        // are allowed.
        if (key->second == NodeQuery::Key::TAG) {
            const std::optional<int> tag = whole(arg(i + 1), INT_MIN, INT_MAX);
            if (!tag) {
                return "a tag is a whole number, not '" + arg(i + 1) + "'";
            }
            command_.node.tag = *tag;
        }
        return "";
    }

    std::string advance() {
        command_.kind = Kind::ADVANCE;
        // The order of the tests matters: numbers[0] exists only once the count and the reading
        // have succeeded.
        if (count() != 1 || !numbers(0, 1) || command_.numbers[0] < 0.0 ||
            command_.numbers[0] > kLongestAdvance) {
            return "'advance' wants SECONDS (0 to 86400)";
        }
        return "";
    }

    std::string step() {
        command_.kind = Kind::STEP;
        // The same limit of a day, counted at 60 frames a second: 86400 * 60 = 5184000 frames,
        // which fits an int. Zero frames is accepted.
        const std::optional<int> frames =
            count() == 1 ? whole(arg(0), 0, static_cast<int>(kLongestAdvance * 60)) : std::nullopt;
        if (!frames) {
            return "'step' wants a number of frames";
        }
        command_.numbers.push_back(*frames);
        return "";
    }

    std::string tap() {
        const std::string usage = "'tap' wants X Y, or frame|tag|text|name VALUE";
        // Both forms of tap have two arguments, so the position is tried first and anything not
        // made of two numbers is read as a node query. `tap 10 20` is a position, while `tap tag
        // 20` fails on its first word and goes on below.
        if (count() == 2 && numbers(0, 2)) {
            command_.kind = Kind::TAP_AT;
            return "";
        }
        // The failed try may have stored its first number, which does not belong to a node query.
        command_.numbers.clear();
        command_.kind = Kind::TAP_NODE;
        return nodeQuery(0, usage);
    }

    std::string down() {
        command_.kind = Kind::DOWN;
        if (count() != 3 || !fingerAt(0) || !numbers(1, 2)) {
            return "'down' wants FINGER X Y (fingers 0 to 9)";
        }
        return "";
    }

    std::string move() {
        command_.kind = Kind::MOVE;
        if (count() != 3 || !fingerAt(0) || !numbers(1, 2)) {
            return "'move' wants FINGER X Y (fingers 0 to 9)";
        }
        return "";
    }

    std::string up() {
        command_.kind = Kind::UP;
        if (count() != 1 || !fingerAt(0)) {
            return "'up' wants FINGER (0 to 9)";
        }
        return "";
    }

    std::string drag() {
        command_.kind = Kind::DRAG;
        // The time is required here and may be 0, unlike in the gestures below, where it may be
        // left out but must be above 0.
        if (count() != 5 || !numbers(0, 5) || command_.numbers[4] < 0.0 ||
            command_.numbers[4] > kLongestAdvance) {
            return "'drag' wants X1 Y1 X2 Y2 SECONDS";
        }
        return "";
    }

    // `positions` numbers, then SECONDS or the default; false when the line does not fit.
    bool gesture(Kind kind, std::size_t positions, double defaultSeconds) {
        command_.kind = kind;
        if ((count() != positions && count() != positions + 1) || !numbers(0, count())) {
            return false;
        }
        // Once this has run, the list holds `positions` numbers and then the time, whether or not
        // the script gave one. `swipe 0 0 50 0` has four numbers and gets the default as its
        // fifth; with a fifth argument, that one is the time.
        if (count() == positions) {
            command_.numbers.push_back(defaultSeconds);
        }
        const double seconds = command_.numbers.back();
        return seconds > 0.0 && seconds <= kLongestAdvance;
    }

    std::string swipe() {
        return gesture(Kind::SWIPE, 4, ScriptCommand::kSwipeSeconds)
                   ? ""
                   : "'swipe' wants X1 Y1 X2 Y2 [SECONDS]";
    }

    std::string longPress() {
        return gesture(Kind::LONG_PRESS, 2, ScriptCommand::kLongPressSeconds)
                   ? ""
                   : "'longpress' wants X Y [SECONDS]";
    }

    std::string pinch() {
        // The gesture must be read first, as it fills the list that the distances at 2 and 3 are
        // taken from. Zero or negative distances are refused.
        if (!gesture(Kind::PINCH, 4, ScriptCommand::kTwoFingerSeconds) ||
            command_.numbers[2] <= 0.0 || command_.numbers[3] <= 0.0) {
            return "'pinch' wants X Y FROM TO [SECONDS] (distances above 0)";
        }
        return "";
    }

    std::string rotate() {
        // Only the radius has to be above 0; the degrees may be negative or zero.
        if (!gesture(Kind::ROTATE, 4, ScriptCommand::kTwoFingerSeconds) ||
            command_.numbers[2] <= 0.0) {
            return "'rotate' wants X Y RADIUS DEGREES [SECONDS] (a radius above 0)";
        }
        return "";
    }

    std::string bare(Kind kind, const char* verb) {
        command_.kind = kind;
        return count() == 0 ? "" : std::string("'") + verb + "' takes no arguments";
    }
    std::string back() { return bare(Kind::BACK, "back"); }
    std::string background() { return bare(Kind::BACKGROUND, "background"); }
    std::string foreground() { return bare(Kind::FOREGROUND, "foreground"); }
    std::string dump() { return bare(Kind::DUMP, "dump"); }
    std::string merge() { return bare(Kind::MERGE, "merge"); }

    std::string clock() {
        const std::string usage = "'clock' wants +SECONDS, -SECONDS or SECONDS since 1970";
        if (count() != 1) {
            return usage;
        }
        const std::string& text = arg(0);
        // The sign chooses the meaning, so it is looked at in the text before the number is read:
        // +60 and -60 are shifts by a minute, while 60 is a point in time, one minute into 1970.
        const bool relative = !text.empty() && (text[0] == '+' || text[0] == '-');
        command_.kind = relative ? Kind::CLOCK_BY : Kind::CLOCK_AT;
        const std::optional<double> seconds = number(text);
        if (!seconds || std::fabs(*seconds) > 9e12) {
            return usage;
        }
        command_.numbers.push_back(*seconds);
        return "";
    }

    std::string video() {
        static const std::map<std::string, Kind> actions = {
            {"watch", Kind::VIDEO_WATCH},
            {"finish", Kind::VIDEO_FINISH},
            {"skip", Kind::VIDEO_SKIP},
        };
        // With a wrong count the lookup is skipped, so a missing or extra argument ends in the
        // same message as an unknown word.
        const auto action = count() == 1 ? actions.find(arg(0)) : actions.end();
        if (action == actions.end()) {
            return "'video' wants watch, finish or skip";
        }
        command_.kind = action->second;
        return "";
    }

    std::string expect() {
        const std::string usage =
            "'expect' wants scene CLASS, node KEY VALUE, no node KEY VALUE, text NAME \"TEXT\", "
            "file PATH [\"TEXT\"], profile KEY VALUE, video, no video or notice \"TEXT\"";
        if (count() == 0) {
            return usage;
        }
        // Each form is matched by its first word and its count together, and whatever matches none
        // reaches the general usage at the end. The node forms leave the exact count to nodeQuery,
        // so that their mistakes get a narrower message.
        const std::string& what = arg(0);
        if (what == "scene" && count() == 2) {
            command_.kind = Kind::EXPECT_SCENE;
            command_.name = arg(1);
            return "";
        }
        if (what == "node") {
            command_.kind = Kind::EXPECT_NODE;
            return nodeQuery(1, "'expect node' wants frame|tag|text|name VALUE");
        }
        // `no` begins two forms, told apart by the second word. The count is tested before that
        // word is read, because `expect no` alone has none.
        if (what == "no" && count() >= 2 && arg(1) == "node") {
            command_.kind = Kind::EXPECT_NO_NODE;
            return nodeQuery(2, "'expect no node' wants frame|tag|text|name VALUE");
        }
        if (what == "video" && count() == 1) {
            command_.kind = Kind::EXPECT_VIDEO;
            return "";
        }
        if (what == "no" && count() == 2 && arg(1) == "video") {
            command_.kind = Kind::EXPECT_NO_VIDEO;
            return "";
        }
        if (what == "notice" && count() == 2) {
            command_.kind = Kind::EXPECT_NOTICE;
            command_.value = arg(1);
            return "";
        }
        if (what == "text" && count() == 3) {
            command_.kind = Kind::EXPECT_TEXT;
            command_.name = arg(1);
            command_.value = arg(2);
            return "";
        }
        if (what == "file" && (count() == 2 || count() == 3)) {
            command_.kind = Kind::EXPECT_FILE;
            command_.name = arg(1);
            if (count() == 3) {
                command_.value = arg(2);
                // An empty value is what the form without a text leaves behind, so an empty text
                // given on purpose could not be told from it and is refused.
                if (command_.value.empty()) {
                    return "'expect file PATH \"TEXT\"' wants a text to look for";
                }
            }
            return "";
        }
        if (what == "profile" && count() == 3) {
            command_.kind = Kind::EXPECT_PROFILE;
            command_.name = arg(1);
            command_.value = arg(2);
            return "";
        }
        return usage;
    }

    std::string solve() {
        command_.kind = Kind::SOLVE;
        // Without an argument the number list stays empty, which is how a solve with no limit
        // given differs from one with a count.
        if (count() == 0) {
            return "";
        }
        const std::optional<int> actions = count() == 1 ? whole(arg(0), 1, INT_MAX) : std::nullopt;
        if (!actions) {
            return "'solve' wants nothing, or the number of actions to make (1 or more)";
        }
        command_.numbers.push_back(*actions);
        return "";
    }

    std::string screenshot() {
        command_.kind = Kind::SCREENSHOT;
        if (count() != 1) {
            return "'screenshot' wants the name of a PNG file";
        }
        const std::string& file = arg(0);
        // Five characters is the shortest name with something before the .png, and the test also
        // keeps size() - 4 from wrapping below zero. The ending is compared exactly, so .PNG is
        // refused.
        if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0) {
            return "screenshots are PNG files: the name must end with .png, not '" + file + "'";
        }
        command_.name = file;
        return "";
    }

    std::vector<Token> tokens_;
    ScriptCommand& command_;
};

}  // namespace

// Writes the query much as a script would. A tag is printed from its parsed number, so one written
// as 07 shows as 7.
std::string NodeQuery::describe() const {
    switch (key) {
        case Key::FRAME:
            return "frame \"" + value + "\"";
        case Key::TAG:
            return "tag " + std::to_string(tag);
        case Key::TEXT:
            return "text \"" + value + "\"";
        case Key::NAME:
            return "name \"" + value + "\"";
    }
    return value;
}

// On an error, the commands of the lines before it stay in the result, so a caller has to look at
// the error before running them.
ParsedScript parseScript(const std::string& source) {
    ParsedScript script;
    std::istringstream lines(source);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so that the number matches the line in the
        // script's text.
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character that is not blank. After a command it
        // is one more word, and `back # leave` fails for having arguments.
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(line, tokens, error)) {
            script.errorLine = number;
            script.error = error;
            return script;
        }
        ScriptCommand command;
        command.line = number;
        error = LineParser(std::move(tokens), command).parse();
        if (!error.empty()) {
            script.errorLine = number;
            script.error = error;
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

// Answers from the parsed list alone, so it can be asked before any command is run.
bool takesScreenshots(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (command.kind == Kind::SCREENSHOT) {
            return true;
        }
    }
    return false;
}
