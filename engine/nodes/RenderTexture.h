#pragma once

#include "engine/media/Texture2D.h"
#include "engine/nodes/Node.h"

#include <string>

namespace eng {

class Image;
class Sprite;

// A texture that nodes are drawn into. `begin()` (or `beginWithClear`) makes it the
// renderer's target, a node's `visit` between it and `end()` draws into it, and `end()` puts
// the screen back. The drawing happens at once, outside or inside a frame; reading it back
// (`newImage`) belongs in a renderer custom command, which runs later in the frame, after
// everything drawn before it.
//
// Headless, nothing is drawn: the content is the last clear colour (transparent at first).
// On stage the render texture shows its texture over its content rectangle (width × height,
// anchored at its centre).
class RenderTexture : public Node {
public:
    // Null, with a warning, for a size no picture may have.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888);
    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format);

    void begin();
    // Channels in [0, 1].
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // begin with a clear, end.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return depth_ > 0; }

    // The content as a new image of the texture's size, which the caller owns (reference count
    // one, not autoreleased: release it when done). Rows run from the top of the picture when
    // `flipImage` (the usual reading), else from the bottom, as a GPU stores them.
    Image* newImage(bool flipImage = true) const;
    // Saves the content into the writable directory (or at an absolute path); the extension
    // chooses PNG or JPEG. `isRGB` drops the alpha channel.
    bool saveToFile(const std::string& fileName, bool isRGB = true) const;

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D::PixelFormat getPixelFormat() const { return texture_->getPixelFormat(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

    RenderTexture();
    ~RenderTexture() override;

private:
    void beginTarget(const Color4B* clearColor);

    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    int depth_ = 0;
};

}  // namespace eng
