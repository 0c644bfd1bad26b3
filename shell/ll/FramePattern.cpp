/*
 * Turns a frame-name pattern and a number into a name, after proving that the pattern is fit for
 * snprintf. formatFramePattern walks the text, skips "%%" and hands any other '%' to
 * integerConversionEnd, which parses flags, width and precision in printf order. The text is
 * formatted only when exactly one conversion was found; "card%.4i.png" with 7 gives
 * "card0007.png".
 */
#include "shell/ll/FramePattern.h"

#include <cstdio>
#include <vector>

namespace LL {

namespace {

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the conversion that starts at `start` (a '%'), or npos when it is not an
// integer conversion.
std::size_t integerConversionEnd(const std::string& pattern, std::size_t start) {
    std::size_t i = start + 1;
    while (i < pattern.size() && isFlag(pattern[i])) {
        ++i;
    }
    while (i < pattern.size() && isDigit(pattern[i])) {
        ++i;
    }
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && isDigit(pattern[i])) {
            ++i;
        }
    }
    if (i < pattern.size() && (pattern[i] == 'i' || pattern[i] == 'd')) {
        return i + 1;
    }
    // Rejects "%s", "%*d" and "%ld" too, since each would read something other than a single int.
    return std::string::npos;
}

}  // namespace

std::optional<std::string> formatFramePattern(const std::string& pattern, int number) {
    std::size_t conversions = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        const std::size_t end = integerConversionEnd(pattern, i);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        ++conversions;
        // The loop's ++i then lands on the first character after the conversion.
        i = end - 1;
    }
    if (conversions != 1) {
        return std::nullopt;
    }
    // The pattern has been checked above to take exactly one int.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(nullptr, 0, pattern.c_str(), number);
    if (length < 0) {
        return std::nullopt;
    }
    // The first snprintf call only measures; the extra byte holds the terminating zero, which the
    // returned string leaves out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), number);
#pragma GCC diagnostic pop
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace LL
