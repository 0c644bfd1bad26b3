#pragma once

namespace eng {

// What a renderer keeps for one texture, such as its upload to the device. The texture owns
// it, so the upload goes when the texture goes and a new texture at the same address never
// finds a stale one.
class TextureRendererData {
public:
    TextureRendererData() = default;
    TextureRendererData(const TextureRendererData&) = delete;
    TextureRendererData& operator=(const TextureRendererData&) = delete;
    virtual ~TextureRendererData() = default;
};

}  // namespace eng
