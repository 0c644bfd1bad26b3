#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Texture2D;
}

namespace platform {

// The SDL textures of one renderer, one per engine texture: uploaded from the texture's pixels
// when first drawn, uploaded again when the pixels change, and destroyed when the engine
// texture dies (through its renderer slot) or when the store goes.
class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // The texture to draw `texture` with; null when it has no pixels (an unreadable file) or
    // SDL refuses it, with one warning per texture.
    SDL_Texture* textureFor(const eng::Texture2D& texture);
    // A texture that can be drawn into, holding the texture's pixels at first. Drawing the
    // engine texture later shows what was drawn into it.
    SDL_Texture* targetFor(eng::Texture2D& texture);
    // What the store holds for `texture` now, without uploading.
    SDL_Texture* find(const eng::Texture2D& texture) const;
    bool isTarget(const eng::Texture2D& texture) const;
    std::size_t size() const;

    struct Entry {
        SDL_Texture* sdl = nullptr;
        std::uint64_t pixelsVersion = 0;
        bool target = false;
        bool failed = false;
    };
    struct State {
        SDL_Renderer* renderer = nullptr;
        std::unordered_map<const eng::Texture2D*, Entry> entries;
        void forget(const eng::Texture2D* texture);
    };

private:
    Entry& attach(const eng::Texture2D& texture);
    bool upload(const eng::Texture2D& texture, Entry& entry, int access);

    std::shared_ptr<State> state_;
};

}  // namespace platform
