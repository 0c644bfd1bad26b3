/*
 * Builds a dragged card from a sprite frame and returns it autoreleased, or null if allocation or
 * initialisation fails.
 */
#include "state/DraggedCard.h"

#include <new>

namespace Bolo {

DraggedCard* DraggedCard::createWithSpriteFrameName(const std::string& name) {
    auto* card = new (std::nothrow) DraggedCard();
    if (card == nullptr) {
        return nullptr;
    }
    if (!card->initWithSpriteFrameName(name)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

}  // namespace Bolo
