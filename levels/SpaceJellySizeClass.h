#pragma once

// The size class of a space jelly grid, set by its group: how many candies it keeps and the
// first of the three colours it shows. The level and the grid-file check share it.

namespace Bolo {

struct SpaceJellySizeClass {
    int candies;
    int firstColour;
};

// The candy colours, tile ids and frame numbers 1 to this.
inline constexpr int kSpaceJellyColours = 9;

constexpr SpaceJellySizeClass spaceJellySizeClass(int groupId) {
    switch (groupId) {
        case 3:
            return {10, 7};
        case 2:
            return {6, 4};
        default:
            return {4, 1};
    }
}

}  // namespace Bolo
