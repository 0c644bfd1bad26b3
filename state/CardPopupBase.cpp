/*
 * Builds the frame, shadow, picture and buttons for a popup about one card. A subclass calls
 * initWithLook first, since placeCard stands the picture on the shadow made there and addText
 * writes on the frame made there.
 */
#include "state/CardPopupBase.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/CardPicture.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The card stands on its shadow at this share of its own size, so that the texts below it
// stay clear.
constexpr float kCardScale = 0.5f;

}  // namespace

bool CardPopupBase::initWithLook(const Look& look) {
    if (!Popup::init(false)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The sheets are loaded first because the sprites below are looked up by frame name.
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    frames->addSpriteFramesWithFile(kCardsSheet);
    eng::Node* frame = eng::Sprite::createWithSpriteFrameName(look.background);
    // Without the background an empty node still carries the rest.
    if (frame == nullptr) {
        frame = eng::Node::create();
    }
    setPopupNode(frame);
    const eng::Size& size = frame->getContentSize();

    PushButton* closeButton = PushButton::create("popups_close_button.png");
    closeButton->setPosition(size.width * 0.95f, size.height * look.closeY);
    closeButton->addClickEventListener([this](eng::Ref*) { close(); });
    frame->addChild(closeButton, 2);

    shadow_ = eng::Sprite::createWithSpriteFrameName("daily_free_cards_shadow.png");
    // placeCard reads shadow_ without a check, so a missing picture is replaced by an empty
    // sprite.
    if (shadow_ == nullptr) {
        shadow_ = eng::Sprite::create();
    }
    shadow_->setPosition(size.width * 0.5f, size.height * look.shadowY);
    frame->addChild(shadow_);

    button_ = PushButton::create(look.buttonFrame);
    button_->setPosition(size.width * 0.5f, size.height * look.buttonY);
    button_->addClickEventListener([this](eng::Ref*) { close(); });
    frame->addChild(button_, 2);
    if (LabelNode* title = button_->getTitleLabel()) {
        title->setString(LL::LanguageManager::shared()->localizedString(look.titleKey));
        title->setScale(look.titleScale);
        title->setColor(look.titleColour);
    }
    return true;
}

eng::Sprite* CardPopupBase::placeCard(const Card& card) {
    if (picture_ != nullptr) {
        picture_->removeFromParent();
    }
    picture_ = makeCardPicture(card);
    // With the anchor at the bottom centre the card stands a quarter of the shadow's height below
    // the shadow's position: a shadow at 200 and 40 high puts its foot at 190.
    picture_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    picture_->setScale(kCardScale);
    picture_->setPosition(shadow_->getPositionX(),
                          shadow_->getPositionY() - shadow_->getContentSize().height * 0.25f);
    getPopupNode()->addChild(picture_, 1);
    return picture_;
}

LabelNode* CardPopupBase::addText(const std::string& text, float x, float y, float scale,
                                  const eng::Color3B& colour, float lineShare) {
    eng::Node* frame = getPopupNode();
    LabelNode* label = LabelNode::createOn(frame, text, eng::Vec2(x, y), scale, colour, 2);
    // A lineShare of 0 keeps the label's own line height; 0.2 on a frame 500 high sets 100.
    if (label != nullptr && lineShare > 0.0f) {
        label->setLineHeight(frame->getContentSize().height * lineShare);
    }
    return label;
}

void CardPopupBase::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

// Both buttons and the back key come through here, and as the method is virtual an override covers
// all three.
void CardPopupBase::close() {
    hide(true);
}

void CardPopupBase::backKeyHandler() {
    close();
}

}  // namespace Bolo
