/*
 * Packs pictures into one atlas by laying out the same sorted list at several widths and keeping
 * the smallest area. The items carry the result: they are reordered, and every layout attempt
 * overwrites their positions.
 */
#include "tools/content/TexturePacker.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace content {

namespace {

// The height the shelves need at `width`, or a value above `maxSide` when they do not fit.
int shelfHeight(std::vector<PackItem>& items, int width, int maxSide, int padding) {
    int x = padding;
    int y = padding;
    int rowHeight = 0;
    for (auto& item : items) {
        // A picture wider than the atlas, with padding on both sides, fits on no row at all.
        if (item.width + 2 * padding > width) {
            return maxSide + 1;
        }
        // Starts a new row below the tallest picture of the current one.
        if (x + item.width + padding > width) {
            y += rowHeight + padding;
            x = padding;
            rowHeight = 0;
        }
        item.x = x;
        item.y = y;
        x += item.width + padding;
        rowHeight = std::max(rowHeight, item.height);
    }
    return y + rowHeight + padding;
}

}  // namespace

PackResult pack(std::vector<PackItem>& items, int maxSide, int padding) {
    std::sort(items.begin(), items.end(), [](const PackItem& a, const PackItem& b) {
        if (a.height != b.height) {
            return a.height > b.height;
        }
        if (a.width != b.width) {
            return a.width > b.width;
        }
        return a.name < b.name;
    });
    long long bestArea = std::numeric_limits<long long>::max();
    int bestWidth = 0;
    // Widths go up in steps of 64, so a `maxSide` below 64 always throws.
    for (int width = 64; width <= maxSide; width += 64) {
        const int height = shelfHeight(items, width, maxSide, padding);
        if (height > maxSide) {
            continue;
        }
        const long long area = static_cast<long long>(width) * height;
        // On equal areas the narrower atlas stays.
        if (area < bestArea) {
            bestArea = area;
            bestWidth = width;
        }
    }
    if (bestWidth == 0) {
        throw std::runtime_error("the pictures do not fit in one " + std::to_string(maxSide) +
                                 " px atlas");
    }
    // The items still hold the positions of the last width tried, so the best one is laid out
    // again.
    const int height = shelfHeight(items, bestWidth, maxSide, padding);
    return {bestWidth, height};
}

}  // namespace content
