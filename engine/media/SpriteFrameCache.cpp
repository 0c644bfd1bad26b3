/*
 * Keeps sprite frames under their names and fills the cache from sheet property lists. Loading
 * runs one way: the sheet's path is resolved, its text parsed into a Value, SpriteSheet reads the
 * entries, TextureCache supplies the texture, and insert stores the frames that fit it. An entry's
 * sheet string ties a frame to its source, while two tables record which sheets count as loaded,
 * by the caller's name and by full path. Removing a sheet's frame also withdraws the sheet from
 * those tables, so a later add reads the file again.
 */
#include "engine/media/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"
#include "engine/media/CacheLifetime.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

#include <memory>
#include <vector>

namespace eng {

namespace {

std::unique_ptr<SpriteFrameCache> gSpriteFrameCache;

// Keeps the slash so that a file name can be appended directly: "ui/hero.plist" gives "ui/". A
// path without a slash gives "", which leaves the appended name unchanged.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash: "ui/hero.plist" becomes "ui/hero.png",
// but "ui.v2/hero" has its dot in the directory and becomes "ui.v2/hero.png".
std::string withPngExtension(const std::string& sheetFile) {
    const std::size_t slash = sheetFile.rfind('/');
    const std::size_t dot = sheetFile.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? sheetFile.substr(0, dot) : sheetFile) + ".png";
}

// Beside the sheet first, then through the search paths; "" when neither has it.
std::string findTexture(const std::string& sheetPath, const std::string& textureName) {
    const FileUtils& files = FileUtils::getInstance();
    // An empty name would ask for the directory itself, and an absolute path must not be glued
    // behind a directory, so both skip the lookup beside the sheet.
    if (!textureName.empty() && textureName.front() != '/') {
        const std::string beside = files.fullPathForFilename(directoryOf(sheetPath) + textureName);
        if (!beside.empty()) {
            return beside;
        }
    }
    return files.fullPathForFilename(textureName);
}

// The frame must lie inside its texture; in the texture a rotated frame is turned on its side.
bool fitsTexture(const SpriteSheetFrame& frame, const Texture2D& texture) {
    // The rect holds the upright size, so a rotated frame swaps its sides here. A 30x50 frame at x
    // 90 in a texture 128 wide ends at 120 when upright and fits; rotated it ends at 140 and is
    // refused.
    const float wide = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float high = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x >= 0.0f && frame.rect.origin.y >= 0.0f &&
           frame.rect.origin.x + wide <= static_cast<float>(texture.getPixelsWide()) &&
           frame.rect.origin.y + high <= static_cast<float>(texture.getPixelsHigh());
}

}  // namespace

// The instance is built on the first call, and only then are the callbacks bound. The second
// callback destroys it, so pointers from here must not be kept across that point; the next call
// builds and binds a new cache.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!gSpriteFrameCache) {
        gSpriteFrameCache = std::make_unique<SpriteFrameCache>();
        bindCacheToDirector(
            [] {
                SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
                // Frames held textures; those may be unused only now.
                TextureCache::getInstance()->removeUnusedTextures();
            },
            [] { gSpriteFrameCache.reset(); });
    }
    return gSpriteFrameCache.get();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    return loadSheet(sheetFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile,
                                               const std::string& textureFile) {
    return loadSheet(sheetFile, &textureFile);
}

// Tries the caller's spelling first, which needs no file lookup, then the full path, so a sheet
// loaded under another spelling is found too.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetFile) const {
    if (loadedSheetNames_.contains(sheetFile)) {
        return true;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(sheetFile);
    return !path.empty() && loadedSheetPaths_.contains(path);
}

