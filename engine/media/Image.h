#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImagePixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImagePixelSize&) const = default;
};

// A decoded picture: RGBA, eight bits per channel, rows from the top. Decoding failures
// (unknown format, truncated or corrupt data, absurd dimensions) report one warning and
// leave the image empty; they never throw.
class Image : public Ref {
public:
    // Pictures larger than this on either side are refused: a corrupt header must not make
    // the decoder allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    Image() = default;

    static Image* createWithImageData(const std::vector<unsigned char>& bytes,
                                      const std::string& sourceName = "image data");
    static Image* createWithImageFile(const std::string& path);
    static Image* createWithRawData(int width, int height, std::vector<unsigned char> rgba);

    // `sourceName` only labels warnings.
    bool initWithImageData(const unsigned char* bytes, std::size_t length,
                           const std::string& sourceName = "image data");
    bool initWithImageData(const std::vector<unsigned char>& bytes,
                           const std::string& sourceName = "image data");
    bool initWithImageFile(const std::string& path);
    // `rgba` must hold exactly width × height × 4 bytes.
    bool initWithRawData(int width, int height, std::vector<unsigned char> rgba);

    // The encoder follows the extension: ".png", ".jpg" or ".jpeg" (any case). PNG keeps the
    // alpha channel unless `isToRGB`; JPEG never has one. The file is written beside its final
    // name and renamed into place, so a failed save leaves any older file untouched. A file
    // that already holds the picture is left alone: a PNG of the same pixels (not even encoded
    // again), a JPEG of the same bytes.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return data_; }
    std::size_t getDataLength() const { return data_.size(); }
    bool isEmpty() const { return data_.empty(); }
    ImageFormat getSourceFormat() const { return sourceFormat_; }

    // Both sides positive, neither above `kMaxSide`, the area not above `kMaxPixels`.
    static bool isAcceptableSize(long long width, long long height);
    static ImageFormat detectFormat(const unsigned char* bytes, std::size_t length);
    // Reads only the header; answers nothing (and warns) for data that is not a readable PNG
    // or JPEG header.
    static std::optional<ImagePixelSize> readPixelSize(
        const std::vector<unsigned char>& bytes, const std::string& sourceName = "image data");
    static std::optional<ImagePixelSize> readPixelSizeOfFile(const std::string& path);

private:
    bool takePixels(int width, int height, std::vector<unsigned char> rgba, ImageFormat format);

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> data_;
    ImageFormat sourceFormat_ = ImageFormat::Unknown;
};

}  // namespace eng
