#pragma once

#include "engine/base/Math.h"
#include "shell/Popup.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

class Card;
class LabelNode;
class PushButton;

// What the popups that present one card share: the frame with its close button, the card's
// shadow, the wide button at the bottom, both buttons and the back key closing the popup
// animated, and the "popup_in" sound when it appears.
class CardPopupBase : public Popup {
public:
    static constexpr const char* kCardsSheet = "cards.plist";

    using Popup::init;

    void onEnterTransitionDidFinish() override;
    void backKeyHandler() override;
    // Hides the popup animated.
    virtual void close();

    PushButton* getButton() const { return button_; }
    eng::Sprite* getShadow() const { return shadow_; }
    eng::Sprite* getCardPicture() const { return picture_; }

protected:
    struct Look {
        const char* background;
        float closeY;
        float shadowY;
        const char* buttonFrame;
        float buttonY;
        const char* titleKey;
        float titleScale;
        eng::Color3B titleColour;
    };

    bool initWithLook(const Look& look);
    // The card's picture with its level plate standing on the shadow; replaces an earlier one.
    eng::Sprite* placeCard(const Card& card);
    // A text of the card's colours at a share of the popup's size; its lines `lineShare` of
    // the popup's height apart when given.
    LabelNode* addText(const std::string& text, float x, float y, float scale,
                       const eng::Color3B& colour, float lineShare = 0.0f);

private:
    PushButton* button_ = nullptr;
    eng::Sprite* shadow_ = nullptr;
    eng::Sprite* picture_ = nullptr;
};

}  // namespace Bolo
