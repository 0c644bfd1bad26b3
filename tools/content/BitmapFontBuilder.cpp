/*
 * Renders the characters of a font face with FreeType and writes them as one PNG page plus a
 * description in the BMFont text format. Glyphs are first rendered into buffers of their own, then
 * packed, then copied to their places on the page; only after that are their positions known for
 * the text. The glyph list ties the steps together and sets the order of the character and kerning
 * lines. A face that cannot be opened throws, while a character it lacks is left out.
 */
#include "tools/content/BitmapFontBuilder.h"

#include "tools/content/PngFile.h"
#include "tools/content/TexturePacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

// `width` and `height` include the padding, and `coverage` holds one byte per pixel, row by row. A
// width of 0 marks a character without a picture, such as the space, which still has an advance.
// `top` is measured upwards from the baseline; `x` and `y` stay 0 until packing.
struct Glyph {
    unsigned code = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> coverage;
    int x = 0;
    int y = 0;
};

std::vector<unsigned> characterSet() {
    std::vector<unsigned> codes;
    for (unsigned c = 32; c <= 126; ++c) {
        codes.push_back(c);
    }
    // Codes 127 to 159 are skipped as control characters; this range covers accented Latin
    // letters.
    for (unsigned c = 160; c <= 383; ++c) {
        codes.push_back(c);
    }
    // Typographic quotes, dashes and the ellipsis appear in texts.
    for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu}) {
        codes.push_back(c);
    }
    return codes;
}

std::string stemOf(const std::string& name) {
    // Only the last dot counts: "a.b.fnt" gives "a.b", and a name without a dot is returned whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Releases the face before the library that owns it, on a normal return as well as on a throw. The
// null checks cover a failed opening. A copy would release both twice, so do not copy it.
struct FaceHolder {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FaceHolder() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

}  // namespace

void buildBitmapFont(const BitmapFontRecipe& recipe) {
    FaceHolder holder;
    if (FT_Init_FreeType(&holder.library) != 0 ||
        FT_New_Face(holder.library, recipe.facePath.c_str(), 0, &holder.face) != 0) {
        throw std::runtime_error("face \"" + recipe.facePath + "\" cannot be opened");
    }
    FT_Face face = holder.face;
    // A width of 0 tells FreeType to use the same size as for the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(recipe.pixelSize));
    // A little room around each glyph so that scaled labels do not clip their edges.
    const int pad = std::max(1, recipe.pixelSize / 40);

    std::vector<Glyph> glyphs;
    for (unsigned code : characterSet()) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 stands for a missing character; skipping it keeps the face's placeholder box out
        // of the font.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            continue;
        }
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        Glyph glyph;
        glyph.code = code;
        // FreeType measures in 64ths of a pixel, so an advance of 1250 is 19.53 and rounds to 20.
        glyph.advance = static_cast<int>(std::lround(face->glyph->advance.x / 64.0));
        if (bitmap.width > 0 && bitmap.rows > 0) {
            glyph.width = static_cast<int>(bitmap.width) + 2 * pad;
            glyph.height = static_cast<int>(bitmap.rows) + 2 * pad;
            // Moving the corner out by the padding leaves the ink itself where the face wants it.
            glyph.left = face->glyph->bitmap_left - pad;
            glyph.top = face->glyph->bitmap_top + pad;
            glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
            // The rows are copied one by one, since a bitmap row can take up more bytes than its
            // width. The copy is needed because the next load reuses the glyph slot. With a
            // padding of 1 and a bitmap 8 wide, row 0 lands at offset 11.
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                std::memcpy(glyph.coverage.data() + (row + pad) * glyph.width + pad,
                            bitmap.buffer + static_cast<long>(row) * bitmap.pitch, bitmap.width);
            }
        }
        glyphs.push_back(std::move(glyph));
    }

    std::vector<PackItem> items;
    for (const auto& glyph : glyphs) {
        if (glyph.width > 0) {
            // The character code travels as the item's name, so positions are matched by code
            // below and not by list order.
            items.push_back({std::to_string(glyph.code), glyph.width, glyph.height, 0, 0});
        }
    }
    const PackResult page = pack(items, 4096, 2);
    // These pointers lead into `items`, which must not grow or be reordered while they are in use.
    std::map<unsigned, const PackItem*> placed;
    for (const auto& item : items) {
        placed[static_cast<unsigned>(std::stoul(item.name))] = &item;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(page.width) * page.height * 4, 0);
    for (auto& glyph : glyphs) {
        const auto found = placed.find(glyph.code);
        if (found == placed.end()) {
            continue;
        }
        glyph.x = found->second->x;
        glyph.y = found->second->y;
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                std::uint8_t* target =
                    pixels.data() +
                    (static_cast<std::size_t>(glyph.y + y) * page.width + glyph.x + x) * 4;
                // White everywhere with the coverage as alpha lets the text be tinted to any
                // colour when it is drawn.
                target[0] = target[1] = target[2] = 255;
                target[3] = glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x];
            }
        }
    }

    const int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
    const int lineHeight = static_cast<int>(std::lround(face->size->metrics.height / 64.0));
    const std::string pageName = stemOf(recipe.fontFileName) + ".png";
    std::string out = "info face=\"" + recipe.faceName +
                      "\" size=" + std::to_string(recipe.pixelSize) +
                      " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                      "padding=0,0,0,0 spacing=2,2\n";
    out += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(ascender) +
           " scaleW=" + std::to_string(page.width) + " scaleH=" + std::to_string(page.height) +
           " pages=1 packed=0\n";
    out += "page id=0 file=\"" + pageName + "\"\n";
    out += "chars count=" + std::to_string(glyphs.size()) + "\n";
    // yoffset runs from the top of the line down to the glyph: an ascender of 30 and a top of 22
    // give 8. It turns negative for a glyph that rises above the ascender.
    for (const auto& glyph : glyphs) {
        out += "char id=" + std::to_string(glyph.code) + " x=" + std::to_string(glyph.x) +
               " y=" + std::to_string(glyph.y) + " width=" + std::to_string(glyph.width) +
               " height=" + std::to_string(glyph.height) +
               " xoffset=" + std::to_string(glyph.left) +
               " yoffset=" + std::to_string(glyph.width > 0 ? ascender - glyph.top : 0) +
               " xadvance=" + std::to_string(glyph.advance) + " page=0 chnl=15\n";
    }
    // Collected first because the count has to stand before the lines.
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (const auto& first : glyphs) {
            const FT_UInt a = FT_Get_Char_Index(face, first.code);
            // Each ordered pair is tried, since kerning for A before V says nothing about V before
            // A. Pairs with no shift are left out.
            for (const auto& second : glyphs) {
                FT_Vector delta{};
                if (FT_Get_Kerning(face, a, FT_Get_Char_Index(face, second.code),
                                   FT_KERNING_DEFAULT, &delta) != 0) {
                    continue;
                }
                const int amount = static_cast<int>(std::lround(delta.x / 64.0));
                if (amount != 0) {
                    kernings.push_back("kerning first=" + std::to_string(first.code) +
                                       " second=" + std::to_string(second.code) +
                                       " amount=" + std::to_string(amount) + "\n");
                }
            }
        }
    }
    out += "kernings count=" + std::to_string(kernings.size()) + "\n";
    for (const auto& line : kernings) {
        out += line;
    }
    // The description names the page without a directory, so both files go to the same one.
    writePng(recipe.directory + "/" + pageName, page.width, page.height, pixels);
    writeTextFile(recipe.directory + "/" + recipe.fontFileName, out);
}

}  // namespace content
