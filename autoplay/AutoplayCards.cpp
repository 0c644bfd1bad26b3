// The card enhancer, for the autoplay: the first pair of equal cards dragged onto the two slots,
// merged, sped up while the gems allow it (the tutorial's speed-up is free), collected, and the
// enhancer closed once nothing is left to merge.
#include "autoplay/AutoplayCards.h"

#include <charconv>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerPopup.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr int kDragMoves = 12;
constexpr double kDragSeconds = 0.4;

// The deck to drag from: the one of the card already lying in the left slot, else the first
// deck of the strip that holds two cards; null when there is none.
eng::Node* deckToDragFrom(const CardEnhancerPopup& enhancer) {
    if (const DraggedCard* left = enhancer.getLeftCard()) {
        eng::Node* twin =
            enhancer.deckNode(left->getCard().getCardLevel(), left->getCard().getCardType(), true);
        return twin != nullptr && twin->getChildrenCount() > 0 ? twin : nullptr;
    }
    eng::Node* strip = enhancer.getCardsScroll();
    if (strip == nullptr) {
        return nullptr;
    }
    for (const auto& deck : strip->getChildren()) {
        const std::string& name = deck->getName();
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "_av") == 0 &&
            deck->getChildrenCount() >= 2) {
            return deck.get();
        }
    }
    return nullptr;
}

// The gems the running upgrade's speed-up costs; none when no price shows.
int speedUpPrice(const CardEnhancerPopup& enhancer) {
    const LabelNode* label = enhancer.getPriceLabel();
    if (label == nullptr) {
        return -1;
    }
    const std::string text = label->getString();
    int price = -1;
    std::from_chars(text.data(), text.data() + text.size(), price);
    return price;
}

void tapButton(eng::testing::Harness& harness, PushButton* button) {
    if (button != nullptr && button->isEnabled() && button->isVisibleInTree()) {
        harness.tap(button);
    }
}

}  // namespace

void mergeCards(eng::testing::Harness& harness, CardEnhancerPopup& enhancer) {
    switch (enhancer.getEnhancerState()) {
        case CardEnhancerPopup::kIdle: {
            eng::Node* deck = deckToDragFrom(enhancer);
            eng::Sprite* slot = enhancer.getLeftCard() == nullptr ? enhancer.getLeftSlot()
                                                                  : enhancer.getRightSlot();
            if (deck == nullptr || slot == nullptr) {
                tapButton(harness, enhancer.getCloseButton());
                return;
            }
            eng::Node* card = deck->getChildren().back();
            harness.drag(harness.freeFinger(), eng::testing::Harness::worldCentre(card),
                         eng::testing::Harness::worldCentre(slot), kDragMoves, kDragSeconds);
            return;
        }
        case CardEnhancerPopup::kUpgrading: {
            // Without the gems for it the merge goes on in its own time.
            const int price = speedUpPrice(enhancer);
            if (price < 0 || price > GameContext::shared()->getGemsCount()) {
                tapButton(harness, enhancer.getCloseButton());
                return;
            }
            tapButton(harness, enhancer.getEnhanceButton());
            return;
        }
        default:
            tapButton(harness, enhancer.getEnhanceButton());
            return;
    }
}

}  // namespace Bolo
