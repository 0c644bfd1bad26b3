/*
 * Lays text out when an input changes and draws the stored result later. Each init settles the
 * font kind and its font, then calls `initCommon`; from there and from the setters `relayout`
 * breaks the text into lines with that kind's metrics and stores the content size and one origin
 * per line. `draw` adds glyph positions to those origins and submits a sprite per glyph, except
 * for the measured kind, which has a size but no pixels. Y grows upwards, and a line's origin is
 * the left end of its top edge.
 */
#include "engine/nodes/Label.h"

#include "engine/files/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/FontCache.h"
#include "engine/media/GlyphAtlas.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TrueTypeFont.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace eng {

namespace {

// Takes widths from the bitmap font's own table. It holds a reference only, so it must not outlive
// the font; `relayout` makes one for the length of a single call.
class BitmapMetrics final : public TextLayout::Metrics {
public:
    explicit BitmapMetrics(const BitmapFont& font) : font_(font) {}
    bool takesRoom(char32_t character) const override {
        return font_.findGlyph(character) != nullptr;
    }
    // Valid only for a character that `takesRoom` accepted, since the glyph must exist.
    float advance(char32_t character) const override {
        return static_cast<float>(font_.findGlyph(character)->xAdvance);
    }
    float kerning(char32_t left, char32_t right) const override {
        return static_cast<float>(font_.getKerning(left, right));
    }

private:
    const BitmapFont& font_;
};

class TrueTypeMetrics final : public TextLayout::Metrics {
public:
    explicit TrueTypeMetrics(const TrueTypeFont& font) : font_(font) {}
    // No character is left out here, not even one the face may lack: its width is whatever the
    // font reports.
    bool takesRoom(char32_t /*character*/) const override { return true; }
    float advance(char32_t character) const override { return font_.getAdvance(character); }
    float kerning(char32_t left, char32_t right) const override {
        return font_.getKerning(left, right);
    }

private:
    const TrueTypeFont& font_;
};

// Stands in when no face could be loaded: each character gets the same advance, proportional to
// the font size, and there is no kerning.
class MeasuredMetrics final : public TextLayout::Metrics {
public:
    explicit MeasuredMetrics(float fontSize) : advance_(Label::kMeasuredAdvance * fontSize) {}
    bool takesRoom(char32_t /*character*/) const override { return true; }
    float advance(char32_t /*character*/) const override { return advance_; }
    float kerning(char32_t /*left*/, char32_t /*right*/) const override { return 0.0f; }

private:
    float advance_;
};

// Zero, negative, infinite and NaN sizes fail; the maximum itself passes.
bool isUsableSize(float size) {
    return std::isfinite(size) && size > 0.0f && size <= TrueTypeFont::kMaxPixelSize;
}

std::uint8_t modulate(std::uint8_t value, std::uint8_t by) {
    // The product is computed as int, so it cannot overflow. 255 leaves the value unchanged, and
    // 200 by 128 gives 25600 / 255 = 100, rounded down.
    return static_cast<std::uint8_t>(value * by / 255);
}

std::string escapedForDescription(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Label::Label() = default;
Label::~Label() = default;

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment alignment, float maxLineWidth) {
    return createObjectWith(&Label::initWithBMFont, fntFile, text, alignment, maxLineWidth);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    return createObjectWith(&Label::initWithTTF, text, fontFilePath, fontSize, dimensions,
                            hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createObjectWith(&Label::initWithSystemFont, text, fontName, fontSize, dimensions,
                            hAlignment, vAlignment);
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment alignment, float maxLineWidth) {
    BitmapFont* font = FontCache::getInstance()->getBitmapFont(fntFile);
    if (font == nullptr) {
        return false;
    }
    // Kind and font are set before `initCommon`, whose layout dereferences the font that the kind
    // names.
    fontKind_ = FontKind::Bitmap;
    fontName_ = fntFile;
    bitmapFont_ = font;
    return initCommon(text, Size(), alignment, TextVAlignment::TOP, maxLineWidth);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fontFilePath);
    if (path.empty()) {
        mediaWarning("TrueType font " + quoteForWarning(fontFilePath) + ": file not found");
        return false;
    }
    // Keeps the name the caller gave; the resolved path serves only to load the face.
    fontName_ = fontFilePath;
    // The face comes first: if it fails, no layout is attempted and the init fails.
    return initWithFace(path, fontSize) &&
           initCommon(text, dimensions, hAlignment, vAlignment, 0.0f);
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
    // Checked up front, because the fallback below loads no font that could reject a bad size.
    if (!isUsableSize(fontSize)) {
        mediaWarning("system font " + quoteForWarning(fontName) + ": size " +
                     std::to_string(fontSize) + " is out of range");
        return false;
    }
    fontName_ = fontName;
    const std::string path = FontCache::getInstance()->resolveSystemFont(fontName);
    // An unknown font name or a face that fails to load does not fail the init: the label falls
    // back to estimated widths and keeps a plausible size.
    if (path.empty() || !initWithFace(path, fontSize)) {
        fontKind_ = FontKind::Measured;
        fontSize_ = fontSize;
    }
    return initCommon(text, dimensions, hAlignment, vAlignment, 0.0f);
}

bool Label::initWithFace(const std::string& path, float fontSize) {
    TrueTypeFont* font = FontCache::getInstance()->getTrueTypeFont(path, fontSize);
    // Nothing is changed on failure, so `initWithSystemFont` can still choose the measured kind.
    if (font == nullptr) {
        return false;
    }
    fontKind_ = FontKind::TrueType;
    fontSize_ = fontSize;
    trueTypeFont_ = font;
    return true;
}

bool Label::initCommon(const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                       TextVAlignment vAlignment, float maxLineWidth) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    maxLineWidth_ = maxLineWidth;
    // Comes last, as it reads all the fields set above.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // The layout is already up to date for this text, because the other setters lay out again
    // themselves.
    if (text == text_) {
        return;
    }
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setHorizontalAlignment(hAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Sets both fields directly, so that the text is laid out once and not twice.
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setLineHeight(float height) {
    // 0 means the font's own height, so a zero or negative argument removes an earlier override.
    lineHeight_ = height > 0.0f ? height : 0.0f;
    relayout();
}

float Label::getLineHeight() const {
    return lineHeight_ > 0.0f ? lineHeight_ : fontLineHeight();
}

float Label::fontLineHeight() const {
    switch (fontKind_) {
        case FontKind::Bitmap:
            return static_cast<float>(bitmapFont_->getLineHeight());
        case FontKind::TrueType:
            return trueTypeFont_->getLineHeight();
        case FontKind::Measured:
            break;
    }
    // The measured kind has no font to ask, so its height is a fixed multiple of the font size.
    return kMeasuredLineHeight * fontSize_;
}

Vec2 Label::getLineOrigin(std::size_t index) const {
    // An index past the last line gives a default `Vec2`.
    return index < lineOrigins_.size() ? lineOrigins_[index] : Vec2();
}

void Label::relayout() {
    float wrapWidth = 0.0f;
    // A fixed box width takes precedence over the maximum line width; with neither set, the layout
    // receives 0.
    if (dimensions_.width > 0.0f) {
        wrapWidth = dimensions_.width;
    } else if (maxLineWidth_ > 0.0f) {
        wrapWidth = maxLineWidth_;
    }
    switch (fontKind_) {
        case FontKind::Bitmap:
            layout_.relay(text_, BitmapMetrics(*bitmapFont_), wrapWidth);
            break;
        case FontKind::TrueType:
            layout_.relay(text_, TrueTypeMetrics(*trueTypeFont_), wrapWidth);
            break;
        case FontKind::Measured:
            layout_.relay(text_, MeasuredMetrics(fontSize_), wrapWidth);
            break;
    }

    const float lineHeight = getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(layout_.lines().size());
    // Each side is fixed or fitted on its own: dimensions of 200 by 0 give a box 200 wide and as
    // high as the text.
    const float width = dimensions_.width > 0.0f ? dimensions_.width : layout_.width();
    const float height = dimensions_.height > 0.0f ? dimensions_.height : textHeight;
    setContentSize(Size(width, height));

    // Finds the top edge of the first line. In a box 100 high with two lines of 20, it is 100 for
    // top, 100 - 30 = 70 for centre and 100 - 60 = 40 for bottom, where the second line ends at 0.
    // Text higher than the box makes the difference negative and sticks out: below for top, above
    // for bottom, on both sides for centre.
    float top = height;
    if (vAlignment_ == TextVAlignment::CENTER) {
        top -= (height - textHeight) * 0.5f;
    } else if (vAlignment_ == TextVAlignment::BOTTOM) {
        top -= height - textHeight;
    }
    lineOrigins_.clear();
    for (const TextLayout::Line& line : layout_.lines()) {
        float x = 0.0f;
        if (hAlignment_ == TextHAlignment::CENTER) {
            // A line of 60 in a width of 100 starts at 20, or at 40 when aligned right. A line
            // wider than the box gets a negative start.
            x = (width - line.width) * 0.5f;
        } else if (hAlignment_ == TextHAlignment::RIGHT) {
            x = width - line.width;
        }
        lineOrigins_.emplace_back(x, top);
        top -= lineHeight;
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Leaves before any font page or glyph atlas is asked for when the renderer draws no pixels.
    if (!renderer.drawsPixels() || text_.empty()) {
        return;
    }
    const Color3B& shade = getDisplayedColor();
    // The text colour is multiplied by the node's displayed colour, and its alpha by the displayed
    // opacity, so fading the node fades the text.
    const Color4B color(modulate(textColor_.r, shade.r), modulate(textColor_.g, shade.g),
                        modulate(textColor_.b, shade.b),
                        modulate(textColor_.a, getDisplayedOpacity()));
    if (fontKind_ == FontKind::Bitmap) {
        drawBitmapGlyphs(renderer, nodeToWorld, color);
    } else if (fontKind_ == FontKind::TrueType) {
        drawTrueTypeGlyphs(renderer, nodeToWorld, color);
    }
}

void Label::drawBitmapGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld,
                             const Color4B& color) {
    const std::vector<RefPtr<Texture2D>>& pages =
        FontCache::getInstance()->getBitmapFontPages(*bitmapFont_);
    SpriteQuad quad;
    quad.nodeToWorld = nodeToWorld;
    quad.color = color;
    quad.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    for (std::size_t i = 0; i < layout_.lines().size(); ++i) {
        // `relayout` writes one origin for each line, so the index fits both lists.
        const Vec2 origin = lineOrigins_[i];
        for (const TextLayout::Glyph& placed : layout_.lines()[i].glyphs) {
            const BitmapGlyph* glyph = bitmapFont_->findGlyph(placed.character);
            // Skips glyphs with no area, such as a space may have, and those whose page is out of
            // range or null. Later glyphs keep their places, because the positions were fixed at
            // layout.
            if (glyph == nullptr || glyph->width <= 0 || glyph->height <= 0 || glyph->page < 0 ||
                static_cast<std::size_t>(glyph->page) >= pages.size() ||
                !pages[static_cast<std::size_t>(glyph->page)]) {
                continue;
            }
            const auto width = static_cast<float>(glyph->width);
            const auto height = static_cast<float>(glyph->height);
            quad.texture = pages[static_cast<std::size_t>(glyph->page)].get();
            // The font's y offset counts down from the line's top, while the quad starts at its
            // lower edge: with the top at 70, an offset of 4 and a height of 12, the quad spans 54
            // to 66.
            quad.quad = Rect(origin.x + placed.x + static_cast<float>(glyph->xOffset),
                             origin.y - static_cast<float>(glyph->yOffset) - height, width, height);
            quad.textureRect =
                Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y), width, height);
            renderer.drawSprite(quad);
        }
    }
}

