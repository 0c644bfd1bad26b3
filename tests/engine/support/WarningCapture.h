#pragma once

#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// Collects the engine's warnings (the media loaders' among them) while alive, then puts the
// previous log hook back. Info lines are left out, so that a test can say "exactly one
// warning".
class WarningCapture {
public:
    WarningCapture()
        : previous_(setLogHook([this](LogLevel level, const std::string& text) {
              if (level == LogLevel::Warning) {
                  lines_.push_back(text);
              }
          })) {}
    ~WarningCapture() { setLogHook(std::move(previous_)); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // All lines, one per row, for failure messages.
    std::string text() const {
        std::string out;
        for (const std::string& line : lines_) {
            out += line + "\n";
        }
        return out;
    }

private:
    std::vector<std::string> lines_;
    LogHook previous_;
};

}  // namespace eng::test
