/*
 * Loads fonts on request and shares them, keeping a reference to each font, page texture and glyph
 * atlas it stores. Bitmap fonts go from name to full path to font, and their pages then come from
 * the texture cache; TrueType fonts go from path and size to font to atlas. Failed bitmap font
 * names and resolved system font names are remembered too, so files are not searched again until a
 * purge. Pages and atlases are keyed by font address, which dictates the order of removal.
 */
#include "engine/media/FontCache.h"

#include "engine/files/FileUtils.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/CacheLifetime.h"
#include "engine/media/FontFace.h"
#include "engine/media/GlyphAtlas.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TrueTypeFont.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

namespace {

// Reset when the director is destroyed, so a pointer from `getInstance` must not be kept beyond
// that.
std::unique_ptr<FontCache> gFontCache;

constexpr const char* kFallbackFileName = "fallback.txt";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Keeps the order of the file. In directory "fonts" the line "cjk.ttf" becomes "fonts/cjk.ttf".
// Lines are trimmed before the '#' test, so an indented comment is skipped too, and '\r' from
// Windows line ends does not reach the path.
std::vector<std::string> parseFallbackFile(const std::string& text,
                                           const std::filesystem::path& directory) {
    std::vector<std::string> faces;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::filesystem::path face(line);
        faces.push_back(face.is_absolute() ? face.string() : (directory / face).string());
    }
    return faces;
}

}  // namespace

FontCache* FontCache::getInstance() {
    if (!gFontCache) {
        gFontCache = std::make_unique<FontCache>();
        // Binding happens once per cache. After the reset, the next call builds a new cache and
        // binds it to the director of that time.
        bindCacheToDirector([] { FontCache::getInstance()->removeUnusedFonts(); },
                            [] { gFontCache.reset(); });
    }
    return gFontCache.get();
}

BitmapFont* FontCache::getBitmapFont(const std::string& fileName) {
    // Fonts are stored by full path but failures by the name asked for, so two names for one file
    // share a font, while each failing name is remembered separately.
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (auto found = bitmapFonts_.find(path); !path.empty() && found != bitmapFonts_.end()) {
        return found->second.get();
    }
    // A remembered failure holds even if the file has appeared since; `removeUnusedFonts` makes
    // the name eligible again.
    if (missingBitmapFonts_.count(fileName) != 0) {
        return nullptr;
    }
    if (path.empty()) {
        mediaWarning("bitmap font " + quoteForWarning(fileName) + ": file not found");
        missingBitmapFonts_.insert(fileName);
        return nullptr;
    }
    BitmapFont* font = BitmapFont::create(path);
    if (font == nullptr || font->isEmpty()) {
        // The font has said what is wrong with the file.
        missingBitmapFonts_.insert(fileName);
        return nullptr;
    }
    bitmapFonts_.emplace(path, font);
    return font;
}

const std::vector<RefPtr<Texture2D>>& FontCache::getBitmapFontPages(const BitmapFont& font) {
    if (auto found = bitmapPages_.find(&font); found != bitmapPages_.end()) {
        return found->second;
    }
    std::vector<RefPtr<Texture2D>> pages;
    const std::filesystem::path directory = std::filesystem::path(font.getFileName()).parent_path();
    // A page that fails still takes its place as null, so the position in the list stays equal to
    // the page id. For "ui/score.fnt" the page "score_0.png" is loaded from "ui/score_0.png".
    for (const std::string& file : font.getPageFiles()) {
        pages.emplace_back(
            file.empty() ? nullptr
                         : TextureCache::getInstance()->addImage((directory / file).string()));
    }
    return bitmapPages_.emplace(&font, std::move(pages)).first->second;
}

TrueTypeFont* FontCache::getTrueTypeFont(const std::string& path, float pixelSize) {
    // Runs ahead of the lookup, so that a font already in the cache also brings its directory's
    // fallback list into force.
    applyFallbackFile(path);
    const auto key = std::make_pair(path, pixelSize);
    if (auto found = trueTypeFonts_.find(key); found != trueTypeFonts_.end()) {
        return found->second.get();
    }
    TrueTypeFont* font = TrueTypeFont::create(path, pixelSize);
    // A failure is not stored, so the next request tries again. The size is compared exactly: 12
    // and 12.5 are separate fonts.
    if (font != nullptr) {
        trueTypeFonts_.emplace(key, font);
    }
    return font;
}

