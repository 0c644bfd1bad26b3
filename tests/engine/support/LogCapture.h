/*
 * Takes over the engine's log hook for the length of a scope and keeps each line with its level,
 * so that a test can check what was logged.
 */
#pragma once

#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// Collects the engine's log lines while alive, then puts the previous sink back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture()
        : previous_(setLogHook([this](LogLevel level, const std::string& text) {
              lines_.push_back({level, text});
          })) {}
    // The hook points at this object, so it has to be replaced before the object dies. Nested
    // captures must end in reverse order to restore the right hook.
    ~LogCapture() { setLogHook(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> warnings() const {
        std::vector<std::string> result;
        for (const Line& line : lines_) {
            if (line.level == LogLevel::Warning) {
                result.push_back(line.text);
            }
        }
        return result;
    }

private:
    LogHook previous_;
    std::vector<Line> lines_;
};

}  // namespace eng::test
