/*
 * Shows a description with a button to agree, and hides itself on either answer. confirm() and
 * close() differ in the event they log and in the way they hide: confirm() calls hide() directly,
 * while close() goes through the frame's own close(). Nothing here changes the game mode itself.
 */
#include "flow/KidsModePopup.h"

#include "services/FlurryManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextBand.h"
#include "shell/TextFormat.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kDescriptionColour{235, 194, 146};
constexpr eng::Color3B kSwitchColour{47, 19, 26};

}  // namespace

KidsModePopup* KidsModePopup::create() {
    return eng::createObject<KidsModePopup>();
}

bool KidsModePopup::init() {
    LL::FlurryManager::shared()->logEvent("kids_mode_popup_open");
    if (!initFrame(0.66f)) {
        return false;
    }
    eng::Node* board = getBoard();
    descriptionLabel_ = LabelNode::createOn(board, localizedText("kids_mode_description"),
                                            eng::Vec2(0.5f, 0.34f), 0.3f, kDescriptionColour);
    if (descriptionLabel_ != nullptr) {
        // The line height follows the height of the whole popup, not of the board, and is set
        // before placeTexts() arranges the label.
        descriptionLabel_->setLineHeight(0.16f * getContentSize().height);
    }

    switchButton_ = PushButton::create("rate_popup_button.png");
    if (switchButton_ != nullptr) {
        const eng::Size& size = board->getContentSize();
        switchButton_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        switchButton_->setPosition(0.5f * size.width, 0.05f * size.height);
        switchButton_->addClickEventListener([this](eng::Ref*) { confirm(); });
        board->addChild(switchButton_);
        switchLabel_ = LabelNode::createOn(switchButton_, localizedText("switch"),
                                           eng::Vec2(0.5f, 0.52f), 0.4f, kSwitchColour);
        // Keeps a long translation inside the button: on one 300 wide the text gets at most 270.
        fitTextWidth(switchLabel_, 0.9f * switchButton_->getContentSize().width);
    }
    // Without a button the texts may start at 0.05 of the board's height, where the button's lower
    // edge would have been.
    const float buttonsTop = switchButton_ != nullptr ? switchButton_->getBoundingBox().getMaxY()
                                                      : 0.05f * board->getContentSize().height;
    placeTexts({descriptionLabel_}, buttonsTop);
    return true;
}

// The check keeps a second tap during the hide animation from logging the switch twice.
void KidsModePopup::confirm() {
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("kids_mode_popup_switch");
    hide(true);
}

// The same check stops a close from being logged after the player has already confirmed.
void KidsModePopup::close() {
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("kids_mode_popup_close");
    KidsModePopupFrame::close();
}

}  // namespace Bolo
