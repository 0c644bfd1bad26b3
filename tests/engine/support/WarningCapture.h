#pragma once

#include "engine/base/Log.h"
#include "engine/media/MediaWarning.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// Collects warnings from both the engine log and the media loaders while alive, so that a test
// can say "exactly one warning" whichever channel reports it.
class WarningCapture {
public:
    WarningCapture()
        : previousLog_(setLogHook([this](LogLevel level, const std::string& text) {
              if (level == LogLevel::Warning) {
                  lines_.push_back(text);
              }
          })),
          previousMedia_(
              setMediaWarningSink([this](const std::string& text) { lines_.push_back(text); })) {}
    ~WarningCapture() {
        setMediaWarningSink(std::move(previousMedia_));
        setLogHook(std::move(previousLog_));
    }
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
    LogHook previousLog_;
    MediaWarningSink previousMedia_;
};

}  // namespace eng::test
