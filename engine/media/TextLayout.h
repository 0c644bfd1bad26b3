#pragma once

#include <string_view>
#include <vector>

namespace eng {

// Breaks a text into lines and places each character on its line, with the advances and
// kerning of one font.
//
// Lines end at '\n' ('\r' is ignored). With a wrap width above 0 a line is also broken where
// the next word would make it wider than that: between words at spaces (the spaces at the
// break are dropped), before and after each CJK ideograph or kana, and, for a word wider
// than the whole width, between any two characters (every line keeps at least one). Without
// a wrap width each line is as wide as `BitmapFont::measure` and `TrueTypeFont::measure` say,
// to the bit: the pen moves by the kerning to the previous character, then by the advance.
class TextLayout {
public:
    // What the layout asks of a font.
    class Metrics {
    public:
        virtual ~Metrics() = default;
        // False when the font has nothing for the character: it then takes no room and does
        // not break a kerning pair.
        virtual bool takesRoom(char32_t character) const = 0;
        virtual float advance(char32_t character) const = 0;
        virtual float kerning(char32_t left, char32_t right) const = 0;
    };

    struct Glyph {
        char32_t character = 0;
        // The pen position from the line's left end.
        float x = 0.0f;
    };

    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.0f;
    };

    // An empty text is one empty line.
    static TextLayout lay(std::string_view utf8, const Metrics& metrics, float wrapWidth);
    // The same layout in place of this one; without a wrap width it reuses the storage of the
    // lines it had, so laying a text of no more lines and characters allocates nothing.
    void relay(std::string_view utf8, const Metrics& metrics, float wrapWidth);

    const std::vector<Line>& lines() const { return lines_; }
    // Of the widest line.
    float width() const { return width_; }

private:
    void layWrapped(std::string_view utf8, const Metrics& metrics, float wrapWidth);
    void layUnwrapped(std::string_view utf8, const Metrics& metrics);

    std::vector<Line> lines_;
    float width_ = 0.0f;
};

}  // namespace eng
