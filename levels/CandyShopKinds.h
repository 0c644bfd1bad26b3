#pragma once

// The candy kinds of the candy shop: tile ids and frame numbers 1 to kCandyShopKinds. The level
// and the grid-file check share them.

namespace Bolo {

inline constexpr int kCandyShopKinds = 20;

// Kinds that share this number share their outline too (wrapped sweet, lollipop, gum drop,
// mint, heart) and differ in colour only: a shelf that holds both asks the player to tell
// colours apart.
constexpr int candyShopShape(int kind) {
    return (kind - 1) % 5;
}

}  // namespace Bolo
