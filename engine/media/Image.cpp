/*
 * Loads, checks, measures and saves pictures, leaving the format work to the PNG and JPEG codecs.
 * The format of input is told from its leading bytes, that of output from the file extension. The
 * init paths build or check pixels outside the object and end in takePixels, so a failed init
 * leaves the object's fields as they were. Saving first compares with the file already there, and
 * header reading tries a short prefix before the whole file.
 */
#include "engine/media/Image.h"

#include "engine/media/JpegCodec.h"
#include "engine/media/MediaFile.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/PngCodec.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace eng {

namespace {

constexpr int kJpegQuality = 90;
// Markers before the frame header are usually small; a file whose size is not found in this
// prefix is read whole.
constexpr std::size_t kJpegHeaderPrefix = 64 * 1024;

// A failed image is deleted directly, since nothing else has seen it yet. A good one is handed
// over autoreleased, so a caller that wants to keep it must retain it.
template <class Initialise>
Image* createImage(Initialise&& initialise) {
    auto* image = new (std::nothrow) Image();
    if (image == nullptr) {
        return nullptr;
    }
    if (!initialise(*image)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

// Whether the file holds exactly these bytes (one byte more is read to see it ends there).
bool fileHolds(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::string error;
    const std::optional<std::vector<unsigned char>> existing =
        readMediaFilePrefix(path, bytes.size() + 1, error);
    // A file that cannot be read counts as different, and its error is dropped: the caller simply
    // goes on to write.
    return existing && *existing == bytes;
}

// Whether the file is a PNG of exactly these pixels (with opaque ones for an RGB save). Reading
// it back costs a small part of encoding them again.
bool pngFileHolds(const std::string& path, int width, int height,
                  const std::vector<unsigned char>& rgba, bool keepAlpha) {
    std::string error;
    DecodedPixels pixels;
    // Running out of memory here only means the comparison is given up. The save then goes on to
    // encode as usual.
    try {
        const std::optional<std::vector<unsigned char>> bytes = readMediaFile(path, error);
        if (!bytes || !PngCodec::decode(bytes->data(), bytes->size(), pixels, error)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Equal buffer sizes are also what lets the loop below index both buffers with one counter.
    if (pixels.width != width || pixels.height != height || pixels.rgba.size() != rgba.size()) {
        return false;
    }
    if (keepAlpha) {
        return pixels.rgba == rgba;
    }
    // A pixel at a time, as a word: the source's with its alpha byte made opaque.
    const unsigned char opaqueBytes[4] = {0, 0, 0, 255};
    // Building the mask from bytes puts the 255 over the alpha byte on machines of either byte
    // order.
    std::uint32_t opaque = 0;
    std::memcpy(&opaque, opaqueBytes, 4);
    std::uint32_t differences = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        std::uint32_t stored = 0;
        std::uint32_t wanted = 0;
        std::memcpy(&stored, &pixels.rgba[i], 4);
        std::memcpy(&wanted, &rgba[i], 4);
        // A wanted pixel of 10, 20, 30, 128 becomes 10, 20, 30, 255 and must match the stored one
        // exactly. Differences are gathered without leaving early, which keeps the loop free of
        // branches.
        differences |= stored ^ (wanted | opaque);
    }
    return differences == 0;
}

std::string lowercaseExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder: "shots.v1/cover" has no extension,
    // while "a/B.PNG" gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = path.substr(dot);
    // The unsigned char parameter matters, because tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

Image* Image::createWithImageData(const std::vector<unsigned char>& bytes,
                                  const std::string& sourceName) {
    return createImage([&](Image& image) { return image.initWithImageData(bytes, sourceName); });
}

Image* Image::createWithImageFile(const std::string& path) {
    return createImage([&](Image& image) { return image.initWithImageFile(path); });
}

Image* Image::createWithRawData(int width, int height, std::vector<unsigned char> rgba) {
    // Moving out of the captured parameter is fine because createImage calls the function once.
    return createImage(
        [&](Image& image) { return image.initWithRawData(width, height, std::move(rgba)); });
}

// The sides are tested first, so the product stays at or below 16384 * 16384 and cannot overflow.
// 16384 x 4096 is exactly the largest area accepted, and 16384 x 4097 is refused.
bool Image::isAcceptableSize(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

ImageFormat Image::detectFormat(const unsigned char* bytes, std::size_t length) {
    if (PngCodec::hasSignature(bytes, length)) {
        return ImageFormat::Png;
    }
    if (JpegCodec::hasSignature(bytes, length)) {
        return ImageFormat::Jpeg;
    }
    return ImageFormat::Unknown;
}

bool Image::initWithImageData(const unsigned char* bytes, std::size_t length,
                              const std::string& sourceName) {
    DecodedPixels pixels;
    std::string error;
    bool decoded = false;
    // A null pointer is never passed to detectFormat. It ends as Unknown, and the message then
    // depends on the length.
    const ImageFormat format =
        bytes == nullptr ? ImageFormat::Unknown : detectFormat(bytes, length);
    // Decoding allocates by the picture's dimensions, so running out of memory is treated as one
    // more decoding failure rather than let through to the caller.
    try {
        switch (format) {
            case ImageFormat::Png:
                decoded = PngCodec::decode(bytes, length, pixels, error);
                break;
            case ImageFormat::Jpeg:
                decoded = JpegCodec::decode(bytes, length, pixels, error);
                break;
            case ImageFormat::Unknown:
                error = length == 0 ? "no data" : "neither a PNG nor a JPEG file";
                break;
        }
    } catch (const std::bad_alloc&) {
        error = "out of memory while decoding";
        decoded = false;
    }
    if (!decoded) {
        mediaWarning("cannot decode picture \"" + sourceName + "\": " + error);
        return false;
    }
    return takePixels(pixels.width, pixels.height, std::move(pixels.rgba), format);
}

bool Image::initWithImageData(const std::vector<unsigned char>& bytes,
                              const std::string& sourceName) {
    return initWithImageData(bytes.data(), bytes.size(), sourceName);
}

bool Image::initWithImageFile(const std::string& path) {
    std::string error;
    const auto bytes = readMediaFile(path, error);
    if (!bytes) {
        mediaWarning("cannot load picture: " + error);
        return false;
    }
    return initWithImageData(*bytes, path);
}

bool Image::initWithRawData(int width, int height, std::vector<unsigned char> rgba) {
    if (!isAcceptableSize(width, height)) {
        mediaWarning("raw picture of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels refused: bad size");
        return false;
    }
    // Widened before multiplying, so the product is not computed in int. A 100 x 50 picture needs
    // 20000 bytes.
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        mediaWarning("raw picture of " + std::to_string(width) + "x" + std::to_string(height) +
                     " pixels refused: " + std::to_string(rgba.size()) + " bytes given, " +
                     std::to_string(expected) + " expected");
        return false;
    }
    // Raw pixels come from no file, so the source format is Unknown, which does not mean a failure
    // here.
    return takePixels(width, height, std::move(rgba), ImageFormat::Unknown);
}

// Does no checks of its own: callers must pass sides that match the buffer.
bool Image::takePixels(int width, int height, std::vector<unsigned char> rgba, ImageFormat format) {
    width_ = width;
    height_ = height;
    data_ = std::move(rgba);
    sourceFormat_ = format;
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    const std::string extension = lowercaseExtension(path);
    const bool png = extension == ".png";
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    if (!png && !jpeg) {
        mediaWarning("cannot save picture \"" + path +
                     "\": the name must end in .png, .jpg or .jpeg");
        return false;
    }
    if (isEmpty()) {
        mediaWarning("cannot save picture \"" + path + "\": the image is empty");
        return false;
    }
    // A picture saved again as it stands leaves the file alone: a PNG is not even encoded.
    if (png && pngFileHolds(path, width_, height_, data_, !isToRGB)) {
        return true;
    }
    std::vector<unsigned char> file;
    std::string error;
    bool encoded = false;
    try {
        encoded = png ? PngCodec::encode(width_, height_, data_, !isToRGB, file, error)
                      : JpegCodec::encode(width_, height_, data_, kJpegQuality, file, error);
    } catch (const std::bad_alloc&) {
        error = "out of memory while encoding";
        encoded = false;
    }
    if (!encoded) {
        mediaWarning("cannot save picture \"" + path + "\": " + error);
        return false;
    }
    // JPEG is lossy, so decoding the old file would not give these pixels back. The new file has
    // to be encoded first and compared byte by byte, which saves only the write.
    if (jpeg && fileHolds(path, file)) {
        return true;
    }
    if (!writeMediaFile(path, file, error)) {
        mediaWarning("cannot save picture: " + error);
        return false;
    }
    return true;
}

std::optional<ImagePixelSize> Image::readPixelSize(const std::vector<unsigned char>& bytes,
                                                   const std::string& sourceName) {
    std::string error;
    std::optional<ImagePixelSize> size;
    switch (detectFormat(bytes.data(), bytes.size())) {
        case ImageFormat::Png:
            size = PngCodec::readPixelSize(bytes.data(), bytes.size(), error);
            break;
        case ImageFormat::Jpeg: {
            // Required by the codec but of no use here, as there are no further bytes to try.
            bool truncated = false;
            size = JpegCodec::readPixelSize(bytes.data(), bytes.size(), truncated, error);
            break;
        }
        case ImageFormat::Unknown:
            error = bytes.empty() ? "no data" : "neither a PNG nor a JPEG file";
            break;
    }
    if (!size) {
        mediaWarning("cannot read the size of picture \"" + sourceName + "\": " + error);
    }
    return size;
}

std::optional<ImagePixelSize> Image::readPixelSizeOfFile(const std::string& path) {
    std::string error;
    auto prefix = readMediaFilePrefix(path, kJpegHeaderPrefix, error);
    if (!prefix) {
        mediaWarning("cannot read the size of picture: " + error);
        return std::nullopt;
    }
    // A shorter prefix is already the entire file, so a retry could find nothing more. A PNG needs
    // none either, because its size stands in the first chunk.
    if (detectFormat(prefix->data(), prefix->size()) == ImageFormat::Jpeg &&
        prefix->size() == kJpegHeaderPrefix) {
        bool truncated = false;
        // A failure is not reported here, since the call at the end parses again and gives the
        // single warning.
        if (auto size =
                JpegCodec::readPixelSize(prefix->data(), prefix->size(), truncated, error)) {
            return size;
        }
        // Set when the data ended before the frame header, for instance behind large metadata. A
        // corrupt header leaves it false and the file is not read in full.
        if (truncated) {
            prefix = readMediaFile(path, error);
            if (!prefix) {
                mediaWarning("cannot read the size of picture: " + error);
                return std::nullopt;
            }
        }
    }
    return readPixelSize(*prefix, path);
}

}  // namespace eng
