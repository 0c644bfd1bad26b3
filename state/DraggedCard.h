#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "state/Card.h"

namespace Bolo {

// A card's picture that the finger can pick up, carrying the card it shows.
class DraggedCard : public eng::Sprite {
public:
    // Null when the frame cannot be found.
    static DraggedCard* createWithSpriteFrameName(const std::string& name);

    void setCard(const Card& card) { card_ = card; }
    const Card& getCard() const { return card_; }

    DraggedCard() = default;

private:
    Card card_;
};

}  // namespace Bolo