// Shared by both file overloads; a null textureFile means the sheet chooses its texture. The
// loaded check comes before the texture is considered, so a repeated add with another texture file
// changes nothing.
bool SpriteFrameCache::loadSheet(const std::string& sheetFile, const std::string* textureFile) {
    if (loadedSheetNames_.contains(sheetFile)) {
        return true;
    }
    const FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(sheetFile);
    if (path.empty()) {
        logWarning("sprite sheet \"%s\": file not found", sheetFile.c_str());
        return false;
    }
    if (loadedSheetPaths_.contains(path)) {
        // The same file under a new spelling: recording it lets the next call with this name
        // return before any file lookup.
        loadedSheetNames_[sheetFile] = path;
        return true;
    }
    // The reader names the file in its own warning when the text is not a property list.
    const Value root = PropertyList::parse(files.getStringFromFile(path), path);
    if (root.isNull()) {
        return false;
    }
    if (root.getType() != Value::Type::Map) {
        logWarning("sprite sheet \"%s\": the root is not a dictionary", path.c_str());
        return false;
    }
    std::string problem;
    const auto sheet = SpriteSheet::fromValueMap(root.asValueMap(), problem);
    if (!sheet) {
        logWarning("sprite sheet \"%s\": %s", path.c_str(), problem.c_str());
        return false;
    }

    // A texture given by the caller is the sole candidate, with no fallback to the sheet's own
    // names.
    std::vector<std::string> candidates;
    if (textureFile != nullptr) {
        candidates.push_back(*textureFile);
    } else {
        candidates = sheet->textureNames;
        if (candidates.empty()) {
            // Derived from the caller's name, not the full path. For "ui/hero.plist" found at
            // "/res/ui/hero.plist", findTexture asks for "/res/ui/ui/hero.png" first and then for
            // "ui/hero.png" through the search paths.
            candidates.push_back(withPngExtension(sheetFile));
        }
    }
    std::string texturePath;
    for (const std::string& candidate : candidates) {
        texturePath = findTexture(path, candidate);
        if (!texturePath.empty()) {
            break;
        }
    }
    if (texturePath.empty()) {
        // The list holds at least one name on both branches above, so front() is valid. The
        // warning names the preferred candidate, not the last one tried.
        logWarning("sprite sheet \"%s\": texture \"%s\" not found", path.c_str(),
                   candidates.front().c_str());
        return false;
    }
    // A picture whose header cannot be read is reported by the texture cache.
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (texture == nullptr) {
        return false;
    }

    // Counting goes on from the entries the parser refused. With two refused there and one outside
    // the texture the total is 3, and firstSkipped keeps the parser's text.
    std::size_t skipped = sheet->skippedFrames;
    std::string firstSkipped = sheet->firstSkipped;
    for (const SpriteSheetFrame& entry : sheet->frames) {
        if (!fitsTexture(entry, *texture)) {
            if (skipped++ == 0) {
                firstSkipped = "frame \"" + entry.name + "\" lies outside its " +
                               std::to_string(texture->getPixelsWide()) + "x" +
                               std::to_string(texture->getPixelsHigh()) + " texture";
            }
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated,
                                                            entry.offset, entry.originalSize);
        if (frame == nullptr) {
            continue;
        }
        insert(entry.name, frame, path);
        // Aliases share the one SpriteFrame object; each adds a further reference, which
        // removeUnusedSpriteFrames has to take into account.
        for (const std::string& alias : entry.aliases) {
            insert(alias, frame, path);
        }
    }
    if (skipped > 0) {
        logWarning("sprite sheet \"%s\": %zu frame(s) left out; the first: %s", path.c_str(),
                   skipped, firstSkipped.c_str());
    }
    // Marked only now, so a failure above leaves the sheet unloaded and a later call tries again.
    // A sheet with frames left out still counts as loaded and does not repeat its warning on the
    // next add.
    loadedSheetPaths_.insert(path);
    loadedSheetNames_[sheetFile] = path;
    return true;
}

// Does not enter the sheet in the loaded tables, so each call parses the map again and replaces
// frames of the same names. The name is still stored with the entries.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& sheetMap, Texture2D* texture,
                                                     const std::string& sheetName) {
    std::string problem;
    const auto sheet = SpriteSheet::fromValueMap(sheetMap, problem);
    if (!sheet || texture == nullptr) {
        logWarning("sprite sheet \"%s\": %s", sheetName.c_str(),
                   sheet ? "no texture" : problem.c_str());
        return false;
    }
    std::size_t skipped = sheet->skippedFrames;
    std::string firstSkipped = sheet->firstSkipped;
    for (const SpriteSheetFrame& entry : sheet->frames) {
        if (!fitsTexture(entry, *texture)) {
            if (skipped++ == 0) {
                firstSkipped = "frame \"" + entry.name + "\" lies outside its texture";
            }
            continue;
        }
        if (SpriteFrame* frame = SpriteFrame::createWithTexture(texture, entry.rect, entry.rotated,
                                                                entry.offset, entry.originalSize)) {
            insert(entry.name, frame, sheetName);
            for (const std::string& alias : entry.aliases) {
                insert(alias, frame, sheetName);
            }
        }
    }
    if (skipped > 0) {
        logWarning("sprite sheet \"%s\": %zu frame(s) left out; the first: %s", sheetName.c_str(),
                   skipped, firstSkipped.c_str());
    }
    return true;
}

