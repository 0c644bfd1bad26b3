/*
 * Keeps textures alive by reference so that repeated requests for a file share one object. File
 * names are resolved to a full path before the lookup, while images handed in by code go under
 * their key unresolved; lookup and removal by key therefore try the literal key first and the
 * resolved path second. The texture map is the cache's state, and the director's callbacks purge
 * it or destroy the whole instance.
 */
#include "engine/media/TextureCache.h"

#include "engine/files/FileUtils.h"
#include "engine/media/CacheLifetime.h"
#include "engine/media/Image.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/Texture2D.h"

#include <memory>

namespace eng {

namespace {
std::unique_ptr<TextureCache> gTextureCache;
}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!gTextureCache) {
        gTextureCache = std::make_unique<TextureCache>();
        // Destroying the instance leaves the pointer null, so a later call makes a new cache and
        // binds it afresh.
        bindCacheToDirector([] { TextureCache::getInstance()->removeUnusedTextures(); },
                            [] { gTextureCache.reset(); });
    }
    return gTextureCache.get();
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) {
        mediaWarning("texture \"" + fileName + "\": file not found");
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) {
        return found->second.get();
    }
    Texture2D* texture = Texture2D::createWithFile(path);
    // A failed read stores nothing, so the next request for the same name tries the file again.
    if (texture != nullptr) {
        textures_.emplace(path, texture);
    }
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (image == nullptr || image->isEmpty()) {
        mediaWarning("texture \"" + key + "\": the image is empty");
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithImage(image);
    if (texture == nullptr) {
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second.get();
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(key);
    if (path.empty()) {
        return nullptr;
    }
    auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, cached] : textures_) {
        if (cached.get() == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTexture(const Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // The path is tried when no entry had the literal key, so one call removes at most one entry.
    if (textures_.erase(key) == 0) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(key);
        if (!path.empty()) {
            textures_.erase(path);
        }
    }
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own RefPtr; a texture with another holder counts at least 2 and
    // stays.
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace eng
