/*
 * Maps the set names hd and uhd to a directory and a pixel scale; any other name throws.
 */
#include "tools/content/TextureSet.h"

#include <stdexcept>

namespace content {

TextureSet TextureSet::named(const std::string& name) {
    if (name == "hd") {
        return {"textures_high_definition", 1};
    }
    if (name == "uhd") {
        return {"textures_ultra_high_definition", 2};
    }
    throw std::runtime_error("unknown texture set \"" + name + "\" (hd or uhd)");
}

}  // namespace content