void Label::drawTrueTypeGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld,
                               const Color4B& color) {
    GlyphAtlas* atlas = FontCache::getInstance()->getGlyphAtlas(trueTypeFont_.get());
    if (atlas == nullptr) {
        return;
    }
    const float ascender = trueTypeFont_->getAscender();
    SpriteQuad quad;
    quad.nodeToWorld = nodeToWorld;
    quad.color = color;
    quad.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    for (std::size_t i = 0; i < layout_.lines().size(); ++i) {
        const Vec2 origin = lineOrigins_[i];
        // The font's ascender is the distance from the line's top down to the baseline: a top of
        // 70 and an ascender of 16 put it at 54.
        const float baseline = origin.y - ascender;
        for (const TextLayout::Glyph& placed : layout_.lines()[i].glyphs) {
            // Glyphs are requested while drawing, so the atlas needs to hold only characters that
            // were drawn.
            const GlyphAtlas::Glyph* glyph = atlas->findOrAddGlyph(placed.character);
            if (glyph == nullptr || glyph->textureRect.size.width <= 0.0f ||
                glyph->textureRect.size.height <= 0.0f) {
                continue;
            }
            const Size& size = glyph->textureRect.size;
            // Asked for each glyph, since the glyphs of one label may lie on different pages.
            quad.texture = atlas->getPage(glyph->page);
            // `top` is the height of the glyph's upper edge above the baseline: with the baseline
            // at 54, a top of 12 and a height of 15, the quad starts at 51 and reaches 3 below the
            // baseline.
            quad.quad = Rect(origin.x + placed.x + glyph->left, baseline + glyph->top - size.height,
                             size.width, size.height);
            quad.textureRect = glyph->textureRect;
            renderer.drawSprite(quad);
        }
    }
}

std::string Label::describe() const {
    return Node::describe() + " text=\"" + escapedForDescription(text_) + "\"";
}

}  // namespace eng
