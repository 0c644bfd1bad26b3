// Every sheet is in both texture sets with every frame the manifest gives it, at its size.
#include "tools/checker/CheckContext.h"
#include "tools/checker/Plist.h"

#include <cmath>
#include <filesystem>
#include <map>

namespace checker {

namespace {

std::string lineOf(const CheckContext& context, int line) {
    return context.manifestPath + ":" + std::to_string(line);
}

// Rounds to the nearest whole pixel, halves away from zero: 25 at scale 0.5 is 12.5 and becomes
// 13.
int scaled(int size, double scale) {
    return static_cast<int>(std::lround(size * scale));
}

// Checks one sheet in one texture set. Problems of the sheet or its texture are reported at the
// sheet's manifest line, those of a frame at the frame's line. It stops early only when the list
// is unreadable or lacks the parts that everything below compares against.
void checkOneSheet(const CheckContext& context, const content::SheetEntry& sheet,
                   const TextureSetInfo& set, Report& report) {
    const std::string directory = context.resources + "/" + set.directory;
    const std::string path = directory + "/" + sheet.name;
    const std::string where = lineOf(context, sheet.line);
    std::string problem;
    const auto root = readPlist(path, problem);
    if (!root) {
        report.error(where, "sheet \"" + path + "\": " + problem);
        return;
    }
    // A root that is no dictionary has no entries, so find gives null and the test below reports
    // it.
    const PlistValue* frames = root->find("frames");
    const PlistValue* metadata = root->find("metadata");
    const PlistValue* textureName = metadata ? metadata->find("textureFileName") : nullptr;
    const PlistValue* sizeText = metadata ? metadata->find("size") : nullptr;
    if (frames == nullptr || frames->kind != PlistValue::Kind::Dictionary ||
        textureName == nullptr || sizeText == nullptr) {
        report.error(where, "sheet \"" + path + "\" lacks frames or metadata");
        return;
    }
    double atlasWidth = 0;
    double atlasHeight = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    const std::string texturePath = directory + "/" + textureName->text;
    // One report at most comes from this chain, because each test needs the one before it to have
    // passed: without a declared size or a readable picture there is nothing to compare. The
    // frames are checked in every case.
    if (!parsePair(sizeText->text, atlasWidth, atlasHeight)) {
        report.error(where, "sheet \"" + path + "\" has size \"" + sizeText->text + "\"");
    } else if (!pictureSize(texturePath, textureWidth, textureHeight)) {
        report.error(where, "texture \"" + texturePath + "\" is missing or not a picture");
    } else if (textureWidth != atlasWidth || textureHeight != atlasHeight) {
        report.error(where, "texture \"" + texturePath + "\" is not the size its sheet says");
    }
    for (const auto& frame : sheet.frames) {
        // Manifest sizes are multiplied by the set's scale, so a 100x60 frame must be 50x30 in a
        // set of scale 0.5.
        const int width = scaled(frame.size.width, set.scale);
        const int height = scaled(frame.size.height, set.scale);
        for (const auto& name : frame.names()) {
            const PlistValue* entry = frames->find(name);
            const PlistValue* rectText = entry ? entry->find("frame") : nullptr;
            double x = 0;
            double y = 0;
            double w = 0;
            double h = 0;
            // A null here means that either the frame's entry or the rectangle inside it is
            // absent.
            if (rectText == nullptr) {
                report.error(lineOf(context, frame.line),
                             "frame \"" + name + "\" is missing from \"" + path + "\"");
            } else if (!parseRectangle(rectText->text, x, y, w, h) || x < 0 || y < 0 ||
                       x + w > atlasWidth || y + h > atlasHeight) {
                report.error(lineOf(context, frame.line),
                             "frame \"" + name + "\" of \"" + path + "\" lies outside its texture");
            } else if (w != width || h != height) {
                report.error(lineOf(context, frame.line),
                             "frame \"" + name + "\" of \"" + path + "\" is " +
                                 std::to_string(static_cast<int>(w)) + "x" +
                                 std::to_string(static_cast<int>(h)) + ", not " +
                                 std::to_string(width) + "x" + std::to_string(height));
            }
        }
    }
}

}  // namespace

// Looks for names listed twice while walking the manifest, then checks each sheet once per texture
// set.
void checkSheets(const CheckContext& context, Report& report) {
    // A frame in two sheets would be replaced by whichever sheet loads last.
    std::map<std::string, std::string> homeOf;
    std::map<std::string, int> sheetLines;
    for (const auto& sheet : context.manifest.sheets) {
        // emplace keeps the first listing, so the report points at the later one.
        if (!sheetLines.emplace(sheet.name, sheet.line).second) {
            report.error(lineOf(context, sheet.line),
                         "sheet \"" + sheet.name + "\" is listed twice");
        }
        for (const auto& frame : sheet.frames) {
            for (const auto& name : frame.names()) {
                // When the name is taken, `at` points to the existing entry, whose value is the
                // sheet that listed the frame first.
                const auto [at, inserted] = homeOf.emplace(name, sheet.name);
                if (!inserted) {
                    report.error(lineOf(context, frame.line), "frame \"" + name +
                                                                  "\" is in both \"" + at->second +
                                                                  "\" and \"" + sheet.name + "\"");
                }
            }
        }
        for (const auto& set : kTextureSets) {
            checkOneSheet(context, sheet, set, report);
        }
    }
}

// Expects a file for every combination of picture, texture set and concrete name, each at the
// manifest size times the set's scale.
void checkPictures(const CheckContext& context, Report& report) {
    for (const auto& picture : context.manifest.pictures) {
        for (const auto& set : kTextureSets) {
            for (const auto& name : picture.names()) {
                const std::string path = context.resources + "/" + set.directory + "/" + name;
                int width = 0;
                int height = 0;
                // An absent file reads as zero bytes, so pictureSize refuses it just as it refuses
                // an unknown format.
                if (!pictureSize(path, width, height)) {
                    report.error(lineOf(context, picture.line),
                                 "picture \"" + path + "\" is missing or unreadable");
                } else if (width != scaled(picture.size.width, set.scale) ||
                           height != scaled(picture.size.height, set.scale)) {
                    report.error(lineOf(context, picture.line),
                                 "picture \"" + path + "\" has the wrong size");
                }
            }
        }
    }
}

}  // namespace checker
