#pragma once

#include <functional>
#include <string>

namespace eng {

enum class LogLevel {
    Info,
    Warning,
};

// Receives each finished line, without its newline.
using LogHook = std::function<void(LogLevel level, const std::string& line)>;

// printf-style lines. Without a hook they go to stderr, warnings prefixed "warning: ".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Sends every later line to `hook` instead of stderr (an empty hook restores stderr) and
// answers the hook it replaces, so that a test can capture lines and put things back.
LogHook setLogHook(LogHook hook);

}  // namespace eng
