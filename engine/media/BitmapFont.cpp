/*
 * Turns the text of a bitmap font into lookup tables for glyphs, kerning pairs and page files, and
 * measures strings with them. Loading takes the file's bytes through a line loop that splits a
 * line into a tag and key=value views, then stores what the tag calls for. Counts announced along
 * the way are held until the end and compared with what was stored. A malformed line unwinds by
 * exception to one place, which empties the font and warns, so callers see an empty font rather
 * than an error.
 */
#include "engine/media/BitmapFont.h"

#include "engine/media/MediaFile.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/Utf8.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <new>
#include <stdexcept>

namespace eng {

namespace {

// Carries the text of the warning up from the parser; `initWithData` catches it, so it does not
// reach callers.
struct MalformedFont : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One line of the file: its tag and its key=value pairs (quoted values may hold blanks).
struct FontLine {
    // Tag, keys and values are views into the text being parsed, so a line must not outlive those
    // bytes; `text()` copies what the font keeps.
    std::string_view tag;
    std::map<std::string_view, std::string_view> values;
    int number = 0;

    [[noreturn]] void fail(const std::string& problem) const {
        throw MalformedFont("line " + std::to_string(number) + ": " + problem);
    }

    bool has(std::string_view key) const { return values.count(key) != 0; }

    int integer(std::string_view key, int minimum = std::numeric_limits<int>::min()) const {
        const auto found = values.find(key);
        if (found == values.end()) {
            fail(std::string(tag) + " has no " + std::string(key));
        }
        const std::string_view text = found->second;
        int value = 0;
        const auto [stop, status] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Reading "12px" succeeds with 12 and stops at the 'p', so the stop position is checked as
        // well. An empty value, "+3" and a number too large for int fail through the status.
        if (status != std::errc() || stop != text.data() + text.size() || value < minimum) {
            fail(std::string(tag) + " has " + std::string(key) + " " + quoteForWarning(text));
        }
        return value;
    }

    // The fallback stands in for an absent key only; a key that is present but malformed still
    // fails the line.
    int optionalInteger(std::string_view key, int fallback) const {
        return has(key) ? integer(key) : fallback;
    }

    // A count of things that take a line each: never more than the file's `lines`, which
    // keeps a damaged count from reserving room the file cannot fill.
    int countWithin(std::string_view key, int fallback, std::size_t lines) const {
        if (!has(key)) {
            return fallback;
        }
        // A negative count fails here, before the cast below could turn it into a huge unsigned
        // number. With 200 lines in the file, "pages=200" passes and "pages=201" fails.
        const int count = integer(key, 0);
        if (static_cast<std::size_t>(count) > lines) {
            fail(std::string(tag) + " announces " + std::string(key) + " " + std::to_string(count) +
                 " but the file has only " + std::to_string(lines) + " lines");
        }
        return count;
    }

