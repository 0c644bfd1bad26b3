/*
 * Builds a popup that shows one card of type 100 at the highest level above a localized text.
 */
#include "state/AndroidCardPopup.h"

#include "shell/TextFormat.h"
#include "state/Card.h"

namespace Bolo {

AndroidCardPopup* AndroidCardPopup::create() {
    return eng::createObject<AndroidCardPopup>();
}

bool AndroidCardPopup::init() {
    // If the look cannot be set up, init stops before the card and text are added, and textLabel_
    // stays null.
    if (!initWithLook({"popups_bg.png", 0.88f, 0.7f, "rate_popup_button.png", 0.08f, "claim", 0.4f,
                       eng::Color3B{47, 19, 26}})) {
        return false;
    }
    Card card = Card::createWithType(kCardType);
    card.setCardLevel(Card::kMaxCardLevel);
    placeCard(card);
    textLabel_ = addText(localizedText("android_energy_card"), 0.5f, 0.4f, 0.3f,
                         eng::Color3B{230, 199, 143}, 0.18f);
    return true;
}

}  // namespace Bolo
