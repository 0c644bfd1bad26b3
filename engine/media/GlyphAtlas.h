#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Texture2D;
class TrueTypeFont;

// The glyphs of one TrueType font at one size, rasterised into textures as they are first
// asked for, each glyph once. Pages are white RGBA with the glyph's coverage as alpha
// (straight alpha). Glyphs are packed in rows; a glyph larger than a page gets a page of its
// own.
//
// When the fallback faces change, the characters may come from other faces: the atlas then
// starts again with empty pages.
class GlyphAtlas : public Ref {
public:
    static constexpr int kPageSize = 512;

    struct Glyph {
        std::size_t page = 0;
        // In the page, in pixels from its top-left corner; empty for blank glyphs (spaces).
        Rect textureRect;
        // From the pen position to the left column, and from the baseline up to the top row.
        float left = 0.0f;
        float top = 0.0f;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas() override;

    static GlyphAtlas* create(TrueTypeFont* font);
    bool init(TrueTypeFont* font);

    // Null when FreeType cannot draw the character.
    const Glyph* findOrAddGlyph(char32_t character);

    TrueTypeFont* getFont() const { return font_.get(); }
    Texture2D* getPage(std::size_t index) const;
    std::size_t getPageCount() const { return pages_.size(); }
    // Characters rasterised so far, drawable or not.
    std::size_t getGlyphCount() const { return glyphs_.size(); }

private:
    // Finds room for a w × h block; false when no texture can be made for it.
    bool reserve(int width, int height, std::size_t& page, int& x, int& y);
    void restartIfFallbacksChanged();

    RefPtr<TrueTypeFont> font_;
    std::vector<RefPtr<Texture2D>> pages_;
    // The pages before the last restart: quads drawn earlier in the frame may still use them.
    std::vector<RefPtr<Texture2D>> retiredPages_;
    std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
    std::vector<std::string> fallbacks_;
    // The page being filled row by row, and where its current row stands.
    std::optional<std::size_t> shelfPage_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace eng
