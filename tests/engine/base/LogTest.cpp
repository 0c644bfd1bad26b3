/*
 * Sends lines through the engine's log functions and checks what arrives at an installed hook or,
 * without one, on stderr. LogCapture installs a hook for its lifetime and collects the lines with
 * their levels.
 */
#include "engine/base/Log.h"

#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::LogLevel;
using eng::test::LogCapture;

TEST(LogTest, HookReceivesFormattedLinesWithTheirLevel) {
    LogCapture capture;
    eng::log("loaded %d frames from \"%s\"", 12, "cards.plist");
    eng::logWarning("%s: %.2f", "ratio", 0.5);
    // Long enough to show up a fixed-size format buffer, which would cut the line short.
    const std::string longText(5000, 'x');
    eng::log("%s", longText.c_str());
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "loaded 12 frames from \"cards.plist\"");
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.lines()[1].text, "ratio: 0.50");
    EXPECT_EQ(capture.lines()[2].text, longText);
}

TEST(LogTest, WithoutAHookLinesGoToStderr) {
    {
        LogCapture nested;
        eng::logWarning("captured");
        EXPECT_EQ(nested.warnings().size(), 1u);
    }
    // The capture above put the default sink back.
    testing::internal::CaptureStderr();
    // On stderr a plain line has no prefix, while a warning gets "warning: ".
    eng::log("plain");
    eng::logWarning("file \"%s\" not found", "a.plist");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plain\nwarning: file \"a.plist\" not found\n");
}

TEST(LogTest, AHookMayLogWithoutDeadlock) {
    std::string seen;
    eng::LogHook previous = eng::setLogHook([&seen](LogLevel, const std::string& line) {
        seen += line + ";";
        // The hook logs from inside itself, so no lock may be held while it is called. Testing for
        // "outer" ends the recursion after one level.
        if (line == "outer") {
            eng::log("inner");
        }
    });
    eng::log("outer");
    // Restored before `seen` goes out of scope, since the hook refers to it.
    eng::setLogHook(std::move(previous));
    EXPECT_EQ(seen, "outer;inner;");
}

}  // namespace
