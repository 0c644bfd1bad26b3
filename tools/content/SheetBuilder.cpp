/*
 * Turns manifest entries into texture files: every frame name is drawn through the art table, and
 * the results are either packed into one atlas with its plist or saved as separate images.
 * buildSheet collects all pictures of a sheet before writeSheet packs them, while buildPicture
 * saves each one as soon as it is drawn. Both give renderPicture an index and a first to last
 * range, which tell the drawing function its place in the family.
 */
#include "tools/content/SheetBuilder.h"

#include "tools/content/Art.h"
#include "tools/content/PngFile.h"
#include "tools/content/SheetPlist.h"
#include "tools/content/TexturePacker.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace content {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stemOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

RenderedPicture renderPicture(const std::string& artKey, const std::string& name,
                              const std::string& word, int index, int first, int last,
                              const Extent& size, double scale) {
    const auto& table = artTable();
    // The lookup uses the pattern, not the finished name, so one table entry serves a whole
    // family: "circle_%i.png" covers each numbered circle.
    const auto found = table.find(artKey);
    if (found == table.end()) {
        throw std::runtime_error("no drawing for \"" + artKey + "\"");
    }
    Canvas canvas(size.width, size.height, scale);
    ArtRequest request;
    request.pattern = artKey;
    request.name = name;
    request.word = word;
    request.index = index;
    request.first = first;
    request.last = last;
    found->second(canvas, request);
    // The pixel size is read back from the canvas instead of being computed from size and scale
    // again, so it matches the buffer.
    return {name, canvas.pixelWidth(), canvas.pixelHeight(), canvas.rgba()};
}

void writeSheet(const std::string& directory, const std::string& sheetName,
                std::vector<RenderedPicture> pictures) {
    std::vector<PackItem> items;
    // Holds pointers into pictures, so that vector must not grow or shrink until the copying is
    // done. Finding pictures by name keeps the copying independent of the order of items.
    std::map<std::string, const RenderedPicture*> byName;
    for (const auto& picture : pictures) {
        // A frame name is a key both here and in the plist, so a second picture with the same name
        // has no place to go.
        if (!byName.emplace(picture.name, &picture).second) {
            throw std::runtime_error("sheet \"" + sheetName + "\" has frame \"" + picture.name +
                                     "\" twice");
        }
        items.push_back({picture.name, picture.width, picture.height, 0, 0});
    }
    PackResult atlas;
    try {
        atlas = pack(items);
    } catch (const std::runtime_error& error) {
        // pack is not given the sheet name, so it is added to the message here.
        throw std::runtime_error("sheet \"" + sheetName + "\": " + error.what());
    }
    // Zero bytes mean fully transparent pixels wherever no picture lands.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
    for (const auto& item : items) {
        const RenderedPicture& picture = *byName.at(item.name);
        for (int y = 0; y < picture.height; ++y) {
            // Rows are copied one by one because atlas and picture differ in width. In an atlas
            // 256 wide, row 3 of a picture at (10, 20) starts at byte (23 * 256 + 10) * 4 = 23592.
            std::memcpy(
                pixels.data() + (static_cast<std::size_t>(item.y + y) * atlas.width + item.x) * 4,
                picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4,
                static_cast<std::size_t>(picture.width) * 4);
        }
    }
    // "universal_buttons.plist" gets "universal_buttons_sheet.png". The plist stores this name
    // without a directory, as both files are written to the same folder.
    const std::string texture = stemOf(sheetName) + "_sheet.png";
    writePng(directory + "/" + texture, atlas.width, atlas.height, pixels);
    writeTextFile(directory + "/" + sheetName,
                  sheetPlist(items, texture, atlas.width, atlas.height));
}

void buildSheet(const SheetEntry& sheet, const TextureSet& set, const std::string& root) {
    std::vector<RenderedPicture> pictures;
    for (const auto& frame : sheet.frames) {
        const auto names = frame.names();
        if (frame.kind == FrameEntry::Kind::Single) {
            // A single frame counts as a family of one: index 1 in the range 1 to 1.
            pictures.push_back(
                renderPicture(frame.pattern, names[0], "", 1, 1, 1, frame.size, set.scale));
            continue;
        }
        if (!frame.words.empty()) {
            const int last = static_cast<int>(frame.words.size());
            for (int i = 0; i < last; ++i) {
                // Words carry no number, so their position counted from 1 stands in: the second of
                // three words gets index 2 in the range 1 to 3.
                pictures.push_back(renderPicture(frame.pattern, names[i], frame.words[i], i + 1, 1,
                                                 last, frame.size, set.scale));
            }
            continue;
        }
        // A family without words must have at least one index, since front and back need an
        // element. The range comes from the two ends, which relies on the indices being in order.
        const int first = frame.indices.front();
        const int last = frame.indices.back();
        for (std::size_t i = 0; i < names.size(); ++i) {
            pictures.push_back(renderPicture(frame.pattern, names[i], "", frame.indices[i], first,
                                             last, frame.size, set.scale));
        }
    }
    writeSheet(root + "/" + set.directory, sheet.name, std::move(pictures));
}

void buildPicture(const PictureEntry& picture, const TextureSet& set, const std::string& root) {
    const auto names = picture.names();
    // Without indices the picture is drawn as 1 in the range 1 to 1, just like a single frame of a
    // sheet.
    const int first = picture.indices.empty() ? 1 : picture.indices.front();
    const int last = picture.indices.empty() ? 1 : picture.indices.back();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int index = picture.indices.empty() ? 1 : picture.indices[i];
        const RenderedPicture rendered = renderPicture(picture.pattern, names[i], "", index, first,
                                                       last, picture.size, set.scale);
        const std::string path = root + "/" + set.directory + "/" + names[i];
        if (endsWith(names[i], ".jpg")) {
            writeJpeg(path, rendered.width, rendered.height, rendered.rgba, 88);
        } else {
            writePng(path, rendered.width, rendered.height, rendered.rgba);
        }
    }
}

}  // namespace content
