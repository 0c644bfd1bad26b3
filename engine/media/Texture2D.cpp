#include "engine/media/Texture2D.h"

#include "engine/media/Image.h"
#include "engine/media/MediaWarning.h"

#include <utility>

namespace eng {

Texture2D::~Texture2D() {
    // The data may look at the texture while it goes; the pixels are still there then.
    rendererData_.reset();
}

void Texture2D::setRendererData(std::unique_ptr<TextureRendererData> data) {
    // Swapped first, so that the old data is gone from the texture while it is destroyed.
    std::unique_ptr<TextureRendererData> old = std::exchange(rendererData_, std::move(data));
    old.reset();
}

Texture2D* Texture2D::createWithImage(Image* image) {
    return createObjectWith(&Texture2D::initWithImage, image);
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    return createObjectWith(&Texture2D::initWithFile, path);
}

Texture2D* Texture2D::createBlank(int width, int height, PixelFormat format, Color4B fill) {
    return createObjectWith(&Texture2D::initBlank, width, height, format, fill);
}

bool Texture2D::initWithImage(Image* image) {
    if (image == nullptr || image->isEmpty()) {
        mediaWarning("cannot make a texture: the image is empty");
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    pixels_ = image->getData();
    ++pixelsVersion_;
    return true;
}

bool Texture2D::initWithFile(const std::string& path) {
    const auto size = Image::readPixelSizeOfFile(path);
    if (!size) {
        return false;
    }
    width_ = size->width;
    height_ = size->height;
    filePath_ = path;
    return true;
}

bool Texture2D::initBlank(int width, int height, PixelFormat format, Color4B fill) {
    if (!Image::isAcceptableSize(width, height)) {
        mediaWarning("cannot make a texture of " + std::to_string(width) + "x" +
                     std::to_string(height) + " pixels");
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
    ++pixelsVersion_;
    return true;
}

bool Texture2D::loadPixels() {
    if (hasPixels()) {
        return true;
    }
    if (filePath_.empty()) {
        return false;
    }
    Image image;
    if (!image.initWithImageFile(filePath_)) {
        return false;
    }
    // The size was promised to layout when the header was read; a file replaced since then
    // must not silently change it.
    if (image.getWidth() != width_ || image.getHeight() != height_) {
        mediaWarning("picture \"" + filePath_ + "\" changed size from " + std::to_string(width_) +
                     "x" + std::to_string(height_) + " to " + std::to_string(image.getWidth()) +
                     "x" + std::to_string(image.getHeight()) + "; its pixels are not used");
        return false;
    }
    pixels_ = image.getData();
    ++pixelsVersion_;
    return true;
}

}  // namespace eng
