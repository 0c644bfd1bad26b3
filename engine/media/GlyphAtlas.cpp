/*
 * Packs glyph bitmaps into texture pages on demand and remembers where each one went.
 * findOrAddGlyph is the centre: it first drops stale content if the fallback faces changed, then
 * answers from glyphs_ or rasterises through the font, asks reserve for room and copies the
 * coverage in. The shelf fields describe the one page still being filled, and a glyph refers to
 * its page by position in pages_, so pages are only ever appended between restarts.
 */
#include "engine/media/GlyphAtlas.h"

#include "engine/media/Texture2D.h"
#include "engine/media/TrueTypeFont.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Between glyphs, so that filtering at a quad's edge does not pick up the neighbour.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas* GlyphAtlas::create(TrueTypeFont* font) {
    return createObject<GlyphAtlas>(font);
}

bool GlyphAtlas::init(TrueTypeFont* font) {
    if (font == nullptr) {
        return false;
    }
    font_ = font;
    // A copy to compare with later, which is how a change of fallback faces is noticed.
    fallbacks_ = TrueTypeFont::getFallbackFaces();
    return true;
}

Texture2D* GlyphAtlas::getPage(std::size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

void GlyphAtlas::restartIfFallbacksChanged() {
    if (fallbacks_ == TrueTypeFont::getFallbackFaces()) {
        return;
    }
    fallbacks_ = TrueTypeFont::getFallbackFaces();
    // Glyph pointers handed out earlier dangle from here on.
    glyphs_.clear();
    // This also releases the pages retired by the restart before. The shelf is reset below because
    // its page number refers to the list just moved away.
    retiredPages_ = std::move(pages_);
    pages_.clear();
    shelfPage_.reset();
}

bool GlyphAtlas::reserve(int width, int height, std::size_t& page, int& x, int& y) {
    auto newPage = [&](int pageWidth, int pageHeight) -> bool {
        Texture2D* texture = Texture2D::createBlank(
            pageWidth, pageHeight, Texture2D::PixelFormat::RGBA8888, Color4B(255, 255, 255, 0));
        if (texture == nullptr) {
            return false;
        }
        pages_.emplace_back(texture);
        return true;
    };
    // A 511-pixel side still fits with its padding, while 512 gets a page cut to size. The shelf
    // is left untouched, so smaller glyphs carry on filling the current page.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        if (!newPage(width, height)) {
            return false;
        }
        page = pages_.size() - 1;
        x = 0;
        y = 0;
        return true;
    }
    // With shelfX_ at 500, a 20-pixel glyph would end at 520 and wraps. If the row was 18 high and
    // began at 0, the next begins at 19.
    if (shelfPage_ && shelfX_ + width > kPageSize) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    // Tested after the wrap, since moving down a row may be what exhausts the page.
    if (!shelfPage_ || shelfY_ + height > kPageSize) {
        if (!newPage(kPageSize, kPageSize)) {
            return false;
        }
        shelfPage_ = pages_.size() - 1;
        shelfX_ = 0;
        shelfY_ = 0;
        shelfHeight_ = 0;
    }
    page = *shelfPage_;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::findOrAddGlyph(char32_t character) {
    restartIfFallbacksChanged();
    if (auto found = glyphs_.find(character); found != glyphs_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    // Stays empty if the glyph cannot be drawn or placed, and is stored that way, so the attempt
    // is not repeated on each lookup.
    std::optional<Glyph> entry;
    if (const std::optional<GlyphBitmap> bitmap = font_->rasterizeGlyph(character)) {
        Glyph glyph;
        glyph.left = static_cast<float>(bitmap->left);
        glyph.top = static_cast<float>(bitmap->top);
        int x = 0;
        int y = 0;
        if (bitmap->width == 0 || bitmap->height == 0) {
            entry = glyph;
        } else if (reserve(bitmap->width, bitmap->height, glyph.page, x, y)) {
            Texture2D& texture = *pages_[glyph.page];
            std::vector<unsigned char>& pixels = texture.editPixels();
            const auto pageWidth = static_cast<std::size_t>(texture.getPixelsWide());
            for (int row = 0; row < bitmap->height; ++row) {
                for (int column = 0; column < bitmap->width; ++column) {
                    const std::size_t source =
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap->width) +
                        static_cast<std::size_t>(column);
                    // On a 512-pixel page, the pixel at x 10, y 2 starts at byte (2 * 512 + 10) *
                    // 4 = 4136. Only its alpha, byte 4139, is written, as the page began as
                    // transparent white.
                    const std::size_t target = (static_cast<std::size_t>(y + row) * pageWidth +
                                                static_cast<std::size_t>(x + column)) *
                                               4;
                    pixels[target + 3] = bitmap->coverage[source];
                }
            }
            texture.notePixelsChanged();
            glyph.textureRect =
                Rect(static_cast<float>(x), static_cast<float>(y),
                     static_cast<float>(bitmap->width), static_cast<float>(bitmap->height));
            entry = glyph;
        }
    }
    // References into an unordered_map survive rehashing, so the returned pointer holds until the
    // next restart.
    const auto inserted = glyphs_.emplace(character, entry).first;
    return inserted->second ? &*inserted->second : nullptr;
}

}  // namespace eng
