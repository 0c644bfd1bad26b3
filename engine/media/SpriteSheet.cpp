/*
 * Turns a parsed sheet dictionary into plain frame records and a list of texture names, without
 * touching files or textures. fromValueMap walks the "frames" dictionary and hands its entries to
 * readFrame, which picks one of two key spellings and passes the texts to the parse functions.
 * These share parseBraced, which does the character-level checking. A bad entry costs only itself:
 * it is counted, and the first reason is kept for the caller to report.
 */
#include "engine/media/SpriteSheet.h"

#include <array>
#include <charconv>
#include <cmath>

namespace eng {

namespace {

// Reads the numbers of a brace form such as "{{1,2},{3,4}}": exactly `count` of them, with
// the braces balanced and nothing but numbers, braces, commas and blanks in between.
template <std::size_t count>
bool parseBraced(std::string_view text, std::array<float, count>& numbers) {
    // Depth must end at 0 with exactly count numbers found. "{{1,2},{3,4}}" reaches depth 2,
    // collects four and passes for count 4; "{1,2" ends at depth 1 and fails, as does an empty
    // text, which yields no numbers.
    std::size_t found = 0;
    int depth = 0;
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    while (cursor < end) {
        const char c = *cursor;
        if (c == '{') {
            ++depth;
            ++cursor;
        } else if (c == '}') {
            if (--depth < 0) {
                return false;
            }
            ++cursor;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++cursor;
        } else {
            // Refuses a surplus number before it could be written past the array, and a number
            // outside the braces, as in "1,2".
            if (found == count || depth == 0) {
                return false;
            }
            // from_chars does not take a leading '+'.
            if (c == '+') {
                ++cursor;
            }
            float value = 0.0f;
            const auto [next, error] = std::from_chars(cursor, end, value);
            // from_chars reports "1e999" as out of range but accepts "inf" and "nan", hence the
            // separate finite test.
            if (error != std::errc() || !std::isfinite(value)) {
                return false;
            }
            // A later failure can leave the array partly filled, so callers parse into a local one
            // and copy it out only on success.
            numbers[found++] = value;
            cursor = next;
        }
    }
    return depth == 0 && found == count;
}

// The pointer leads into the map and is valid only as long as the map keeps that element.
const Value* member(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// A value of another type counts the same as a missing one, and text is then left as it was.
bool readText(const ValueMap& map, const char* key, std::string& text) {
    const Value* value = member(map, key);
    if (value == nullptr || value->getType() != Value::Type::String) {
        return false;
    }
    text = value->asString();
    return true;
}

// The two spellings of one frame's fields.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* originalSize;
};
constexpr FrameKeys kFrameKeys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kLaterFrameKeys{"textureRect", "spriteOffset", "textureRotated",
                                    "spriteSourceSize"};

// Fills `frame` or says in `problem` what is wrong with the entry.
bool readFrame(const ValueMap& entry, SpriteSheetFrame& frame, std::string& problem) {
    // The rectangle's key decides for the whole entry: with "textureRect" present, an "offset" key
    // is ignored and only "spriteOffset" is read. With neither rectangle key, the problem text
    // names "frame".
    const FrameKeys& keys =
        member(entry, kLaterFrameKeys.rect) != nullptr ? kLaterFrameKeys : kFrameKeys;
    std::string text;
    if (!readText(entry, keys.rect, text)) {
        problem = std::string("no \"") + keys.rect + "\" text";
        return false;
    }
    if (!SpriteSheet::parseRect(text, frame.rect)) {
        problem = std::string("\"") + keys.rect + "\" is not a rectangle: \"" + text + "\"";
        return false;
    }
    // Only the rectangle is required. An absent offset means zero, but one that is present and
    // unreadable rejects the entry rather than passing as zero.
    frame.offset = Vec2();
    if (member(entry, keys.offset) != nullptr &&
        (!readText(entry, keys.offset, text) || !SpriteSheet::parsePoint(text, frame.offset))) {
        problem = std::string("\"") + keys.offset + "\" is not a point";
        return false;
    }
    // Must follow parseRect: without a size of its own, the frame counts as untrimmed and takes
    // the rectangle's size, so a 30x50 rectangle gives 30x50.
    frame.originalSize = frame.rect.size;
    if (member(entry, keys.originalSize) != nullptr &&
        (!readText(entry, keys.originalSize, text) ||
         !SpriteSheet::parseSize(text, frame.originalSize))) {
        problem = std::string("\"") + keys.originalSize + "\" is not a size";
        return false;
    }
    const Value* rotated = member(entry, keys.rotated);
    frame.rotated = rotated != nullptr && rotated->asBool();
    frame.aliases.clear();
    if (const Value* aliases = member(entry, "aliases")) {
        for (const Value& alias : aliases->asValueVector()) {
            // Unusable aliases are dropped silently; they do not cost the frame itself.
            if (alias.getType() == Value::Type::String && !alias.asString().empty()) {
                frame.aliases.push_back(alias.asString());
            }
        }
    }
    return true;
}

}  // namespace

// Only width and height must not be negative; a negative origin passes here and is left to whoever
// knows the texture. On failure rect is unchanged.
bool SpriteSheet::parseRect(std::string_view text, Rect& rect) {
    std::array<float, 4> n{};
    if (!parseBraced(text, n) || n[2] < 0.0f || n[3] < 0.0f) {
        return false;
    }
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Both numbers may be negative, unlike in parseSize, since an offset can point either way.
bool SpriteSheet::parsePoint(std::string_view text, Vec2& point) {
    std::array<float, 2> n{};
    if (!parseBraced(text, n)) {
        return false;
    }
    point = Vec2(n[0], n[1]);
    return true;
}

bool SpriteSheet::parseSize(std::string_view text, Size& size) {
    std::array<float, 2> n{};
    if (!parseBraced(text, n) || n[0] < 0.0f || n[1] < 0.0f) {
        return false;
    }
    size = Size(n[0], n[1]);
    return true;
}

// Succeeds even when no entry could be read; the result then has no frames and a skippedFrames
// count above 0. problem is set only when nullopt is returned.
std::optional<SpriteSheet> SpriteSheet::fromValueMap(const ValueMap& root, std::string& problem) {
    const Value* frames = member(root, "frames");
    if (frames == nullptr || frames->getType() != Value::Type::Map) {
        problem = "no \"frames\" dictionary";
        return std::nullopt;
    }
    SpriteSheet sheet;
    for (const auto& [name, entry] : frames->asValueMap()) {
        SpriteSheetFrame frame;
        frame.name = name;
        std::string frameProblem;
        if (entry.getType() != Value::Type::Map) {
            frameProblem = "not a dictionary";
        } else if (readFrame(entry.asValueMap(), frame, frameProblem)) {
            sheet.frames.push_back(std::move(frame));
            continue;
        }
        // Reached only by refused entries, whose partly filled frame is discarded. The old count
        // is tested, so only the first refusal writes the text.
        if (sheet.skippedFrames++ == 0) {
            sheet.firstSkipped = "frame \"" + name + "\": " + frameProblem;
        }
    }
    if (const Value* metadata = member(root, "metadata")) {
        // The order of the keys is the order in which the loader tries the textures. Metadata that
        // is no dictionary adds no names, which leaves the choice to the loader's fallback.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            std::string name;
            if (metadata->getType() == Value::Type::Map &&
                readText(metadata->asValueMap(), key, name) && !name.empty()) {
                sheet.textureNames.push_back(name);
            }
        }
    }
    return sheet;
}

}  // namespace eng
