/*
 * Checks, measures, decodes and encodes PNG pictures held in memory, the pixel work being done by
 * libpng's simplified interface. Decoding runs the signature and header checks first and only then
 * lets libpng unpack into a buffer of 8-bit RGBA. Encoding takes the same pixel layout, packing it
 * to RGB when alpha is not wanted. No state is kept between calls.
 */
#include "engine/media/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened before its shift, because a plain byte promotes to int and 0x80 or more
// shifted by 24 would not fit there.
std::uint32_t readBigEndian32(const unsigned char* bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) |
           (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

std::string sizeError(long long width, long long height) {
    return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is larger than the engine accepts";
}

// The simplified libpng interface keeps its own setjmp inside; this guard only makes sure
// its state is freed on every path.
struct ImageGuard {
    // Zeroed because libpng expects an empty control structure with only the version filled in
    // before a read or write begins.
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
    // A copy would hold the same libpng state pointer, and both destructors would free it.
    ImageGuard(const ImageGuard&) = delete;
    ImageGuard& operator=(const ImageGuard&) = delete;
};

}  // namespace

bool PngCodec::hasSignature(const unsigned char* bytes, std::size_t length) {
    // The length test comes first so that memcmp never reads past a short buffer.
    return length >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

std::optional<ImagePixelSize> PngCodec::readPixelSize(const unsigned char* bytes,
                                                      std::size_t length, std::string& error) {
    if (!hasSignature(bytes, length)) {
        error = "not a PNG file";
        return std::nullopt;
    }
    // Signature 8, chunk length 4, type 4, data 13 and checksum 4 make 33 bytes, so every read
    // below stays inside the buffer.
    if (length < kHeaderLength) {
        error = "PNG header is truncated";
        return std::nullopt;
    }
    const unsigned char* chunk = bytes + sizeof kSignature;
    if (readBigEndian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        error = "PNG file does not start with an IHDR chunk";
        return std::nullopt;
    }
    // The checksum covers the type and data but not the length field: 17 bytes from chunk + 4,
    // with the stored value right after them at chunk + 21.
    const uLong crc = crc32(crc32(0L, nullptr, 0), chunk + 4, 4 + 13);
    if (crc != readBigEndian32(chunk + 4 + 4 + 13)) {
        error = "PNG header is corrupt (IHDR checksum mismatch)";
        return std::nullopt;
    }
    // A long long holds every unsigned 32-bit value, so a huge size reaches the check as a large
    // positive number instead of wrapping negative.
    const long long width = readBigEndian32(chunk + 8);
    const long long height = readBigEndian32(chunk + 12);
    if (!Image::isAcceptableSize(width, height)) {
        error = sizeError(width, height);
        return std::nullopt;
    }
    return ImagePixelSize{static_cast<int>(width), static_cast<int>(height)};
}

bool PngCodec::decode(const unsigned char* bytes, std::size_t length, DecodedPixels& pixels,
                      std::string& error) {
    // Checking the header first keeps a huge declared size from reaching the allocation.
    if (!readPixelSize(bytes, length, error)) {
        return false;
    }
    ImageGuard guard;
    png_image& image = guard.image;
    if (png_image_begin_read_from_memory(&image, bytes, length) == 0) {
        error = std::string("PNG decoder: ") + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so that must be set first; a 10x5 picture takes 200
    // bytes as RGBA.
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        error = std::string("PNG decoder: ") + image.message;
        return false;
    }
    // The caller's pixels are touched only after a complete decode, so a failure leaves them as
    // they were.
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba = std::move(rgba);
    return true;
}

bool PngCodec::encode(int width, int height, const std::vector<unsigned char>& rgba, bool keepAlpha,
                      std::vector<unsigned char>& file, std::string& error) {
    const std::size_t pixelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> rgb;
    const unsigned char* source = rgba.data();
    if (!keepAlpha) {
        rgb.resize(pixelCount * 3);
        for (std::size_t i = 0; i < pixelCount; ++i) {
            // Copies three bytes and steps over alpha: pixel 2 goes from bytes 8-10 to bytes 6-8.
            std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        }
        source = rgb.data();
    }
    ImageGuard guard;
    png_image& image = guard.image;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    // Written once into room for the largest possible file: asking for the size first would
    // compress the whole picture twice. Fast filtering and compression: the files are
    // screenshots and covers, written while the game runs.
    image.flags |= PNG_IMAGE_FLAG_FAST;
    // Computed from the width, height and format set above. The write call takes it as the room
    // available and replaces it with the bytes used, which the last resize trims to.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    file.resize(size);
    if (png_image_write_to_memory(&image, file.data(), &size, 0, source, 0, nullptr) == 0) {
        error = std::string("PNG encoder: ") + image.message;
        file.clear();
        return false;
    }
    file.resize(size);
    return true;
}

}  // namespace eng
