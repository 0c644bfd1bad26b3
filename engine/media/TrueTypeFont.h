#pragma once

#include "engine/base/Ref.h"
#include "engine/media/TextMetrics.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_SizeRec_;

namespace eng {

class FontFace;

// A glyph drawn as 8-bit coverage, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position to the left column
    int top = 0;   // from the baseline up to the top row
    float advance = 0.0f;
    std::vector<unsigned char> coverage;
};

// A TrueType (or other scalable) face at one pixel size. Metrics are the face's own design
// metrics scaled linearly, without hinting, so measured sizes are the same on every
// platform and proportional to the size. A character the face lacks is taken from the
// first fallback face that has it; one that no face has is measured as the face's
// missing-glyph box.
class TrueTypeFont : public Ref {
public:
    static constexpr float kMaxPixelSize = 4096.0f;

    TrueTypeFont() = default;
    ~TrueTypeFont() override;

    // Null when the face cannot be opened (warned about once per path, see `FontFace`) or
    // the size is not in (0, kMaxPixelSize] (warned about every time).
    static TrueTypeFont* create(const std::string& path, float pixelSize);
    bool init(const std::string& path, float pixelSize);

    // The faces searched, in order, for characters a font's own face lacks; applies to
    // every font, also those made before the call. Paths that cannot be opened are warned
    // about once and skipped.
    static void setFallbackFaces(std::vector<std::string> paths);
    static const std::vector<std::string>& getFallbackFaces();
    // Forgets cached faces; fonts keep the faces they already use.
    static void purgeFaceCache();

    const std::string& getPath() const { return path_; }
    float getPixelSize() const { return pixelSize_; }
    float getAscender() const;
    // Below the baseline, so negative.
    float getDescender() const;
    float getLineGap() const;
    // Ascender − descender + line gap of the font's own face.
    float getLineHeight() const;

    // True when the face or a fallback face has the character.
    bool hasGlyph(char32_t character) const;
    float getAdvance(char32_t character) const;
    // Kerning applies only between two glyphs of the same face.
    float getKerning(char32_t first, char32_t second) const;
    // Lines are split at '\n'; '\r' is ignored.
    TextMetrics measure(std::string_view utf8) const;
    // Null when FreeType cannot draw the glyph. A blank glyph such as a space gives an empty
    // bitmap with its advance.
    std::optional<GlyphBitmap> rasterizeGlyph(char32_t character) const;

private:
    struct Slot {
        RefPtr<FontFace> face;
        float scale = 0.0f;           // pixels per font unit
        FT_SizeRec_* size = nullptr;  // created on the first rasterising
    };
    struct ResolvedGlyph {
        std::size_t slot = 0;
        unsigned index = 0;
        float advance = 0.0f;
    };

    const ResolvedGlyph& resolve(char32_t character) const;
    void refreshFallbacks() const;
    void releaseSlot(Slot& slot) const;
    float scaled(int fontUnits) const;

    std::string path_;
    float pixelSize_ = 0.0f;
    // Slot 0 is the font's own face, the others the fallback faces in order.
    mutable std::vector<Slot> slots_;
    mutable std::unordered_map<char32_t, ResolvedGlyph> glyphs_;
    mutable unsigned fallbackGeneration_ = 0;
};

}  // namespace eng
