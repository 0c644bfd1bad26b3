#pragma once

#include <string>
#include <vector>

// How a script names a node: by sprite-frame name, tag, label text or node name.
struct NodeQuery {
    enum class Key { FRAME, TAG, TEXT, NAME };
    Key key = Key::NAME;
    std::string value;
    int tag = 0;

    // "frame \"x.png\"", "tag 7", ...
    std::string describe() const;
};

// One line of an automation script, checked and ready to run.
struct ScriptCommand {
    enum class Kind {
        ADVANCE,
        STEP,
        TAP_AT,
        TAP_NODE,
        DOWN,
        MOVE,
        UP,
        DRAG,
        SWIPE,
        LONG_PRESS,
        PINCH,
        ROTATE,
        BACK,
        BACKGROUND,
        FOREGROUND,
        CLOCK_BY,
        CLOCK_AT,
        EXPECT_SCENE,
        EXPECT_NODE,
        EXPECT_NO_NODE,
        EXPECT_TEXT,
        EXPECT_FILE,
        EXPECT_PROFILE,
        EXPECT_VIDEO,
        EXPECT_NO_VIDEO,
        EXPECT_NOTICE,
        VIDEO_WATCH,
        VIDEO_FINISH,
        VIDEO_SKIP,
        DUMP,
        SCREENSHOT,
        SOLVE,
        MERGE,
    };

    // How long the gestures take when a line does not say: a swipe is a quick flick, a long
    // press outlasts the usual second of holding.
    static constexpr double kSwipeSeconds = 0.1;
    static constexpr double kLongPressSeconds = 1.2;
    static constexpr double kTwoFingerSeconds = 0.5;

    int line = 0;
    Kind kind = Kind::DUMP;
    // Positions, seconds and counts, in the order the line gives them (`solve` alone: none);
    // gestures without their SECONDS get their default as the last number.
    std::vector<double> numbers;
    int finger = 0;
    NodeQuery node;
    // A class name, node name, file or profile key.
    std::string name;
    // An expected text, line of a file, notice or profile value.
    std::string value;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // 0 when every line made sense; else the first bad line and what is wrong with it.
    int errorLine = 0;
    std::string error;
};

// Reads a whole script before anything runs, so that a mistake on line 40 does not surface
// after 39 lines of play.
ParsedScript parseScript(const std::string& source);

bool takesScreenshots(const std::vector<ScriptCommand>& commands);
