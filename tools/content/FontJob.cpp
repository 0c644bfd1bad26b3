#include "tools/content/BitmapFontBuilder.h"
#include "tools/content/Jobs.h"
#include "tools/content/Options.h"
#include "tools/content/PngFile.h"
#include "tools/content/TextureSet.h"

#include <filesystem>
#include <sstream>

namespace content {

namespace {

void copyFile(const std::string& from, const std::string& to) {
    makeParentDirectories(to);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

void runFonts(const Options& options) {
    const std::string& root = options.get("root");
    // Line heights near the system-font labels of each set: about 96 px high definition,
    // about 184 px ultra-high.
    const struct {
        const char* set;
        int pixelSize;
    } sizes[] = {{"hd", 84}, {"uhd", 160}};
    for (const auto& size : sizes) {
        BitmapFontRecipe recipe;
        recipe.facePath = options.get("bitmap-face");
        recipe.faceName = "Khand";
        recipe.pixelSize = size.pixelSize;
        recipe.directory = root + "/" + TextureSet::named(size.set).directory;
        recipe.fontFileName = "Khand_bolo3.fnt";
        buildBitmapFont(recipe);
    }
    // The system-font labels open this exact name; the fallback list names the faces that
    // supply the characters it lacks, in the order they are tried, beside the list itself.
    copyFile(options.get("narrow-face"), root + "/fonts/Arial Narrow Bold.ttf");
    std::string list;
    std::istringstream faces(options.get("fallback-faces"));
    for (std::string face; std::getline(faces, face, ',');) {
        const std::filesystem::path path = face;
        copyFile(path.string(), root + "/fonts/" + path.filename().string());
        list += path.filename().string() + "\n";
    }
    writeTextFile(root + "/fonts/fallback.txt", list);
}

}  // namespace content
