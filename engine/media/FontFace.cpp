/*
 * Opens font files with FreeType and reports glyph indices and metrics in unscaled font units.
 * `load` is the way in: it keeps one face per path, and remembers failures as null entries. A face
 * that opened is scalable, has a nonzero em size and uses its Unicode map, and the getters need
 * such a face because they do not check for one.
 */
#include "engine/media/FontFace.h"

#include "engine/media/MediaWarning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <new>
#include <unordered_map>

namespace eng {

namespace {

// The library is never closed: a face released during static destruction must still find
// it alive.
FT_Library freeTypeLibrary(std::string& error) {
    static FT_Library library = nullptr;
    // Both statics are set up once, in this order, so a failed start is remembered and reported
    // again on later calls.
    static FT_Error status = FT_Init_FreeType(&library);
    if (status != 0) {
        error = "FreeType did not start (error " + std::to_string(status) + ")";
        return nullptr;
    }
    return library;
}

std::unordered_map<std::string, RefPtr<FontFace>>& faceCache() {
    static std::unordered_map<std::string, RefPtr<FontFace>> cache;
    return cache;
}

}  // namespace

FontFace::~FontFace() {
    if (face_ != nullptr) {
        FT_Done_Face(face_);
    }
}

FontFace* FontFace::load(const std::string& path) {
    auto& cache = faceCache();
    const auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second.get();
    }
    auto face = RefPtr<FontFace>::adopt(new (std::nothrow) FontFace());
    std::string error = "out of memory";
    if (face == nullptr || !face->open(path, error)) {
        mediaWarning("font \"" + path + "\": " + error);
        face.reset();
    }
    // Failures are stored too: a second load of a bad path gives null without opening the file or
    // warning again, until `purgeCache`.
    cache.emplace(path, face);
    return face.get();
}

void FontFace::purgeCache() {
    faceCache().clear();
}

bool FontFace::open(const std::string& path, std::string& error) {
    FT_Library library = freeTypeLibrary(error);
    if (library == nullptr) {
        return false;
    }
    FT_Face face = nullptr;
    const FT_Error status = FT_New_Face(library, path.c_str(), 0, &face);
    if (status != 0) {
        error = status == FT_Err_Cannot_Open_Resource
                    ? "cannot open the file"
                    : "not a font FreeType can read (error " + std::to_string(status) + ")";
        return false;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        // `face_` is not set yet, so the destructor would not release this handle; the failure
        // paths must do it themselves.
        FT_Done_Face(face);
        error = "not a scalable outline font";
        return false;
    }
    // Faces without a Unicode map cannot be measured by character.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        error = "the font has no Unicode character map";
        return false;
    }
    path_ = path;
    face_ = face;
    return true;
}

// Gives 0, the missing-glyph index, for a character the font does not map.
unsigned FontFace::getGlyphIndex(char32_t character) const {
    return FT_Get_Char_Index(face_, character);
}

int FontFace::getUnitsPerEm() const {
    return face_->units_per_EM;
}
int FontFace::getAscender() const {
    return face_->ascender;
}
int FontFace::getDescender() const {
    return face_->descender;
}
int FontFace::getLineSpacing() const {
    return face_->height;
}

int FontFace::getAdvance(unsigned glyphIndex) const {
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives font units: an advance of 1024 with 2048 units per em is 10 pixels at
    // size 20.
    if (FT_Get_Advance(face_, glyphIndex, FT_LOAD_NO_SCALE, &advance) != 0) {
        return 0;
    }
    return static_cast<int>(advance);
}

int FontFace::getKerning(unsigned leftGlyph, unsigned rightGlyph) const {
    if (!FT_HAS_KERNING(face_)) {
        return 0;
    }
    FT_Vector kerning{};
    // Unscaled as well, so it can be added to the advances before scaling; negative values pull
    // the pair together.
    if (FT_Get_Kerning(face_, leftGlyph, rightGlyph, FT_KERNING_UNSCALED, &kerning) != 0) {
        return 0;
    }
    return static_cast<int>(kerning.x);
}

}  // namespace eng
