/*
 * Copies the pattern character by character and puts the next argument in place of each conversion
 * that conversionLength() knows. No printf is involved, so the arguments need not match the
 * pattern in number or type.
 */
#include "shell/TextFormat.h"

#include <cstddef>

namespace Bolo {

namespace {

// The length of the conversion at `pattern[at]` ('%' included), 0 when it is not one of ours.
std::size_t conversionLength(const std::string& pattern, std::size_t at) {
    static const char* const kConversions[] = {"%lli", "%li", "%i", "%d", "%s"};
    for (const char* conversion : kConversions) {
        // compare() stops at the pattern's end, so a cut-off "%l" there just fails to match.
        if (pattern.compare(at, std::char_traits<char>::length(conversion), conversion) == 0) {
            return std::char_traits<char>::length(conversion);
        }
    }
    return 0;
}

}  // namespace

std::string formatText(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t length = conversionLength(pattern, i);
        if (length == 0) {
            out += '%';
            continue;
        }
        if (next < arguments.size()) {
            out += arguments[next++];
        }
        // The loop's own ++i covers the last character: "%lli" is 4 long, so 3 are skipped here.
        i += length - 1;
    }
    return out;
}

}  // namespace Bolo
