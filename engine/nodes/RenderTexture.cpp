/*
 * Redirects the renderer into a texture between `begin` and `end`, then shows that texture through
 * a sprite or reads it back as an image. `depth_` counts the open begins: it pairs them with ends,
 * blocks drawing while the target is open and lets the destructor close what is left. Other
 * methods use the texture and sprite unchecked, so initialisation must have succeeded first.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

namespace eng {

namespace {

std::uint8_t channel(float value) {
    // Written as a negated test so that NaN also gives 0. Above it, 0.5 becomes 127.5 and rounds
    // to 128.
    if (!(value > 0.0f)) {
        return 0;
    }
    return static_cast<std::uint8_t>(std::lround(std::min(value, 1.0f) * 255.0f));
}

}  // namespace

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    // A render texture dropped between begin and end must not leave the screen's target off.
    while (depth_ > 0) {
        // `end` lowers `depth_`, so the loop finishes, and `texture_` is still held because
        // members are destroyed after this body.
        end();
    }
}

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format) {
    return createObjectWith(&RenderTexture::initWithWidthAndHeight, width, height, format);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format) {
    if (!Node::init()) {
        return false;
    }
    texture_ = Texture2D::createBlank(width, height, format, Color4B(0, 0, 0, 0));
    if (!texture_) {
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) {
        return false;
    }
    setContentSize(texture_->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void RenderTexture::beginTarget(const Color4B* clearColor) {
    // Begins may nest, and each needs its own `end`. `beginWithClear` passes the address of a
    // local colour, so the pointer is good for this call alone.
    ++depth_;
    Director::getInstance()->getRenderer().beginRenderTarget(*texture_, clearColor);
}

void RenderTexture::begin() {
    beginTarget(nullptr);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    const Color4B color(channel(r), channel(g), channel(b), channel(a));
    beginTarget(&color);
}

void RenderTexture::end() {
    // A surplus `end` is ignored, so it cannot close a target this object did not begin.
    if (depth_ == 0) {
        return;
    }
    --depth_;
    Director::getInstance()->getRenderer().endRenderTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Between `begin` and `end` this nests: the depth goes from 1 to 2 and back, and drawing stays
    // open.
    beginWithClear(r, g, b, a);
    end();
}

Image* RenderTexture::newImage(bool flipImage) const {
    const int width = texture_->getPixelsWide();
    const int height = texture_->getPixelsHigh();
    // Four bytes per pixel whatever the texture's format; widening before multiplying keeps the
    // sizes out of `int` arithmetic.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t expected = rowBytes * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba;
    Director::getInstance()->getRenderer().readRenderTarget(*texture_, rgba);
    if (rgba.size() != expected) {
        // A renderer that cannot read the target still hands back a picture of the right size.
        rgba.assign(expected, 0);
    }
    // Rows arrive from the top, so it is the false case that swaps them. With five rows, 0 and 4
    // then 1 and 3 change places, and row 2 stays.
    if (!flipImage) {
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * top),
                             rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * (top + 1)),
                             rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * bottom));
        }
    }
    auto* image = new (std::nothrow) Image();
    if (image != nullptr && !image->initWithRawData(width, height, std::move(rgba))) {
        // Gives up the one reference held here, since the caller gets null.
        image->release();
        return nullptr;
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGB) const {
    const std::string path = !fileName.empty() && fileName.front() == '/'
                                 ? fileName
                                 : FileUtils::getInstance().getWritablePath() + fileName;
    // `adopt` takes over the reference that `newImage` hands out, so the image is let go on
    // return.
    const RefPtr<Image> image = RefPtr<Image>::adopt(newImage(true));
    return image != nullptr && image->saveToFile(path, isRGB);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Drawing the target into itself has no defined result.
    if (depth_ > 0) {
        return;
    }
    // Overwrites any colour or opacity a caller set on the sprite from `getSprite`; set them on
    // this node instead.
    sprite_->setColor(getDisplayedColor());
    sprite_->setOpacity(getDisplayedOpacity());
    sprite_->draw(renderer, nodeToWorld);
}

std::string RenderTexture::describe() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " target=%dx%d", texture_->getPixelsWide(),
                  texture_->getPixelsHigh());
    return Node::describe() + buffer;
}

}  // namespace eng
