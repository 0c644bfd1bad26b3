#pragma once

#include <string>

namespace content {

struct BitmapFontRecipe {
    std::string facePath;      // a scalable face
    std::string faceName;      // written as the font's "face"
    int pixelSize = 0;         // the em size the glyphs are rendered at
    std::string directory;     // where the .fnt and its page go
    std::string fontFileName;  // "Khand_bolo3.fnt"; the page is "<stem>.png"
};

// Renders ASCII, Latin-1 and Latin Extended-A as white glyphs with their coverage as alpha,
// packs them on one page and writes the text ".fnt" with the face's kerning pairs.
// Throws std::runtime_error naming the face or file on failure.
void buildBitmapFont(const BitmapFontRecipe& recipe);

}  // namespace content
