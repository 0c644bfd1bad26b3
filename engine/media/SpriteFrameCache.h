#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class SpriteFrame;
class Texture2D;

// The director's sprite frames by name, filled from texture-packer sheet property lists.
//
// A sheet is a dictionary with "frames" (frame name → dictionary) and "metadata". Each frame
// gives either "frame", "offset", "rotated" and "sourceSize", or the "textureRect",
// "spriteOffset", "textureRotated" and "spriteSourceSize" of the later format (whose
// "aliases" name the same frame again). Rectangles are "{{x,y},{w,h}}", points and sizes
// "{x,y}". The texture is the metadata's "textureFileName" (or "realTextureFileName"), else the
// sheet's name with ".png", looked for beside the sheet first, then through the search paths.
//
// Adding a sheet that is already loaded does nothing, so callers may add it before every use.
// A later sheet's frame replaces an earlier frame of the same name. A missing or malformed
// sheet adds no frames and gives one warning naming the file; a sheet with some unreadable
// frames adds the others and gives one warning naming the sheet and the first bad frame.
//
// One cache per director, like the texture cache; `Director::purgeCachedData` drops the
// frames nobody else holds.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // True when the sheet's frames are in the cache afterwards.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // With a texture file in place of the one the sheet names.
    bool addSpriteFramesWithFile(const std::string& sheetFile, const std::string& textureFile);
    // Frames of an already parsed sheet over `texture`; `sheetName` labels warnings.
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& sheetFile) const;

    // Registers `frame` under `name`, replacing any frame of that name. The frame takes the
    // name when it has none yet.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent; the first failed lookup of a name warns, naming the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The same without a warning, for callers that probe.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    // Drops the frames whose only holder is the cache.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        // The sheet's full path; empty for frames added by code.
        std::string sheet;
    };

    bool loadSheet(const std::string& sheetFile, const std::string* textureFile);
    void insert(const std::string& name, SpriteFrame* frame, const std::string& sheet);
    void eraseEntry(std::unordered_map<std::string, Entry>::iterator entry);
    // A sheet with a frame gone is no longer whole; adding it again reloads it.
    void forgetSheet(const std::string& sheetPath);

    std::unordered_map<std::string, Entry> frames_;
    // Loaded sheets by the name callers gave and by full path.
    std::unordered_map<std::string, std::string> loadedSheetNames_;
    std::unordered_set<std::string> loadedSheetPaths_;
    std::unordered_set<std::string> warnedMissingFrames_;
};

}  // namespace eng
