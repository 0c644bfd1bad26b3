#pragma once

#include <string>
#include <vector>

namespace content {

struct PackItem {
    std::string name;
    int width = 0;
    int height = 0;
    // Filled by `pack`.
    int x = 0;
    int y = 0;
};

struct PackResult {
    int width = 0;
    int height = 0;
};

// Shelf packing: the tallest pictures first, rows filled left to right, with a gap of
// `padding` pixels so that filtering never bleeds a neighbour in. Tries atlas widths from
// small to `maxSide` and keeps the smallest area; the order of equal items is their name's,
// so the layout depends only on the input. Throws when nothing fits in `maxSide` × `maxSide`.
PackResult pack(std::vector<PackItem>& items, int maxSide = 4096, int padding = 2);

}  // namespace content
