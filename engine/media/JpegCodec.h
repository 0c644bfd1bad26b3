#pragma once

#include "engine/media/DecodedPixels.h"
#include "engine/media/Image.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// libjpeg behind three calls. Failures answer false or nothing and describe the problem in
// `error`; nothing here throws or prints. Data that ends before the image does counts as a
// failure, not as a picture padded with grey.
class JpegCodec {
public:
    static bool hasSignature(const unsigned char* bytes, std::size_t length);
    // Reads the markers up to the start of the scan. `truncated` tells a caller that fed only
    // a prefix of the file to try again with more.
    static std::optional<ImagePixelSize> readPixelSize(const unsigned char* bytes,
                                                       std::size_t length, bool& truncated,
                                                       std::string& error);
    static bool decode(const unsigned char* bytes, std::size_t length, DecodedPixels& pixels,
                       std::string& error);
    // `rgba` holds width × height × 4 bytes; the alpha channel is dropped.
    static bool encode(int width, int height, const std::vector<unsigned char>& rgba, int quality,
                       std::vector<unsigned char>& file, std::string& error);
};

}  // namespace eng
