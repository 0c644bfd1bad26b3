#pragma once

#include <vector>

namespace eng {

// What a codec hands back: RGBA, eight bits per channel, rows from the top.
struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

}  // namespace eng