GlyphAtlas* FontCache::getGlyphAtlas(TrueTypeFont* font) {
    if (font == nullptr) {
        return nullptr;
    }
    // The raw pointer works as a key because the stored atlas holds its font, so the address
    // cannot pass to another font while the entry exists.
    if (auto found = atlases_.find(font); found != atlases_.end()) {
        return found->second.get();
    }
    GlyphAtlas* atlas = GlyphAtlas::create(font);
    if (atlas != nullptr) {
        atlases_.emplace(font, atlas);
    }
    return atlas;
}

GlyphAtlas* FontCache::findGlyphAtlas(const TrueTypeFont* font) const {
    const auto found = atlases_.find(font);
    return found != atlases_.end() ? found->second.get() : nullptr;
}

std::string FontCache::resolveSystemFont(const std::string& fontName) {
    if (auto found = systemFonts_.find(fontName); found != systemFonts_.end()) {
        return found->second;
    }
    const FileUtils& files = FileUtils::getInstance();
    std::string resolved;
    // The requested name is tried first. Being found is not enough: the file must also load as a
    // face, otherwise the loop moves on to the default.
    for (const std::string& candidate : {fontName, std::string(kSystemFontFile)}) {
        const std::string path = files.fullPathForFilename(candidate);
        if (!path.empty() && FontFace::load(path) != nullptr) {
            resolved = path;
            break;
        }
    }
    if (resolved.empty()) {
        mediaWarning("system font " + quoteForWarning(fontName) + ": neither it nor " +
                     quoteForWarning(kSystemFontFile) +
                     " is a font file that can be found; text is measured without a face");
    }
    // An empty result is stored as well, which keeps the warning to one per name until a purge.
    systemFonts_.emplace(fontName, resolved);
    return resolved;
}

void FontCache::applyFallbackFile(const std::string& facePath) {
    const std::filesystem::path directory = std::filesystem::path(facePath).parent_path();
    auto found = fallbackFiles_.find(directory.string());
    if (found == fallbackFiles_.end()) {
        // No value means there is no file, and the current fallback list stays as it is. An empty
        // list means a file without faces, and applying it clears the fallbacks.
        std::optional<std::vector<std::string>> faces;
        const std::string file = (directory / kFallbackFileName).string();
        const FileUtils& files = FileUtils::getInstance();
        if (files.isFileExist(file)) {
            faces = parseFallbackFile(files.getStringFromFile(file), directory);
        }
        found = fallbackFiles_.emplace(directory.string(), std::move(faces)).first;
    }
    // Setting the list empties every font's glyph cache, so only a different list is set.
    if (found->second && *found->second != TrueTypeFont::getFallbackFaces()) {
        TrueTypeFont::setFallbackFaces(*found->second);
    }
}

void FontCache::removeUnusedFonts() {
    // Atlases first: each holds its font.
    std::erase_if(atlases_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    std::erase_if(trueTypeFonts_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    for (auto it = bitmapFonts_.begin(); it != bitmapFonts_.end();) {
        if (it->second->getReferenceCount() == 1) {
            // The page entry goes first, while the font still exists to supply its key. Left
            // behind, it could be matched by a later font allocated at the same address.
            bitmapPages_.erase(it->second.get());
            it = bitmapFonts_.erase(it);
        } else {
            ++it;
        }
    }
    // These hold no fonts, only remembered answers; clearing them lets changed or newly added
    // files be noticed.
    fallbackFiles_.clear();
    missingBitmapFonts_.clear();
    systemFonts_.clear();
}

void FontCache::removeAllFonts() {
    atlases_.clear();
    trueTypeFonts_.clear();
    bitmapPages_.clear();
    bitmapFonts_.clear();
    fallbackFiles_.clear();
    missingBitmapFonts_.clear();
    systemFonts_.clear();
}

}  // namespace eng
