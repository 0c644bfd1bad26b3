#pragma once

#include "engine/base/Ref.h"

#include <string>

struct FT_FaceRec_;

namespace eng {

// One scalable face opened with FreeType, shared through a cache keyed by path. Metrics are
// in font units; `TrueTypeFont` scales them.
class FontFace : public Ref {
public:
    FontFace() = default;
    ~FontFace() override;

    // The cached face of that file, opened on first use. Null when the file cannot be opened
    // as a scalable font; that failure is warned about once and remembered until the cache
    // is purged.
    static FontFace* load(const std::string& path);
    // Forgets every cached face; faces still held elsewhere stay alive.
    static void purgeCache();

    const std::string& getPath() const { return path_; }
    FT_FaceRec_* getFreeTypeFace() const { return face_; }
    // 0 when the face has no glyph for the character.
    unsigned getGlyphIndex(char32_t character) const;
    int getUnitsPerEm() const;
    int getAscender() const;
    int getDescender() const;
    // Distance between baselines: ascender − descender + line gap.
    int getLineSpacing() const;
    int getAdvance(unsigned glyphIndex) const;
    int getKerning(unsigned leftGlyph, unsigned rightGlyph) const;

private:
    bool open(const std::string& path, std::string& error);

    std::string path_;
    FT_FaceRec_* face_ = nullptr;
};

}  // namespace eng
