#pragma once

#include "engine/base/Ref.h"
#include "engine/media/TextMetrics.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct BitmapGlyph {
    char32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A bitmap font in the text ".fnt" format: the "info", "common", "page", "char" and
// "kerning" lines. A file that cannot be read or is malformed (a required line or value
// missing, a number that is not one, a glyph on a page that does not exist, fewer or more
// glyphs or kernings than the file announces, a count of pages, characters or kerning pairs
// beyond the lines the file has) gives an empty font and one warning naming the file and
// line. An empty font has no glyphs and measures every text as zero wide.
class BitmapFont : public Ref {
public:
    BitmapFont() = default;

    // Both answer null only when memory runs out.
    static BitmapFont* create(const std::string& path);
    // `fileName` names the font in warnings.
    static BitmapFont* createWithData(const std::vector<unsigned char>& bytes,
                                      const std::string& fileName);
    bool init(const std::string& path);
    bool initWithData(const std::vector<unsigned char>& bytes, const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    bool isEmpty() const { return glyphs_.empty(); }
    const std::string& getFace() const { return face_; }
    int getSize() const { return size_; }
    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    int getScaleW() const { return scaleW_; }
    int getScaleH() const { return scaleH_; }
    // Indexed by page id; names as written in the file, relative to the font's folder.
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }

    // Null when the font lacks the character.
    const BitmapGlyph* findGlyph(char32_t character) const;
    int getKerning(char32_t first, char32_t second) const;

    // Each line is as wide as the sum of its glyphs' advances plus the kerning between
    // neighbours. Characters the font lacks take no room and break no kerning pair; '\r' is
    // ignored.
    TextMetrics measure(std::string_view utf8) const;

private:
    // What the "common", "chars" and "kernings" lines announce (-1 until they come), and how
    // many lines the file has: each page, character and kerning pair needs one.
    struct Announced {
        int chars = -1;
        int kernings = -1;
        int pages = -1;
        std::size_t lines = 0;
    };

    // Throws on the first malformed line; `initWithData` turns that into the warning.
    void parse(std::string_view text);
    void parseLine(std::string_view line, int lineNumber, Announced& announced);
    void clear();

    static std::uint64_t kerningKey(char32_t first, char32_t second) {
        return (static_cast<std::uint64_t>(first) << 32) | second;
    }

    std::string fileName_;
    std::string face_;
    int size_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int scaleW_ = 0;
    int scaleH_ = 0;
    std::vector<std::string> pageFiles_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
};

}  // namespace eng
