/*
 * Parses the line-based content manifest into lists of entries and expands patterned entries into
 * names. read() loads the file and hands its text to parse(), which splits each line into fields,
 * picks a branch by the first one and stores the result. Helpers throw LineError without knowing
 * their position; parse() catches it and rethrows with source name and line number. The names()
 * methods run patterns through formatPattern(), relying on parse() to have required a fitting
 * conversion wherever an entry has a range or words.
 */
#include "tools/content/Manifest.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {

// A separate type lets parse() add the position to these complaints while other exceptions pass
// through unchanged.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits on spaces and tabs. Double quotes make one field that may hold spaces or '#', with no
// escapes, and an empty pair gives an empty field. A '#' starts a comment only where a field would
// begin: `frame a#1 8x8 # note` gives frame, a#1 and 8x8.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        if (i >= line.size() || line[i] == '#') {
            break;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                throw LineError("a quoted name has no closing quote");
            }
            fields.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Accepts digits with an optional minus. from_chars skips no spaces, takes no plus sign and
// rejects values too large for an int; text left over, as in "12px", fails the second test.
int parseInteger(const std::string& text, const char* what) {
    int value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (status != std::errc() || end != text.data() + text.size()) {
        throw LineError(std::string(what) + " \"" + text + "\" is not a whole number");
    }
    return value;
}

double parseReal(const std::string& text, const char* what) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reading must succeed and use up the text: "12.5" reaches the end, "12.5x" stops at the x,
    // and an empty value reads nothing.
    if (!in || !in.eof()) {
        throw LineError(std::string(what) + " \"" + text + "\" is not a number");
    }
    return value;
}

// "A..B", both ends included.
std::pair<int, int> parseRange(const std::string& text) {
    // Splits at the first "..": "3..7" gives 3 and 7, "-2..1" gives -2 and 1, and "5..5" is a
    // range of one.
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos) {
        throw LineError("\"" + text + "\" is not a range A..B");
    }
    const int first = parseInteger(text.substr(0, dots), "range start");
    const int last = parseInteger(text.substr(dots + 2), "range end");
    if (last < first) {
        throw LineError("range \"" + text + "\" ends before it starts");
    }
    return {first, last};
}

std::vector<int> rangeIndices(const std::string& text) {
    const auto [first, last] = parseRange(text);
    std::vector<int> indices;
    for (int i = first; i <= last; ++i) {
        indices.push_back(i);
    }
    return indices;
}

Extent parseExtent(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        throw LineError("\"" + text + "\" is not a size WxH");
    }
    Extent extent{parseInteger(text.substr(0, x), "width"),
                  parseInteger(text.substr(x + 1), "height")};
    // Both sides must be 1 to 4096, so "64x0" and "5000x10" are refused and parsed entries hold
    // positive sizes.
    if (extent.width <= 0 || extent.height <= 0 || extent.width > 4096 || extent.height > 4096) {
        throw LineError("size \"" + text + "\" is out of range");
    }
    return extent;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // `<=` gives a trailing comma its empty last word: for "red," start becomes 4, the text's
    // size, and the empty word is refused rather than dropped. Empty text fails the same way.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string word =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (word.empty()) {
            throw LineError("empty word in \"" + text + "\"");
        }
        words.push_back(word);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return words;
}

// The one conversion of a pattern: its position and length, or npos when there is none.
std::pair<std::size_t, std::size_t> findConversion(const std::string& pattern) {
    // Looks for '%', then digits and dots, then i, d or s: "frog_%.2i.png" returns position 5 and
    // length 4. A '%' that does not fit this form is passed over as plain text, and the first
    // match wins.
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        std::size_t j = i + 1;
        while (j < pattern.size() &&
               (pattern[j] == '.' || (pattern[j] >= '0' && pattern[j] <= '9'))) {
            ++j;
        }
        if (j < pattern.size() && (pattern[j] == 'i' || pattern[j] == 'd' || pattern[j] == 's')) {
            return {i, j - i + 1};
        }
    }
    return {std::string::npos, 0};
}

void need(const std::vector<std::string>& fields, std::size_t count, const char* form) {
    if (fields.size() != count) {
        throw LineError(std::string("expected \"") + form + "\"");
    }
}

void requireConversion(const std::string& pattern, char kind) {
    const auto [at, length] = findConversion(pattern);
    if (at == std::string::npos) {
        throw LineError("pattern \"" + pattern + "\" has no conversion");
    }
    // The conversion's last character is its type. Index ranges need i or d and word lists need s.
    const char found = pattern[at + length - 1];
    if ((kind == 's') != (found == 's')) {
        throw LineError("pattern \"" + pattern + "\" does not fit its indices");
    }
}

}  // namespace