    // An absent key and an empty value both give "", which `parse` relies on to find pages without
    // a file.
    std::string text(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : std::string(found->second);
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Walks the line once with `i`: "char id=65 x=2" gives the tag "char" with id "65" and x "2". A
// blank line gives an empty tag, which no branch of `parseLine` matches. The split does not look
// at the tag, so a bad pair fails the file even on a line whose tag is otherwise ignored.
FontLine splitLine(std::string_view line, int number) {
    FontLine result;
    result.number = number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
    };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < line.size() && !isBlank(line[i])) {
        ++i;
    }
    result.tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipBlanks();
        if (i >= line.size()) {
            break;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isBlank(line[i])) {
            ++i;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        // '=' must follow the key directly: "x 5" and "x = 5" both fail here.
        if (i >= line.size() || line[i] != '=') {
            result.fail(quoteForWarning(key) + " has no value");
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // There are no escapes: the value runs to the next quote, and the quotes themselves
            // stay out of the view.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                result.fail("the value of " + std::string(key) + " has no closing quote");
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // The value may turn out empty, as in "x="; `integer()` refuses that, `text()` passes
            // it on.
            const std::size_t valueStart = i;
            while (i < line.size() && !isBlank(line[i])) {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        // A key repeated on the line keeps its last value.
        result.values[key] = value;
    }
    return result;
}

// The font joins the autorelease pool only after it is initialised, so the failure path can delete
// it directly. Callers that want to keep the result must retain it.
template <class Initialise>
BitmapFont* createFont(Initialise&& initialise) {
    auto* font = new (std::nothrow) BitmapFont();
    if (font == nullptr) {
        return nullptr;
    }
    if (!initialise(*font)) {
        delete font;
        return nullptr;
    }
    font->autorelease();
    return font;
}

}  // namespace

BitmapFont* BitmapFont::create(const std::string& path) {
    return createObject<BitmapFont>(path);
}

BitmapFont* BitmapFont::createWithData(const std::vector<unsigned char>& bytes,
                                       const std::string& fileName) {
    return createFont([&](BitmapFont& font) { return font.initWithData(bytes, fileName); });
}

bool BitmapFont::init(const std::string& path) {
    std::string error;
    const auto bytes = readMediaFile(path, error);
    // An unreadable file still answers true; the failure shows in `isEmpty()`. The name is set
    // after `clear()`, which would wipe it.
    if (!bytes) {
        clear();
        fileName_ = path;
        mediaWarning("bitmap font \"" + path + "\": " + error);
        return true;
    }
    return initWithData(*bytes, path);
}

bool BitmapFont::initWithData(const std::vector<unsigned char>& bytes,
                              const std::string& fileName) {
    // Starting from nothing keeps a second load on the same object from mixing its glyphs with the
    // earlier ones.
    clear();
    fileName_ = fileName;
    std::string problem;
    try {
        parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const MalformedFont& malformed) {
        problem = malformed.what();
    } catch (const std::bad_alloc&) {
        problem = "out of memory while reading the font";
    }
    clear();
    fileName_ = fileName;
    mediaWarning("bitmap font \"" + fileName + "\": " + problem);
    return true;
}

void BitmapFont::parse(std::string_view text) {
    if (text.substr(0, 3) == "BMF") {
        throw MalformedFont("binary fonts are not supported, only the text format");
    }
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos &&
        text[text.find_first_not_of(" \t\r\n")] == '<') {
        throw MalformedFont("XML fonts are not supported, only the text format");
    }
    Announced announced;
    // The extra one counts a last line without '\n'. This is an upper bound: "a\nb\n" gives 3
    // though two lines are read, which is enough for the limit in `countWithin`.
    announced.lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // On a last line without '\n' the search gives npos, which `min` turns into the end of the
        // text; `start` then lands past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        parseLine(line, ++lineNumber, announced);
        start = end + 1;
    }
    // The common line requires a height of at least 1, so 0 here means that line did not come.
    if (lineHeight_ <= 0) {
        throw MalformedFont("there is no common line with a line height");
    }
    if (glyphs_.empty()) {
        throw MalformedFont("the font has no characters");
    }
    // The common line fills `pageFiles_` with empty names, so one still empty belongs to a page
    // whose line is absent or names no file.
    if (std::any_of(pageFiles_.begin(), pageFiles_.end(),
                    [](const std::string& file) { return file.empty(); })) {
        throw MalformedFont("a page announced by the common line has no file");
    }
    // At -1 there was no count to check. The map holds distinct ids, so a file announcing 3
    // characters with ids 65, 66 and 66 stores 2 and fails.
    if (announced.chars >= 0 && static_cast<std::size_t>(announced.chars) != glyphs_.size()) {
        throw MalformedFont("the file announces " + std::to_string(announced.chars) +
                            " characters but holds " + std::to_string(glyphs_.size()));
    }
    if (announced.kernings >= 0 &&
        static_cast<std::size_t>(announced.kernings) != kernings_.size()) {
        throw MalformedFont("the file announces " + std::to_string(announced.kernings) +
                            " kerning pairs but holds " + std::to_string(kernings_.size()));
    }
}

// The common line must precede page and char lines, because it sets the page count they are
// checked against. Tags not matched below are ignored.
void BitmapFont::parseLine(std::string_view rawLine, int lineNumber, Announced& announced) {
    const FontLine line = splitLine(rawLine, lineNumber);
    int& pageCount = announced.pages;
    if (line.tag == "info") {
        face_ = line.text("face");
        size_ = line.optionalInteger("size", 0);
    } else if (line.tag == "common") {
        if (pageCount >= 0) {
            line.fail("a second common line");
        }
        lineHeight_ = line.integer("lineHeight", 1);
        base_ = line.integer("base");
        scaleW_ = line.integer("scaleW", 0);
        scaleH_ = line.integer("scaleH", 0);
        pageCount = line.countWithin("pages", 1, announced.lines);
        pageFiles_.assign(static_cast<std::size_t>(pageCount), std::string());
    } else if (line.tag == "page") {
        if (pageCount < 0) {
            line.fail("a page line comes before the common line");
        }
        const int id = line.integer("id", 0);
        if (id >= pageCount) {
            line.fail("page " + std::to_string(id) + " is beyond the " + std::to_string(pageCount) +
                      " pages of the common line");
        }
        pageFiles_[static_cast<std::size_t>(id)] = line.text("file");
    } else if (line.tag == "chars") {
        announced.chars = line.countWithin("count", -1, announced.lines);
    } else if (line.tag == "char") {
        BitmapGlyph glyph;
        const int id = line.integer("id", 0);
        if (id > 0x10FFFF) {
            line.fail("char has id " + std::to_string(id) + ", beyond Unicode");
        }
        glyph.id = static_cast<char32_t>(id);
        glyph.x = line.integer("x", 0);
        glyph.y = line.integer("y", 0);
        glyph.width = line.integer("width", 0);
        glyph.height = line.integer("height", 0);
        glyph.xOffset = line.integer("xoffset");
        glyph.yOffset = line.integer("yoffset");
        glyph.xAdvance = line.integer("xadvance");
        glyph.page = line.optionalInteger("page", 0);
        // Before the common line the page count is -1, which `max` turns into 0, so a char line
        // that comes too early fails. With 2 pages, pages 0 and 1 pass.
        if (glyph.page < 0 || glyph.page >= std::max(pageCount, 0)) {
            line.fail("char " + std::to_string(id) + " is on page " + std::to_string(glyph.page) +
                      ", which the common line does not announce");
        }
        glyphs_[glyph.id] = glyph;
    } else if (line.tag == "kernings") {
        announced.kernings = line.countWithin("count", -1, announced.lines);
    } else if (line.tag == "kerning") {
        // The two ids are not looked up among the glyphs: a pair for characters the font lacks is
        // stored and counts towards the announced total.
        const int first = line.integer("first", 0);
        const int second = line.integer("second", 0);
        kernings_[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
            line.integer("amount");
    }
}

void BitmapFont::clear() {
    fileName_.clear();
    face_.clear();
    size_ = lineHeight_ = base_ = scaleW_ = scaleH_ = 0;
    pageFiles_.clear();
    glyphs_.clear();
    kernings_.clear();
}

// The pointer leads into the font's own table; loading the font again or destroying it leaves the
// pointer dangling.
const BitmapGlyph* BitmapFont::findGlyph(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// Order matters: the first id fills the key's high 32 bits, so (65, 86) and (86, 65) are different
// pairs. A pair the file does not list gives 0.
int BitmapFont::getKerning(char32_t first, char32_t second) const {
    const auto found = kernings_.find(kerningKey(first, second));
    return found == kernings_.end() ? 0 : found->second;
}

TextMetrics BitmapFont::measure(std::string_view utf8) const {
    TextMetrics metrics;
    metrics.lineHeight = static_cast<float>(lineHeight_);
    float lineWidth = 0.0f;
    const BitmapGlyph* previous = nullptr;
    auto endLine = [&] {
        metrics.lineWidths.push_back(lineWidth);
        metrics.width = std::max(metrics.width, lineWidth);
        lineWidth = 0.0f;
        // A new line starts without a left neighbour, so no kerning reaches across the break.
        previous = nullptr;
    };
    for (char32_t character : decodeUtf8(utf8)) {
        if (character == U'\n') {
            endLine();
            continue;
        }
        const BitmapGlyph* glyph = character == U'\r' ? nullptr : findGlyph(character);
        if (glyph == nullptr) {
            continue;
        }
        // With advances of 10 for 'A' and 12 for 'V' and a kerning of -2, "AV" comes to 10 - 2 +
        // 12 = 20.
        if (previous != nullptr) {
            lineWidth += static_cast<float>(getKerning(previous->id, glyph->id));
        }
        lineWidth += static_cast<float>(glyph->xAdvance);
        previous = glyph;
    }
    // Closes the last line, which has no '\n' after it. So "" has one line of width 0, and text
    // ending in '\n' has an empty extra line that adds to the height.
    endLine();
    metrics.height = metrics.lineHeight * static_cast<float>(metrics.lineWidths.size());
    return metrics;
}

}  // namespace eng
