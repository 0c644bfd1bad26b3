/*
 * Draws one part of the manifest's sheets and pictures for one texture set. All options are read
 * and the text face is set before the first drawing starts.
 */
#include "tools/content/Canvas.h"
#include "tools/content/Jobs.h"
#include "tools/content/Manifest.h"
#include "tools/content/Options.h"
#include "tools/content/SheetBuilder.h"

namespace content {

void runSheets(const Options& options) {
    const Manifest manifest = Manifest::read(options.get("manifest"));
    const TextureSet set = TextureSet::named(options.get("set"));
    const std::string& root = options.get("root");
    const Options::Part part = options.part();
    Canvas::setTextFace(options.get("face"));
    // Sheets and pictures are dealt out together so that parts take similar shares.
    std::size_t position = 0;
    for (const auto& sheet : manifest.sheets) {
        // The position advances for skipped entries too, and pictures continue the count: after
        // three sheets the first picture has position 3, which part 1/2 takes.
        if (part.takes(position++)) {
            buildSheet(sheet, set, root);
        }
    }
    for (const auto& picture : manifest.pictures) {
        if (part.takes(position++)) {
            buildPicture(picture, set, root);
        }
    }
}

}  // namespace content
