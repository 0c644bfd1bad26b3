#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/TextLayout.h"
#include "engine/nodes/Node.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class BitmapFont;
class TrueTypeFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A node that shows a text in a bitmap font (".fnt"), a TrueType face, or a "system font".
//
// The text is laid out by `TextLayout`: lines end at "\n" and, with a wrap width, where words
// no longer fit. The wrap width is the dimensions' width when that is above 0, else the max
// line width when that is above 0. The content size is the dimensions where they are above 0,
// else the widest line by the number of lines × the line height; the metrics are the font's
// real ones, so the size is the same headless and on screen. Lines are aligned within the
// content width; with a height in the dimensions the block of lines is aligned vertically in
// it. The anchor starts at the middle.
//
// A system font is a font file when its name is one, else `FontCache::kSystemFontFile`; when
// even that is missing, the text is measured without a face: every character 0.5 × the size
// wide, lines 1.2 × the size high, and nothing drawn (one warning per font name).
//
// Drawing sends one textured quad per visible glyph, coloured by the text colour times the
// displayed colour and opacity. Bitmap glyphs come from the font's page textures, TrueType
// glyphs from the font's glyph atlas; both are loaded or rasterised on the first draw through
// a renderer that draws pixels, so headless runs never pay for them.
class Label : public Node {
public:
    enum class FontKind { Bitmap, TrueType, Measured };

    // Of the face-less measuring, per unit of font size.
    static constexpr float kMeasuredAdvance = 0.5f;
    static constexpr float kMeasuredLineHeight = 1.2f;

    // Null when the font file is missing or unreadable (one warning, see `FontCache`).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0.0f);
    // `fontFilePath` is found through the file utilities. Null, with one warning, when it is
    // missing or no font, or when the size is not in (0, TrueTypeFont::kMaxPixelSize].
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null, with one warning, only for a size out of range.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool initWithBMFont(const std::string& fntFile, const std::string& text,
                        TextHAlignment alignment, float maxLineWidth);
    bool initWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::size_t getStringNumLines() const { return layout_.lines().size(); }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // 0 or less: no wrapping unless the dimensions have a width.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    // 0 on either side: that side follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // Distance between lines; 0 or less gives back the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    FontKind getFontKind() const { return fontKind_; }
    // The name or file the label was made with.
    const std::string& getFontName() const { return fontName_; }
    // The TrueType or measuring size; 0 for bitmap fonts.
    float getFontSize() const { return fontSize_; }
    BitmapFont* getBitmapFont() const { return bitmapFont_.get(); }
    TrueTypeFont* getTrueTypeFont() const { return trueTypeFont_.get(); }

    const TextLayout& getLayout() const { return layout_; }
    // Where line `index` starts on the left and where its top lies, in the node's space.
    Vec2 getLineOrigin(std::size_t index) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Appends the text in quotes, line breaks written "\n".
    std::string describe() const override;

    Label();
    ~Label() override;

private:
    bool initCommon(const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                    TextVAlignment vAlignment, float maxLineWidth);
    bool initWithFace(const std::string& path, float fontSize);
    float fontLineHeight() const;
    void relayout();
    void drawBitmapGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld,
                          const Color4B& color);
    void drawTrueTypeGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld,
                            const Color4B& color);

    std::string text_;
    FontKind fontKind_ = FontKind::Measured;
    std::string fontName_;
    float fontSize_ = 0.0f;
    RefPtr<BitmapFont> bitmapFont_;
    RefPtr<TrueTypeFont> trueTypeFont_;

    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float maxLineWidth_ = 0.0f;
    Size dimensions_;
    float lineHeight_ = 0.0f;  // 0: the font's own
    Color4B textColor_{255, 255, 255, 255};

    TextLayout layout_;
    std::vector<Vec2> lineOrigins_;
};

}  // namespace eng
