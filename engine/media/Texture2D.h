#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/TextureRendererData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Image;

// A picture the renderer can draw. Its size is what layout reads; the RGBA pixels (rows from
// the top) are kept for a renderer that uploads them.
//
// A texture made from a file reads only the file's header at first, so that headless runs
// do not decode every sheet; `loadPixels()` decodes the file when a renderer needs them.
class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGB888, RGBA4444, RGB565, A8 };

    Texture2D() = default;
    ~Texture2D() override;

    static Texture2D* createWithImage(Image* image);
    // `path` is a file system path (callers resolve names first).
    static Texture2D* createWithFile(const std::string& path);
    // A texture of the given size whose pixels are all `fill`; render targets start so.
    static Texture2D* createBlank(int width, int height, PixelFormat format, Color4B fill);

    // False, with one warning naming the source, for an empty image or an unreadable file.
    bool initWithImage(Image* image);
    bool initWithFile(const std::string& path);
    bool initBlank(int width, int height, PixelFormat format, Color4B fill);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In points, which are pixels: the engine's content scale is 1.
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    PixelFormat getPixelFormat() const { return format_; }
    // Decoded pictures keep straight alpha.
    bool hasPremultipliedAlpha() const { return false; }
    // The file the texture came from; empty for textures made in memory.
    const std::string& getFilePath() const { return filePath_; }

    bool hasPixels() const { return !pixels_.empty(); }
    // Decodes the file when the pixels are not there yet. False, with a warning, when the
    // file can no longer be decoded or no longer has the size its header had.
    bool loadPixels();
    // Empty until the pixels are loaded.
    const std::vector<unsigned char>& getPixels() const { return pixels_; }
    // Render targets write into their texture.
    std::vector<unsigned char>& editPixels() { return pixels_; }
    // Whoever edits the pixels of a texture that may already be on screen (a glyph atlas that
    // grows) says so here, so that a renderer keeping an uploaded copy knows to refresh it.
    void notePixelsChanged() { ++pixelsVersion_; }
    std::uint64_t getPixelsVersion() const { return pixelsVersion_; }

    // A renderer's own data for this texture; replaced data and the last one at the texture's
    // destruction are destroyed.
    void setRendererData(std::unique_ptr<TextureRendererData> data);
    TextureRendererData* getRendererData() const { return rendererData_.get(); }

private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    std::string filePath_;
    std::vector<unsigned char> pixels_;
    std::uint64_t pixelsVersion_ = 0;
    std::unique_ptr<TextureRendererData> rendererData_;
};

}  // namespace eng