// Puts the index in place of the conversion: for 7, "%.4i" gives "0007" by precision, "%03d" gives
// "007" by zero-filled width, and "%5.2i" gives three spaces and "07". A pattern without a
// conversion comes back unchanged.
std::string formatPattern(const std::string& pattern, int index) {
    const auto [at, length] = findConversion(pattern);
    if (at == std::string::npos) {
        return pattern;
    }
    // Flags, width and precision of the one conversion, as printf reads them.
    const std::string conversion = pattern.substr(at + 1, length - 2);
    const bool zeroFill = !conversion.empty() && conversion[0] == '0';
    const std::size_t dot = conversion.find('.');
    // A leading dot, as in ".4", means no width; with no dot, substr takes the whole conversion.
    const int width =
        dot == 0 || conversion.empty() ? 0 : std::atoi(conversion.substr(0, dot).c_str());
    const int precision =
        dot == std::string::npos ? 0 : std::atoi(conversion.substr(dot + 1).c_str());
    // Widening to long long first lets the smallest int be negated without overflow.
    std::string digits = std::to_string(index < 0 ? -static_cast<long long>(index) : index);
    if (static_cast<int>(digits.size()) < precision) {
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    }
    // The sign goes on after the precision zeros, which count digits alone: -7 with "%.3i" is
    // "-007".
    if (index < 0) {
        digits.insert(0, 1, '-');
    }
    if (static_cast<int>(digits.size()) < width) {
        // A precision switches zero fill off, so the width then pads with spaces.
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(),
                      zeroFill && dot == std::string::npos ? '0' : ' ');
    }
    return pattern.substr(0, at) + digits + pattern.substr(at + length);
}

// The word goes in as it stands; digits in the conversion neither pad nor cut it.
std::string formatPattern(const std::string& pattern, const std::string& word) {
    const auto [at, length] = findConversion(pattern);
    if (at == std::string::npos) {
        return pattern;
    }
    return pattern.substr(0, at) + word + pattern.substr(at + length);
}

std::vector<std::string> FrameEntry::names() const {
    // A single name is taken literally, so a '%' in it is kept.
    if (kind == Kind::Single) {
        return {pattern};
    }
    std::vector<std::string> result;
    if (!words.empty()) {
        for (const auto& word : words) {
            result.push_back(formatPattern(pattern, word));
        }
        return result;
    }
    for (int index : indices) {
        result.push_back(formatPattern(pattern, index));
    }
    return result;
}

std::vector<std::string> PictureEntry::names() const {
    // No indices marks a single picture. A parsed range has at least one index, since parseRange
    // refuses reversed ones, so the two cases cannot be confused.
    if (indices.empty()) {
        return {pattern};
    }
    std::vector<std::string> result;
    for (int index : indices) {
        result.push_back(formatPattern(pattern, index));
    }
    return result;
}

std::vector<std::string> KeyEntry::names() const {
    if (indices.empty()) {
        return {pattern};
    }
    std::vector<std::string> result;
    for (int index : indices) {
        result.push_back(formatPattern(pattern, index));
    }
    return result;
}

