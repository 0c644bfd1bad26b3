#pragma once

#include "tools/content/TexturePacker.h"

#include <string>
#include <vector>

namespace content {

// The texture-packer property list (format 2) of packed, untrimmed, unrotated frames.
// Frames are written in name order.
std::string sheetPlist(std::vector<PackItem> frames, const std::string& textureFileName,
                       int atlasWidth, int atlasHeight);

// Escapes the five XML specials.
std::string xmlEscape(const std::string& text);

}  // namespace content
