/*
 * Formats printf-style messages into strings and passes each one to the installed hook, or to
 * stderr when there is none. The hook is shared by all threads, so reads and replacements of it go
 * through one mutex, which is held just long enough to copy or exchange it.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace eng {

namespace {

std::mutex& hookMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold hookMutex() while they use the returned reference.
LogHook& currentHook() {
    static LogHook hook;
    return hook;
}

__attribute__((format(printf, 1, 0))) std::string formatLine(const char* format,
                                                             std::va_list arguments) {
    std::va_list counting;
    // The measuring pass uses up the argument list it is given, so it works on a copy and leaves
    // the original for the second pass.
    va_copy(counting, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length <= 0) {
        return {};
    }
    // The extra character is room for the terminator vsnprintf writes; the resize below drops it
    // again.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, arguments);
    line.resize(static_cast<std::size_t>(length));
    return line;
}

void emit(LogLevel level, const std::string& line) {
    LogHook hook;
    {
        std::lock_guard lock(hookMutex());
        hook = currentHook();
    }
    // Called outside the lock, so that a hook may log or replace itself.
    if (hook) {
        hook(level, line);
        return;
    }
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Warning ? "warning: " : "", line.c_str());
}

}  // namespace

void log(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    emit(LogLevel::Info, line);
}

void logWarning(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);
    emit(LogLevel::Warning, line);
}

LogHook setLogHook(LogHook hook) {
    std::lock_guard lock(hookMutex());
    return std::exchange(currentHook(), std::move(hook));
}

}  // namespace eng
