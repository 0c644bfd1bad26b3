#pragma once

#include <vector>

namespace eng {

// The measured size of a text in pixels of its font. Lines are split at '\n' only; an empty
// text is one empty line, and a text ending in '\n' has an empty last line.
struct TextMetrics {
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // number of lines × line height
    float lineHeight = 0.0f;
    std::vector<float> lineWidths;
};

}  // namespace eng