void SpriteFrameCache::insert(const std::string& name, SpriteFrame* frame,
                              const std::string& sheet) {
    // Only the first name sticks: loadSheet inserts the main name before the aliases, so the
    // aliases do not rename the frame.
    if (frame->getName().empty()) {
        frame->setName(name);
    }
    frames_[name] = Entry{RefPtr<SpriteFrame>(frame), sheet};
    // The name exists again, so if it goes missing later, that deserves a fresh warning.
    warnedMissingFrames_.erase(name);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) {
        logWarning("sprite frame \"%s\": no frame to add", name.c_str());
        return;
    }
    insert(name, frame, std::string());
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.frame.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    // The null test comes first, so names that are found never enter the set; insert reports true
    // only for a name not yet in it, which limits the warning to one.
    if (frame == nullptr && warnedMissingFrames_.insert(name).second) {
        logWarning("sprite frame \"%s\" is not in the sprite-frame cache", name.c_str());
    }
    return frame;
}

void SpriteFrameCache::eraseEntry(std::unordered_map<std::string, Entry>::iterator entry) {
    // Copied because erasing the entry destroys the string that forgetSheet still needs.
    const std::string sheet = entry->second.sheet;
    frames_.erase(entry);
    if (!sheet.empty()) {
        forgetSheet(sheet);
    }
}

// The sheet's other frames stay usable in the cache; only the loaded record goes. The argument
// must not refer to a string inside either table, since it is still compared while their entries
// are erased.
void SpriteFrameCache::forgetSheet(const std::string& sheetPath) {
    loadedSheetPaths_.erase(sheetPath);
    std::erase_if(loadedSheetNames_,
                  [&sheetPath](const auto& entry) { return entry.second == sheetPath; });
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (auto found = frames_.find(name); found != frames_.end()) {
        eraseEntry(found);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(sheetFile);
    // The path recorded at load time wins over today's lookup, because the entries carry that one
    // and the search may now give another result or none.
    if (const auto known = loadedSheetNames_.find(sheetFile); known != loadedSheetNames_.end()) {
        path = known->second;
    }
    // Frames added by code have an empty sheet string, so going on with an empty path would erase
    // all of them.
    if (path.empty()) {
        return;
    }
    std::erase_if(frames_, [&path](const auto& entry) { return entry.second.sheet == path; });
    forgetSheet(path);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame under several names (aliases) is held once per name by the cache.
    std::unordered_map<const SpriteFrame*, unsigned> cacheHolds;
    for (const auto& [name, entry] : frames_) {
        ++cacheHolds[entry.frame.get()];
    }
    for (auto entry = frames_.begin(); entry != frames_.end();) {
        const SpriteFrame* frame = entry->second.frame.get();
        // Equal counts mean that nobody outside the cache holds the frame. With two names and no
        // other holder both counts are 2; erasing one name brings both to 1, so the second goes as
        // well. One outside holder makes it 3 against 2, and both names stay.
        if (frame->getReferenceCount() == cacheHolds[frame]) {
            const std::string sheet = entry->second.sheet;
            entry = frames_.erase(entry);
            // Compared by address only: the frame may be gone now.
            --cacheHolds[frame];
            if (!sheet.empty()) {
                // Touches only the loaded tables, so the iterator into frames_ stays valid.
                forgetSheet(sheet);
            }
        } else {
            ++entry;
        }
    }
}

// The set of missing names already warned about is kept, so those stay quiet until a frame is
// inserted under them.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheetNames_.clear();
    loadedSheetPaths_.clear();
}

}  // namespace eng
