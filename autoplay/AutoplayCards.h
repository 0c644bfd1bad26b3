#pragma once

namespace eng::testing {
class Harness;
}  // namespace eng::testing

namespace Bolo {

class CardEnhancerPopup;

// One step of merging cards in the open card enhancer: a card of the first pair dragged onto an
// empty slot, else the enhance button (merge, speed-up while the gems allow it, collect), else
// the close button once nothing is left to do.
void mergeCards(eng::testing::Harness& harness, CardEnhancerPopup& enhancer);

}  // namespace Bolo
