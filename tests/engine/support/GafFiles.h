#pragma once

#include "tests/engine/support/SpriteSheetFiles.h"

#include <string>

namespace eng::test {

// A flipbook descriptor; each argument is the inside of its key's element, written as is so
// that tests can break any of them.
struct GafText {
    std::string fps = "<real>10</real>";
    std::string width = "<integer>100</integer>";
    std::string height = "<integer>50</integer>";
    std::string sheets = "<array><string>flip.plist</string></array>";
    std::string frames;
    std::string sequences = "<dict/>";

    std::string plist() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
               "<key>fps</key>" +
               fps + "\n<key>width</key>" + width + "\n<key>height</key>" + height +
               "\n<key>sheets</key>" + sheets + "\n<key>frames</key>" + frames +
               "\n<key>sequences</key>" + sequences + "\n</dict></plist>\n";
    }
};

// "<array>" of "f0.png" … "f<count − 1>.png".
inline std::string numberedFrames(int count) {
    std::string out = "<array>";
    for (int i = 0; i < count; ++i) {
        out += "<string>f" + std::to_string(i) + ".png</string>";
    }
    return out + "</array>";
}

inline std::string sequenceEntry(const std::string& name, int start, int end) {
    return "<key>" + name + "</key><dict><key>start</key><integer>" + std::to_string(start) +
           "</integer><key>end</key><integer>" + std::to_string(end) + "</integer></dict>";
}

// A sheet "flip.plist" over "flip.png" with `count` frames "f<i>.png" of 20 × 10 pixels.
inline std::string numberedFrameSheet(int count) {
    std::string frames;
    for (int i = 0; i < count; ++i) {
        frames += frameEntry("f" + std::to_string(i) + ".png",
                             "{{" + std::to_string(20 * (i % 10)) + "," +
                                 std::to_string(10 * (i / 10)) + "},{20,10}}",
                             "{0,0}", false, "{20,10}");
    }
    return sheetPlist(frames, textureMetadata("flip.png"));
}

}  // namespace eng::test
