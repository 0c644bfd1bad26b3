#pragma once

#include <string>

namespace content {

// The two texture sets: the ultra-high one has twice the pixels of the high one.
struct TextureSet {
    std::string directory;
    double scale = 1;

    // "hd" or "uhd"; throws for anything else.
    static TextureSet named(const std::string& name);
};

}  // namespace content
