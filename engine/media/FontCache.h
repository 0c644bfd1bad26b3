#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng {

class BitmapFont;
class GlyphAtlas;
class Texture2D;
class TrueTypeFont;

// The director's fonts, shared by every label: bitmap fonts by file, TrueType fonts by face
// and size, their page textures and glyph atlases.
//
// TrueType faces take their fallback faces from a "fallback.txt" beside them: one face file
// per line, resolved beside that file (an absolute path stands for itself); blank lines and
// lines starting with '#' are skipped. When a face has such a file, using the face makes its
// list `TrueTypeFont`'s fallback list. Each file is read once.
//
// One cache per director, like the texture cache; `Director::purgeCachedData` drops the fonts
// nobody else holds.
class FontCache {
public:
    // What a "system font" falls back to when its name is not a font file.
    static constexpr const char* kSystemFontFile = "fonts/Arial Narrow Bold.ttf";

    static FontCache* getInstance();

    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Found through the file utilities. Null when the file is missing or is no readable bitmap
    // font: warned about once per name.
    BitmapFont* getBitmapFont(const std::string& fileName);
    // The font's page textures through the texture cache, by page id, loaded on the first
    // call; a page that cannot be loaded is null (the texture cache warns once).
    const std::vector<RefPtr<Texture2D>>& getBitmapFontPages(const BitmapFont& font);

    // `path` is a file system path. Null when the face cannot be opened or the size is out of
    // range (`TrueTypeFont` warns).
    TrueTypeFont* getTrueTypeFont(const std::string& path, float pixelSize);
    GlyphAtlas* getGlyphAtlas(TrueTypeFont* font);
    // The same without making one; null until a label has drawn with the font.
    GlyphAtlas* findGlyphAtlas(const TrueTypeFont* font) const;

    // The face a system font named `fontName` uses: the name itself when it is a font file
    // found through the file utilities, else `kSystemFontFile`. "" when neither is there:
    // warned about once per name. Each name is resolved once.
    std::string resolveSystemFont(const std::string& fontName);

    // Drops what only the cache holds.
    void removeUnusedFonts();
    void removeAllFonts();

private:
    void applyFallbackFile(const std::string& facePath);

    // By full path.
    std::unordered_map<std::string, RefPtr<BitmapFont>> bitmapFonts_;
    // Names already warned about.
    std::unordered_set<std::string> missingBitmapFonts_;
    std::unordered_map<const BitmapFont*, std::vector<RefPtr<Texture2D>>> bitmapPages_;
    std::map<std::pair<std::string, float>, RefPtr<TrueTypeFont>> trueTypeFonts_;
    std::unordered_map<const TrueTypeFont*, RefPtr<GlyphAtlas>> atlases_;
    // By directory; none when the directory has no "fallback.txt".
    std::unordered_map<std::string, std::optional<std::vector<std::string>>> fallbackFiles_;
    // Resolved system font names ("" for none).
    std::unordered_map<std::string, std::string> systemFonts_;
};

}  // namespace eng
