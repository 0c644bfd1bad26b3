#pragma once

#include "engine/media/Image.h"

#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// Writes a PNG of one colour; the sheets' textures are made so at run time.
inline bool writePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgba(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 200);
    Image image;
    return image.initWithRawData(width, height, std::move(rgba)) && image.saveToFile(path, false);
}

// One frame entry in the older key style.
inline std::string frameEntry(const std::string& name, const std::string& frame,
                              const std::string& offset, bool rotated,
                              const std::string& sourceSize) {
    return "<key>" + name + "</key><dict>" + "<key>frame</key><string>" + frame + "</string>" +
           "<key>offset</key><string>" + offset + "</string>" + "<key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + sourceSize +
           "</string></dict>\n";
}

// A sheet property list around frame entries; `metadata` is the inside of its dictionary.
inline std::string sheetPlist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
           frames + "</dict>\n<key>metadata</key><dict>" + metadata + "</dict>\n</dict></plist>\n";
}

inline std::string textureMetadata(const std::string& textureFile) {
    return "<key>format</key><integer>2</integer><key>textureFileName</key><string>" + textureFile +
           "</string>";
}

}  // namespace eng::test
