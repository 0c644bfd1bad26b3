/*
 * Keeps an SDL copy of each engine texture that is drawn or drawn into, made on first use and
 * uploaded again when the pixel version changes. `textureFor` and `targetFor` both go through
 * `attach`, which finds or makes the entry, and `upload`, which fills it. Entries are keyed by the
 * texture's address, and a `StoreSlot` left in the texture removes its entry when the texture
 * dies. Slots refer weakly to the shared `State`, so store and texture may die in either order.
 */
#include "platform/SdlTextureStore.h"
#include "platform/SdlLibrary.h"

#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"

#include <SDL.h>

#include <utility>

namespace platform {

namespace {

// Lives in the engine texture's slot; tells the store when the texture dies.
class StoreSlot : public eng::TextureRendererData {
public:
    StoreSlot(std::weak_ptr<SdlTextureStore::State> state, const eng::Texture2D* texture)
        : state_(std::move(state)), texture_(texture) {}
    // Once the store is gone the lock yields null and there is nothing to do. `texture_` serves
    // only as a key here and is not dereferenced, since its texture may be half destroyed.
    ~StoreSlot() override {
        if (auto state = state_.lock()) {
            state->forget(texture_);
        }
    }
    // A slot whose store has died locks to null, so it does not match a live one.
    bool belongsTo(const std::shared_ptr<SdlTextureStore::State>& state) const {
        return state_.lock() == state;
    }

private:
    std::weak_ptr<SdlTextureStore::State> state_;
    const eng::Texture2D* texture_;
};

std::string describe(const eng::Texture2D& texture) {
    return texture.getFilePath().empty() ? std::string("a texture made in memory")
                                         : "\"" + texture.getFilePath() + "\"";
}

}  // namespace

// The entry has to go with its texture: a new texture could be allocated at the same address and
// would be taken for the old one.
void SdlTextureStore::State::forget(const eng::Texture2D* texture) {
    auto found = entries.find(texture);
    if (found == entries.end()) {
        return;
    }
    if (found->second.sdl != nullptr) {
        sdl().SDL_DestroyTexture(found->second.sdl);
    }
    entries.erase(found);
}

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : state_(std::make_shared<State>()) {
    state_->renderer = renderer;
}

SdlTextureStore::~SdlTextureStore() {
    // The textures outlive the store: take the entries away first, so that emptying their
    // slots finds nothing more to forget.
    std::unordered_map<const eng::Texture2D*, Entry> entries = std::move(state_->entries);
    // A moved-from map has no guaranteed contents, so it is emptied explicitly. Slots destroyed in
    // the loop then find no entry, and the local map is not changed while it is walked.
    state_->entries.clear();
    for (auto& [texture, entry] : entries) {
        if (entry.sdl != nullptr) {
            sdl().SDL_DestroyTexture(entry.sdl);
        }
        // The slot is a renderer's cache, not part of what the texture shows.
        const_cast<eng::Texture2D*>(texture)->setRendererData(nullptr);
    }
}

SdlTextureStore::Entry& SdlTextureStore::attach(const eng::Texture2D& texture) {
    auto found = state_->entries.find(&texture);
    if (found != state_->entries.end()) {
        return found->second;
    }
    auto* slot = dynamic_cast<StoreSlot*>(texture.getRendererData());
    // The slot is what reports the texture's death, so it is in place before an entry is handed
    // out.
    if (slot == nullptr || !slot->belongsTo(state_)) {
        // Another renderer's slot (or none): this store takes the texture over.
        const_cast<eng::Texture2D&>(texture).setRendererData(
            std::make_unique<StoreSlot>(state_, &texture));
    }
    return state_->entries[&texture];
}

bool SdlTextureStore::upload(const eng::Texture2D& texture, Entry& entry, int access) {
    // Decoding fills a cache that layout never sees: the size stays what the header said.
    if (!texture.hasPixels() && !const_cast<eng::Texture2D&>(texture).loadPixels()) {
        return false;
    }
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    // `access` matters only when the SDL texture is created; a later upload reuses the existing
    // one with the access it has.
    if (entry.sdl == nullptr) {
        entry.sdl = sdl().SDL_CreateTexture(state_->renderer, SDL_PIXELFORMAT_RGBA32, access, width,
                                            height);
        if (entry.sdl == nullptr) {
            eng::logWarning("renderer: cannot upload %s (%dx%d): %s", describe(texture).c_str(),
                            width, height, sdl().SDL_GetError());
            return false;
        }
        sdl().SDL_SetTextureScaleMode(entry.sdl, SDL_ScaleModeLinear);
    }
    if (sdl().SDL_UpdateTexture(entry.sdl, nullptr, texture.getPixels().data(), width * 4) != 0) {
        eng::logWarning("renderer: cannot upload %s: %s", describe(texture).c_str(),
                        sdl().SDL_GetError());
        return false;
    }
    // Recorded only after success. On failure the callers store the version themselves, together
    // with `failed`.
    entry.pixelsVersion = texture.getPixelsVersion();
    return true;
}

SDL_Texture* SdlTextureStore::textureFor(const eng::Texture2D& texture) {
    Entry& entry = attach(texture);
    const bool current = entry.pixelsVersion == texture.getPixelsVersion();
    if (entry.failed && current) {
        return nullptr;
    }
    // A target is returned whatever its version, because what was drawn into it exists only in the
    // SDL texture and an upload would overwrite it.
    if (entry.sdl != nullptr && (entry.target || current)) {
        return entry.sdl;
    }
    entry.failed = !upload(texture, entry, SDL_TEXTUREACCESS_STATIC);
    if (entry.failed) {
        // Tried again only when the pixels change.
        entry.pixelsVersion = texture.getPixelsVersion();
        return nullptr;
    }
    return entry.sdl;
}

SDL_Texture* SdlTextureStore::targetFor(eng::Texture2D& texture) {
    Entry& entry = attach(texture);
    // Later uses get the same texture back with its drawn contents intact.
    if (entry.target) {
        return entry.sdl;
    }
    // SDL fixes the access when a texture is created, so a static one cannot become a target. It
    // is dropped and `upload` makes a new one, which starts from the engine texture's pixels.
    if (entry.sdl != nullptr) {
        sdl().SDL_DestroyTexture(entry.sdl);
        entry.sdl = nullptr;
    }
    entry.failed = !upload(texture, entry, SDL_TEXTUREACCESS_TARGET);
    if (entry.failed) {
        entry.pixelsVersion = texture.getPixelsVersion();
        return nullptr;
    }
    entry.target = true;
    return entry.sdl;
}

// Only looks: nothing is attached or uploaded. Null means either no entry or one without an SDL
// texture.
SDL_Texture* SdlTextureStore::find(const eng::Texture2D& texture) const {
    auto found = state_->entries.find(&texture);
    return found != state_->entries.end() ? found->second.sdl : nullptr;
}

bool SdlTextureStore::isTarget(const eng::Texture2D& texture) const {
    auto found = state_->entries.find(&texture);
    return found != state_->entries.end() && found->second.target;
}

// Counts entries, including those whose upload failed.
std::size_t SdlTextureStore::size() const {
    return state_->entries.size();
}

}  // namespace platform