std::string FlipbookEntry::stem() const {
    // "frog.gaf" gives "frog"; only the last extension goes, and a name without a dot stays whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Frames count from 0 in code and from 1 in file names: index 0 of "frog.gaf" is "frog_0001.png".
std::string FlipbookEntry::frameName(int index) const {
    return formatPattern(stem() + "_%.4i.png", index + 1);
}

Manifest Manifest::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("manifest \"" + path + "\" cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

// Line order decides where frames go: they join the sheet most recently opened, even with other
// entries in between. The other kinds append to lists of their own. The first bad line throws, so
// the caller gets a complete manifest or none.
Manifest Manifest::parse(const std::string& text, const std::string& sourceName) {
    Manifest manifest;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        try {
            const auto fields = splitFields(line);
            if (fields.empty()) {
                continue;
            }
            const std::string& kind = fields[0];
            if (kind == "sheet") {
                need(fields, 2, "sheet NAME.plist");
                manifest.sheets.push_back({fields[1], {}, number});
            } else if (kind == "frame" || kind == "frames" || kind == "animation") {
                if (manifest.sheets.empty()) {
                    throw LineError("a frame before any sheet");
                }
                FrameEntry frame;
                frame.line = number;
                // Read before the field count is checked, hence the guard; need() below then
                // reports a short line.
                frame.pattern = fields.size() > 1 ? fields[1] : "";
                if (kind == "frame") {
                    need(fields, 3, "frame NAME WxH");
                    frame.size = parseExtent(fields[2]);
                } else {
                    need(fields, 4, "frames PATTERN A..B WxH");
                    frame.kind =
                        kind == "frames" ? FrameEntry::Kind::Family : FrameEntry::Kind::Animation;
                    // The ".." tells the two forms apart: "1..8" becomes indices, "red,green"
                    // becomes words.
                    if (fields[2].find("..") != std::string::npos) {
                        requireConversion(frame.pattern, 'i');
                        frame.indices = rangeIndices(fields[2]);
                    } else if (kind == "frames") {
                        requireConversion(frame.pattern, 's');
                        frame.words = splitWords(fields[2]);
                    } else {
                        throw LineError("an animation needs a range A..B");
                    }
                    frame.size = parseExtent(fields[3]);
                }
                manifest.sheets.back().frames.push_back(std::move(frame));
            } else if (kind == "picture") {
                PictureEntry picture;
                picture.line = number;
                // Three fields are a plain name and size, so no conversion is required. Other
                // counts must be the four of a range.
                if (fields.size() == 3) {
                    picture.pattern = fields[1];
                    picture.size = parseExtent(fields[2]);
                } else {
                    need(fields, 4, "picture PATTERN A..B WxH");
                    picture.pattern = fields[1];
                    requireConversion(picture.pattern, 'i');
                    picture.indices = rangeIndices(fields[2]);
                    picture.size = parseExtent(fields[3]);
                }
                manifest.pictures.push_back(std::move(picture));
            } else if (kind == "sound" || kind == "music" || kind == "font" || kind == "file" ||
                       kind == "data") {
                need(fields, 2, "KIND NAME");
                auto& list = kind == "sound"   ? manifest.sounds
                             : kind == "music" ? manifest.music
                             : kind == "font"  ? manifest.fonts
                             : kind == "file"  ? manifest.files
                                               : manifest.data;
                list.push_back(fields[1]);
            } else if (kind == "gaf") {
                if (fields.size() < 5) {
                    throw LineError(
                        "expected \"gaf NAME.gaf WxH fps=F frames=N SEQ=START:END ...\"");
                }
                FlipbookEntry flipbook;
                flipbook.line = number;
                flipbook.name = fields[1];
                flipbook.size = parseExtent(fields[2]);
                for (std::size_t i = 3; i < fields.size(); ++i) {
                    const std::size_t equals = fields[i].find('=');
                    if (equals == std::string::npos) {
                        throw LineError("\"" + fields[i] + "\" is not NAME=VALUE");
                    }
                    const std::string key = fields[i].substr(0, equals);
                    const std::string value = fields[i].substr(equals + 1);
                    // fps and frames are reserved keys; other keys name a sequence, so "idle=0:12"
                    // covers frames 0 to 11. The pairs may come in any order, and without fps the
                    // entry keeps its default.
                    if (key == "fps") {
                        flipbook.fps = parseReal(value, "fps");
                    } else if (key == "frames") {
                        flipbook.frameCount = parseInteger(value, "frames");
                    } else {
                        // A sequence is START:END with the end excluded, as the descriptor has it.
                        const std::size_t colon = value.find(':');
                        if (colon == std::string::npos) {
                            throw LineError("sequence \"" + fields[i] + "\" is not NAME=START:END");
                        }
                        flipbook.sequences.push_back(
                            {key, parseInteger(value.substr(0, colon), "sequence start"),
                             parseInteger(value.substr(colon + 1), "sequence end")});
                    }
                }
                // Also catches frames=0 and negative counts, so a parsed flipbook has at least one
                // frame and therefore one sheet.
                if (flipbook.frameCount <= 0) {
                    throw LineError("flipbook \"" + flipbook.name + "\" has no frames=N");
                }
                manifest.flipbooks.push_back(std::move(flipbook));
            } else if (kind == "key") {
                need(fields, 2, "key TEXT");
                // Empty indices make names() return the text as it stands.
                manifest.keys.push_back({fields[1], {}, number});
            } else if (kind == "keys") {
                need(fields, 3, "keys PATTERN A..B");
                requireConversion(fields[1], 'i');
                manifest.keys.push_back({fields[1], rangeIndices(fields[2]), number});
            } else {
                throw LineError("unknown entry \"" + kind + "\"");
            }
        } catch (const LineError& error) {
            // A message reads, for example, manifest.txt:12: size "0x8" is out of range.
            throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " +
                                     error.what());
        }
    }
    return manifest;
}

}  // namespace content
