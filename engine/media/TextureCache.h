#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace eng {

class Image;
class Texture2D;

// The director's textures, by key. Files are keyed by their full path, so two names that
// resolve to the same file share one texture; images handed in by code use the key they are
// given.
//
// There is one cache per director: the first `getInstance()` after a director is made creates
// it, and it empties itself when that director is destroyed. On `Director::purgeCachedData`
// it drops the textures nobody else holds.
class TextureCache {
public:
    static TextureCache* getInstance();

    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Finds `fileName` through the search paths. Null, with one warning naming the file, when
    // it is missing or not a readable picture.
    Texture2D* addImage(const std::string& fileName);
    // A texture with the image's pixels under `key`. A new image under a key in use replaces
    // the older texture in the cache (holders of the old one keep it).
    Texture2D* addImage(Image* image, const std::string& key);

    // By the key as given, else by the full path the name resolves to; null when absent.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key of a cached texture, or "".
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures whose only holder is the cache.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
