#pragma once

#include "engine/base/Math.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What a texture-packer sheet property list says, before any texture is loaded. The meaning
// of each field is SpriteFrame's.
struct SpriteSheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    // Further names of the same frame.
    std::vector<std::string> aliases;
};

struct SpriteSheet {
    std::vector<SpriteSheetFrame> frames;
    // Texture names from the metadata in the order to try them; empty when it names none.
    std::vector<std::string> textureNames;
    // Frames left out because an entry could not be read.
    std::size_t skippedFrames = 0;
    // Says which entry was the first one left out, and why.
    std::string firstSkipped;

    // Empty, with `problem` set, when `root` is not a sheet at all (no "frames" dictionary).
    static std::optional<SpriteSheet> fromValueMap(const ValueMap& root, std::string& problem);

    // "{{x,y},{w,h}}", "{x,y}" and "{w,h}"; false for anything else, for numbers that are not
    // finite, and for negative sizes.
    static bool parseRect(std::string_view text, Rect& rect);
    static bool parsePoint(std::string_view text, Vec2& point);
    static bool parseSize(std::string_view text, Size& size);
};

}  // namespace eng
