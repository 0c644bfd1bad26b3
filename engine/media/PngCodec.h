#pragma once

#include "engine/media/DecodedPixels.h"
#include "engine/media/Image.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// libpng behind three calls. Failures answer false or nothing and describe the problem in
// `error`; nothing here throws or prints.
class PngCodec {
public:
    static bool hasSignature(const unsigned char* bytes, std::size_t length);
    // Reads the IHDR chunk only (the first 33 bytes of the file suffice).
    static std::optional<ImagePixelSize> readPixelSize(const unsigned char* bytes,
                                                       std::size_t length, std::string& error);
    static bool decode(const unsigned char* bytes, std::size_t length, DecodedPixels& pixels,
                       std::string& error);
    // `rgba` holds width × height × 4 bytes; `keepAlpha` false writes an RGB file.
    static bool encode(int width, int height, const std::vector<unsigned char>& rgba,
                       bool keepAlpha, std::vector<unsigned char>& file, std::string& error);

    static constexpr std::size_t kHeaderLength = 33;
};

}  // namespace eng
