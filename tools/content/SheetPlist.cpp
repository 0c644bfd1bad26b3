/*
 * Builds the property list that describes an atlas: a dictionary for each frame, then the metadata
 * with the texture's name and size. The text is put together by hand in a fixed order, with names
 * passed through xmlEscape. Nothing is written to disk here; the caller gets the string.
 */
#include "tools/content/SheetPlist.h"

#include <algorithm>

namespace content {

std::string xmlEscape(const std::string& text) {
    std::string out;
    // One pass over the input means that the ampersands written as part of a replacement are not
    // escaped again. Bytes of multi-byte UTF-8 characters match no case and pass through
    // unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string sheetPlist(std::vector<PackItem> frames, const std::string& textureFileName,
                       int atlasWidth, int atlasHeight) {
    // Sorting by name makes the text independent of the packing order. The vector is a copy, so
    // the caller's items keep their order.
    std::sort(frames.begin(), frames.end(),
              [](const PackItem& a, const PackItem& b) { return a.name < b.name; });
    // Serves for points as well as sizes: a 64 by 32 frame at (10, 20) becomes {{10,20},{64,32}}.
    auto size = [](int w, int h) {
        return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    };
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& frame : frames) {
        out += "\t\t<key>" + xmlEscape(frame.name) + "</key>\n\t\t<dict>\n";
        out += "\t\t\t<key>frame</key>\n\t\t\t<string>{" + size(frame.x, frame.y) + "," +
               size(frame.width, frame.height) + "}</string>\n";
        // Offset, rotation and source rectangle are fixed because writeSheet copies each picture
        // whole and upright. Trimming or rotating there would require real values here.
        out += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        out += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        out += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0}," +
               size(frame.width, frame.height) + "}</string>\n";
        out += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + size(frame.width, frame.height) +
               "</string>\n";
        out += "\t\t</dict>\n";
    }
    out += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n";
    out += "\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    out += "\t\t<key>realTextureFileName</key>\n\t\t<string>" + xmlEscape(textureFileName) +
           "</string>\n";
    out += "\t\t<key>size</key>\n\t\t<string>" + size(atlasWidth, atlasHeight) + "</string>\n";
    out +=
        "\t\t<key>textureFileName</key>\n\t\t<string>" + xmlEscape(textureFileName) + "</string>\n";
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace content
