/*
 * Measures and draws characters with a font's own face, backed by a process-wide list of fallback
 * faces. `init` must succeed first, because it fills slot 0, on which the other methods rely.
 * Character lookups go through `resolve`, which picks up a changed fallback list, finds the first
 * slot that has the character and caches the answer. Measuring multiplies font units by the slot's
 * scale; FreeType size objects serve drawing only. Const methods change the slots and the glyph
 * cache without a lock, so one font must not be used from two threads at once.
 */
#include "engine/media/TrueTypeFont.h"

#include "engine/media/FontFace.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Shared by all fonts. Each font remembers the generation it last loaded and compares it with this
// one.
struct FallbackList {
    std::vector<std::string> paths;
    // Starts at 1 so that a new font, at 0, picks the list up on first use.
    unsigned generation = 1;
};

FallbackList& fallbackList() {
    static FallbackList list;
    return list;
}

}  // namespace

TrueTypeFont* TrueTypeFont::create(const std::string& path, float pixelSize) {
    return createObject<TrueTypeFont>(path, pixelSize);
}

TrueTypeFont::~TrueTypeFont() {
    for (Slot& slot : slots_) {
        releaseSlot(slot);
    }
}

bool TrueTypeFont::init(const std::string& path, float pixelSize) {
    // The finite test is needed for NaN, which would pass both comparisons that follow.
    if (!std::isfinite(pixelSize) || pixelSize <= 0.0f || pixelSize > kMaxPixelSize) {
        mediaWarning("font \"" + path + "\": pixel size " + std::to_string(pixelSize) +
                     " is out of range");
        return false;
    }
    FontFace* face = FontFace::load(path);
    if (face == nullptr) {
        return false;
    }
    path_ = path;
    pixelSize_ = pixelSize;
    // At 32 pixels and 2048 units per em the scale is 0.015625, so an advance of 1024 units
    // measures 16 pixels. The size object stays null until a glyph is drawn.
    slots_.push_back(Slot{face, pixelSize / static_cast<float>(face->getUnitsPerEm()), nullptr});
    return true;
}

// No font is touched here; each one sees the new generation at its next character lookup and
// reloads then, even if the paths are the same as before.
void TrueTypeFont::setFallbackFaces(std::vector<std::string> paths) {
    FallbackList& list = fallbackList();
    list.paths = std::move(paths);
    ++list.generation;
}

const std::vector<std::string>& TrueTypeFont::getFallbackFaces() {
    return fallbackList().paths;
}

void TrueTypeFont::purgeFaceCache() {
    FontFace::purgeCache();
}

// Uses slot 0, so line metrics stay the same when a line contains fallback glyphs.
float TrueTypeFont::scaled(int fontUnits) const {
    return static_cast<float>(fontUnits) * slots_[0].scale;
}

float TrueTypeFont::getAscender() const {
    return scaled(slots_[0].face->getAscender());
}
float TrueTypeFont::getDescender() const {
    return scaled(slots_[0].face->getDescender());
}
float TrueTypeFont::getLineHeight() const {
    return scaled(slots_[0].face->getLineSpacing());
}
// The descender is negative, so subtracting it adds. With line spacing 2500, ascender 1900 and
// descender -500 the gap is 2500 - 2400 = 100 units.
float TrueTypeFont::getLineGap() const {
    const FontFace& face = *slots_[0].face;
    return scaled(face.getLineSpacing() - (face.getAscender() - face.getDescender()));
}

// The size goes before the face: it belongs to the face, and FreeType destroys a face's sizes
// together with it.
void TrueTypeFont::releaseSlot(Slot& slot) const {
    if (slot.size != nullptr) {
        FT_Done_Size(slot.size);
        slot.size = nullptr;
    }
    slot.face.reset();
}

void TrueTypeFont::refreshFallbacks() const {
    const FallbackList& list = fallbackList();
    if (fallbackGeneration_ == list.generation) {
        return;
    }
    fallbackGeneration_ = list.generation;
    // Cached entries hold slot indices of the old list, and a character that was missing may now
    // be found.
    glyphs_.clear();
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        releaseSlot(slots_[i]);
    }
    slots_.resize(1);
    for (const std::string& path : list.paths) {
        // A path that does not load takes no slot, so slot numbers need not match positions in the
        // list.
        if (FontFace* face = FontFace::load(path)) {
            slots_.push_back(
                Slot{face, pixelSize_ / static_cast<float>(face->getUnitsPerEm()), nullptr});
        }
    }
}

