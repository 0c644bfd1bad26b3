// Every flipbook descriptor is well formed, has the manifest's sequences, and its frames
// exist in the sheets it names, in both texture sets.
#include "tools/checker/CheckContext.h"
#include "tools/checker/Plist.h"

#include <set>

namespace checker {

namespace {

// Takes null so that the result of find can be passed straight in. A number written as a real is
// refused even when its value is whole.
bool isWhole(const PlistValue* value) {
    return value != nullptr && value->kind == PlistValue::Kind::Integer;
}

// Collects as many problems as it can for one flipbook. It returns early only when the descriptor
// cannot be read or lacks the parts that all later checks walk through.
void checkOne(const CheckContext& context, const content::FlipbookEntry& flipbook, Report& report) {
    const std::string where = context.manifestPath + ":" + std::to_string(flipbook.line);
    const std::string path = context.resources + "/share/" + flipbook.name;
    std::string problem;
    const auto root = readPlist(path, problem);
    if (!root || root->kind != PlistValue::Kind::Dictionary) {
        report.error(where, "flipbook \"" + path + "\": " + (root ? "not a dictionary" : problem));
        return;
    }
    const PlistValue* fps = root->find("fps");
    const PlistValue* width = root->find("width");
    const PlistValue* height = root->find("height");
    const PlistValue* sheets = root->find("sheets");
    const PlistValue* frames = root->find("frames");
    const PlistValue* sequences = root->find("sequences");
    // The value must be written as a real: an integer "fps" is reported even when it is positive.
    if (fps == nullptr || fps->kind != PlistValue::Kind::Real || fps->number <= 0) {
        report.error(where, "flipbook \"" + path + "\" needs a positive real \"fps\"");
    }
    // The isWhole tests come first because they also rule out null; the comparisons after them
    // read through the pointers.
    if (!isWhole(width) || !isWhole(height) || width->number != flipbook.size.width ||
        height->number != flipbook.size.height) {
        report.error(where, "flipbook \"" + path + "\" has no \"width\" and \"height\" of " +
                                std::to_string(flipbook.size.width) + "x" +
                                std::to_string(flipbook.size.height));
    }
    // Everything below reads these three without testing them again, so the function has to stop
    // here when one is missing or of the wrong kind.
    if (sheets == nullptr || sheets->kind != PlistValue::Kind::Array || sheets->items.empty() ||
        frames == nullptr || frames->kind != PlistValue::Kind::Array || sequences == nullptr ||
        sequences->kind != PlistValue::Kind::Dictionary) {
        report.error(where,
                     "flipbook \"" + path + "\" lacks \"sheets\", \"frames\" or \"sequences\"");
        return;
    }
    // The descriptor's own count, not the manifest's, bounds the sequences below. A wrong total
    // therefore does not turn every sequence into a second error.
    const int count = static_cast<int>(frames->items.size());
    if (count != flipbook.frameCount) {
        report.error(where, "flipbook \"" + path + "\" has " + std::to_string(count) +
                                " frames, the manifest says " +
                                std::to_string(flipbook.frameCount));
    }
    for (const auto& [name, sequence] : sequences->entries) {
        const PlistValue* start = sequence.find("start");
        const PlistValue* end = sequence.find("end");
        // The end is exclusive and a sequence may not be empty. With 4 frames, 0:4 is fine, while
        // 4:4 has no frame and 2:5 runs past the last one.
        if (!isWhole(start) || !isWhole(end) || start->number < 0 || end->number <= start->number ||
            end->number > count) {
            report.error(where, "sequence \"" + name + "\" of \"" + path +
                                    "\" is not a range of its frames");
        }
    }
    // Goes from the manifest to the descriptor only. A sequence the manifest does not list gets
    // the range check above but is not reported as extra.
    for (const auto& expected : flipbook.sequences) {
        const PlistValue* sequence = sequences->find(expected.name);
        // A missing sequence gives null here, which isWhole refuses, so absent and different
        // sequences share one message.
        const PlistValue* start = sequence ? sequence->find("start") : nullptr;
        const PlistValue* end = sequence ? sequence->find("end") : nullptr;
        if (!isWhole(start) || !isWhole(end) || start->number != expected.start ||
            end->number != expected.end) {
            report.error(where, "flipbook \"" + path + "\" lacks the sequence \"" + expected.name +
                                    "\" " + std::to_string(expected.start) + ":" +
                                    std::to_string(expected.end));
        }
    }
    for (const auto& set : kTextureSets) {
        // Starts empty for each texture set, so a frame found in one set cannot hide its absence
        // from the other.
        std::set<std::string> available;
        for (const auto& sheet : sheets->items) {
            const std::string sheetPath =
                context.resources + "/" + set.directory + "/" + sheet.text;
            const auto sheetRoot = readPlist(sheetPath, problem);
            const PlistValue* sheetFrames = sheetRoot ? sheetRoot->find("frames") : nullptr;
            if (sheetFrames == nullptr) {
                report.error(where, "sheet \"" + sheetPath + "\" of \"" + path +
                                        "\" is missing or has no frames");
                // The remaining sheets are still read. Frames that only the missing sheet held are
                // then reported below as well, so one lost sheet can cause many errors.
                continue;
            }
            for (const auto& [name, frame] : sheetFrames->entries) {
                available.insert(name);
            }
        }
        for (const auto& frame : frames->items) {
            // A frame may come from any of the sheets, since their names were gathered into one
            // set; which sheet holds it is not checked.
            if (available.count(frame.text) == 0) {
                report.error(where, "frame \"" + frame.text + "\" of \"" + path +
                                        "\" is in none of its sheets in " + set.directory);
            }
        }
    }
}

}  // namespace

// Flipbooks are checked independently, so a broken descriptor does not keep the next ones from
// being read.
void checkFlipbooks(const CheckContext& context, Report& report) {
    for (const auto& flipbook : context.manifest.flipbooks) {
        checkOne(context, flipbook, report);
    }
}

}  // namespace checker
