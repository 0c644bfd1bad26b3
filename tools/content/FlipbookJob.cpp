/*
 * Renders the manifest's flipbooks for one texture set. For each flipbook in this run's part,
 * frames are drawn, dealt in order to pages and written as sheets; the run at scale 1 also writes
 * a plist descriptor naming the sheets, frames and sequences. Sheets and descriptor take their
 * names from the same helper, so they agree.
 */
#include "tools/content/Canvas.h"
#include "tools/content/Jobs.h"
#include "tools/content/Manifest.h"
#include "tools/content/Options.h"
#include "tools/content/PngFile.h"
#include "tools/content/SheetBuilder.h"
#include "tools/content/SheetPlist.h"

#include <cmath>
#include <sstream>

namespace content {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kPadding = 2;

// Frames per sheet page: what a grid of the largest (ultra-high) frames fits, used for both
// sets so that the descriptor names the same sheets in each.
int framesPerPage(const FlipbookEntry& flipbook) {
    // Extents are in high-definition units, hence the doubling. A 512x512 flipbook has 1026-pixel
    // cells: 4094 / 1026 gives 3 a side, so 9 frames a page. The max below allows one frame when a
    // cell exceeds the side, and so keeps callers from dividing by zero.
    const int width = flipbook.size.width * 2 + kPadding;
    const int height = flipbook.size.height * 2 + kPadding;
    return std::max(1, (kMaxSide - kPadding) / width) * std::max(1, (kMaxSide - kPadding) / height);
}

std::vector<std::string> sheetNames(const FlipbookEntry& flipbook) {
    // Rounds up: 20 frames at 9 a page take 3 pages. The first carries no number, so stem "frog"
    // gives "frog_gaf.plist", "frog_gaf_2.plist" and "frog_gaf_3.plist".
    const int pages = (flipbook.frameCount + framesPerPage(flipbook) - 1) / framesPerPage(flipbook);
    std::vector<std::string> names;
    for (int page = 0; page < pages; ++page) {
        names.push_back(flipbook.stem() + "_gaf" +
                        (page == 0 ? "" : "_" + std::to_string(page + 1)) + ".plist");
    }
    return names;
}

// The sequence a frame plays in, for drawing it; frames outside every sequence take the
// whole book as their range.
const FlipbookSequence* sequenceOf(const FlipbookEntry& flipbook, int frame) {
    // The end is exclusive, and where sequences overlap the first one listed wins. The result
    // points into the flipbook, so it must not outlive it.
    for (const auto& sequence : flipbook.sequences) {
        if (frame >= sequence.start && frame < sequence.end) {
            return &sequence;
        }
    }
    return nullptr;
}

std::string descriptor(const FlipbookEntry& flipbook) {
    std::ostringstream fps;
    // The classic locale keeps '.' as the decimal point whatever the global locale is.
    fps.imbue(std::locale::classic());
    fps << flipbook.fps;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    out += "\t<key>fps</key>\n\t<real>" + fps.str() + "</real>\n";
    out += "\t<key>width</key>\n\t<integer>" + std::to_string(flipbook.size.width) + "</integer>\n";
    out +=
        "\t<key>height</key>\n\t<integer>" + std::to_string(flipbook.size.height) + "</integer>\n";
    out += "\t<key>sheets</key>\n\t<array>\n";
    for (const auto& sheet : sheetNames(flipbook)) {
        out += "\t\t<string>" + xmlEscape(sheet) + "</string>\n";
    }
    out += "\t</array>\n\t<key>frames</key>\n\t<array>\n";
    for (int i = 0; i < flipbook.frameCount; ++i) {
        out += "\t\t<string>" + xmlEscape(flipbook.frameName(i)) + "</string>\n";
    }
    out += "\t</array>\n\t<key>sequences</key>\n\t<dict>\n";
    for (const auto& sequence : flipbook.sequences) {
        out += "\t\t<key>" + xmlEscape(sequence.name) + "</key>\n\t\t<dict>\n";
        out += "\t\t\t<key>start</key>\n\t\t\t<integer>" + std::to_string(sequence.start) +
               "</integer>\n";
        out +=
            "\t\t\t<key>end</key>\n\t\t\t<integer>" + std::to_string(sequence.end) + "</integer>\n";
        out += "\t\t</dict>\n";
    }
    out += "\t</dict>\n</dict>\n</plist>\n";
    return out;
}

}  // namespace

void runFlipbooks(const Options& options) {
    const Manifest manifest = Manifest::read(options.get("manifest"));
    const TextureSet set = TextureSet::named(options.get("set"));
    const std::string& root = options.get("root");
    const Options::Part part = options.part();
    Canvas::setTextFace(options.get("face"));
    std::size_t position = 0;
    for (const auto& flipbook : manifest.flipbooks) {
        // The position advances for skipped flipbooks too, so it stays the place in the manifest
        // whichever part runs.
        if (!part.takes(position++)) {
            continue;
        }
        const auto sheets = sheetNames(flipbook);
        const int perPage = framesPerPage(flipbook);
        std::vector<std::vector<RenderedPicture>> pages(sheets.size());
        for (int frame = 0; frame < flipbook.frameCount; ++frame) {
            const FlipbookSequence* sequence = sequenceOf(flipbook, frame);
            const int first = sequence ? sequence->start : 0;
            // `last` is inclusive, unlike sequence->end: a sequence 10:20 passes 10 and 19.
            const int last = sequence ? sequence->end - 1 : flipbook.frameCount - 1;
            // Integer division deals the frames in order: at 9 a page, frames 0 to 8 go to page 0
            // and frame 9 starts page 1.
            pages[static_cast<std::size_t>(frame / perPage)].push_back(renderPicture(
                "gaf:" + flipbook.name, flipbook.frameName(frame), sequence ? sequence->name : "",
                frame, first, last, flipbook.size, set.scale));
        }
        for (std::size_t page = 0; page < sheets.size(); ++page) {
            writeSheet(root + "/" + set.directory, sheets[page], std::move(pages[page]));
        }
        // One descriptor serves both sets; the high-definition job writes it.
        if (set.scale == 1) {
            writeTextFile(root + "/share/" + flipbook.name, descriptor(flipbook));
        }
    }
}

}  // namespace content