// The reference points into `glyphs_`. It survives later insertions but not the clearing that
// follows a change of the fallback list.
const TrueTypeFont::ResolvedGlyph& TrueTypeFont::resolve(char32_t character) const {
    refreshFallbacks();
    const auto cached = glyphs_.find(character);
    if (cached != glyphs_.end()) {
        return cached->second;
    }
    ResolvedGlyph glyph;  // slot 0, index 0: the face's own missing-glyph box
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // FreeType uses index 0 for a character the face does not have. If every slot answers 0,
        // the defaults stay, and that miss is cached like a hit.
        const unsigned index = slots_[i].face->getGlyphIndex(character);
        if (index != 0) {
            glyph.slot = i;
            glyph.index = index;
            break;
        }
    }
    const Slot& slot = slots_[glyph.slot];
    glyph.advance = static_cast<float>(slot.face->getAdvance(glyph.index)) * slot.scale;
    return glyphs_.emplace(character, glyph).first->second;
}

bool TrueTypeFont::hasGlyph(char32_t character) const {
    return resolve(character).index != 0;
}

float TrueTypeFont::getAdvance(char32_t character) const {
    return resolve(character).advance;
}

float TrueTypeFont::getKerning(char32_t first, char32_t second) const {
    const ResolvedGlyph left = resolve(first);
    const ResolvedGlyph& right = resolve(second);
    // Glyph indices mean something only within their own face, so a pair from two faces has no
    // kerning to look up.
    if (left.slot != right.slot) {
        return 0.0f;
    }
    const Slot& slot = slots_[left.slot];
    return static_cast<float>(slot.face->getKerning(left.index, right.index)) * slot.scale;
}

// Kerning is added before the advance of the second character of a pair and never across a line
// break. Empty text still counts as one line of width 0, and a final '\n' adds an empty line to
// the height.
TextMetrics TrueTypeFont::measure(std::string_view utf8) const {
    TextMetrics metrics;
    metrics.lineHeight = getLineHeight();
    float lineWidth = 0.0f;
    bool hasPrevious = false;
    char32_t previous = 0;
    auto endLine = [&] {
        metrics.lineWidths.push_back(lineWidth);
        metrics.width = std::max(metrics.width, lineWidth);
        lineWidth = 0.0f;
        hasPrevious = false;
    };
    for (char32_t character : decodeUtf8(utf8)) {
        if (character == U'\n') {
            endLine();
            continue;
        }
        if (character == U'\r') {
            continue;
        }
        if (hasPrevious) {
            lineWidth += getKerning(previous, character);
        }
        lineWidth += getAdvance(character);
        previous = character;
        hasPrevious = true;
    }
    endLine();
    metrics.height = metrics.lineHeight * static_cast<float>(metrics.lineWidths.size());
    return metrics;
}

// Makes this font's size active on every call, since another font sharing the face may have
// activated its own in the meantime. The pixels are copied out because the next glyph loaded from
// the face overwrites them.
std::optional<GlyphBitmap> TrueTypeFont::rasterizeGlyph(char32_t character) const {
    const ResolvedGlyph glyph = resolve(character);
    Slot& slot = slots_[glyph.slot];
    FT_Face face = slot.face->getFreeTypeFace();
    // Each font keeps its own size object, so fonts of different sizes can share a face.
    if (slot.size == nullptr) {
        FT_Size size = nullptr;
        if (FT_New_Size(face, &size) != 0) {
            return std::nullopt;
        }
        slot.size = size;
        // FT_Set_Char_Size works on the active size, so activation comes first. The height is in
        // 64ths of a point, and at 72 dpi a point is one pixel: 12.5 pixels become 800.
        if (FT_Activate_Size(size) != 0 ||
            FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize_ * 64.0f)), 72,
                             72) != 0) {
            return std::nullopt;
        }
    } else if (FT_Activate_Size(slot.size) != 0) {
        return std::nullopt;
    }
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) {
        return std::nullopt;
    }
    GlyphBitmap result;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.left = face->glyph->bitmap_left;
    result.top = face->glyph->bitmap_top;
    result.advance = glyph.advance;
    result.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.rows);
    // A negative pitch means the rows are stored bottom first.
    const unsigned char* top =
        bitmap.pitch < 0
            ? bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1) * -bitmap.pitch
            : bitmap.buffer;
    // Source rows may be padded while the result is packed. With 3 rows and pitch -8, `top` is
    // buffer + 16, and the rows are read at 16, 8 and 0.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        std::copy_n(top + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, bitmap.width,
                    result.coverage.begin() + static_cast<std::ptrdiff_t>(row * bitmap.width));
    }
    return result;
}

}  // namespace eng
