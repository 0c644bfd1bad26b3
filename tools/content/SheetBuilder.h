#pragma once

#include "tools/content/Manifest.h"
#include "tools/content/TextureSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct RenderedPicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws one picture through the art table. Throws when no drawing function knows the
// pattern (`artKey`, normally the manifest's pattern).
RenderedPicture renderPicture(const std::string& artKey, const std::string& name,
                              const std::string& word, int index, int first, int last,
                              const Extent& size, double scale);

// Packs the pictures into one atlas and writes "<directory>/<sheet>" with its texture
// "<stem>_sheet.png".
void writeSheet(const std::string& directory, const std::string& sheetName,
                std::vector<RenderedPicture> pictures);

// Every frame of a manifest sheet, drawn for one texture set under `root`.
void buildSheet(const SheetEntry& sheet, const TextureSet& set, const std::string& root);
// A standalone picture (or family) in one texture set; ".jpg" names are written as JPEG.
void buildPicture(const PictureEntry& picture, const TextureSet& set, const std::string& root);

}  // namespace content
