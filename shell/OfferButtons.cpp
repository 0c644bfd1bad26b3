/*
 * Builds the shared parts of offer popups and attaches them to the content node the caller passes
 * in. Positions are fractions turned into coordinates by one helper, so the layout follows the
 * size of the artwork. The two button builders put their texts on the button's inner picture
 * through addOfferText, and leave the click listener to the caller.
 */
#include "shell/OfferButtons.h"

#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kOfferTextColour{228, 197, 147};
constexpr float kOptionY = 0.4f;
constexpr float kPriceScale = 0.4f;
constexpr float kFreeScale = 0.4f;
constexpr float kFreeWidthShare = 0.6f;

// For a node of 400 by 300, the shares (0.7, 0.22) give the point (280, 66).
eng::Vec2 at(const eng::Node* node, float x, float y) {
    const eng::Size& size = node->getContentSize();
    return eng::Vec2(size.width * x, size.height * y);
}

}  // namespace

LabelNode* addOfferText(eng::Node* parent, const std::string& text, float scale, float x, float y) {
    LabelNode* label = LabelNode::create(text);
    if (label == nullptr) {
        return nullptr;
    }
    label->setScale(scale);
    label->setColor(kOfferTextColour);
    label->setPosition(at(parent, x, y));
    parent->addChild(label);
    return label;
}

eng::Sprite* addOfferMarker(eng::Node* content, float x) {
    eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName("popups_marker_bg.png");
    if (marker == nullptr) {
        return nullptr;
    }
    // Markers share one height, so options placed side by side differ only in `x`.
    marker->setPosition(at(content, x, kOptionY));
    content->addChild(marker);
    return marker;
}

PushButton* addGemsOfferButton(eng::Node* content, float x, int price) {
    PushButton* button = PushButton::create("popups_button.png");
    button->setPosition(at(content, x, 0.2f));
    content->addChild(button);
    eng::Node* look = button->getClickedNode();
    // Without an inner picture the button is returned bare, with neither gem nor price.
    if (look == nullptr) {
        return button;
    }
    if (eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("gem_icon.png")) {
        // The gem is anchored at its right edge and the price at its left, both at 0.52 of the
        // width: on a picture 200 wide they meet at 104, and a longer price grows to the right
        // without moving the gem.
        gem->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        gem->setPosition(at(look, 0.52f, 0.5f));
        look->addChild(gem);
    }
    if (LabelNode* label = addOfferText(look, std::to_string(price), kPriceScale, 0.52f, 0.49f)) {
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    }
    return button;
}

PushButton* addVideoOfferButton(eng::Node* content, LabelNode*& freeLabel) {
    PushButton* button = PushButton::create("popups_button_video.png");
    button->setPosition(at(content, 0.7f, 0.22f));
    content->addChild(button);
    // Cleared first, so the caller gets null rather than an old pointer when no text is made.
    freeLabel = nullptr;
    if (eng::Node* look = button->getClickedNode()) {
        freeLabel = addOfferText(look, LL::LanguageManager::shared()->localizedString("free"),
                                 kFreeScale, 0.47f, 0.41f);
        if (freeLabel != nullptr) {
            // Translations differ in length, so the text is limited to 60% of the button's width:
            // 120 on a button of 200.
            freeLabel->setMaxLabelWidth(button->getContentSize().width * kFreeWidthShare);
        }
    }
    return button;
}

}  // namespace Bolo
