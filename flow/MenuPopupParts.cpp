/*
 * Builds the pieces that small popups share, placing each by shares of the board's size so that a
 * layout holds for boards of different sizes. Each function adds its piece to the board, which
 * then owns it, and returns it for further changes.
 */
#include "flow/MenuPopupParts.h"

#include "engine/nodes/Sprite.h"
#include "flow/Placement.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/ll/Popup.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kMessageColour{230, 199, 143};
constexpr float kMessageScale = 0.35f;
constexpr float kCaptionScale = 0.45f;

std::string localized(const std::string& key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

}  // namespace

eng::Node* addBoardPicture(eng::Node* board, const std::string& frame, eng::Vec2 anchor,
                           eng::Vec2 at) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) {
        return nullptr;
    }
    picture->setAnchorPoint(anchor);
    picture->setPosition(placement::at(board, at.x, at.y));
    board->addChild(picture);
    return picture;
}

PushButton* addBoardCloseButton(eng::Node* board, std::function<void()> onClick) {
    PushButton* button = PushButton::create("popups_close_button.png");
    button->setPosition(placement::at(board, 0.95f, 0.93f));
    // The listener keeps its own copy of onClick, so whatever that captures by pointer must live
    // as long as the button can be pressed.
    button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
    board->addChild(button);
    return button;
}

LabelNode* addBoardMessage(const LL::Popup& popup, eng::Node* board, const std::string& key,
                           eng::Vec2 at, float lineShare) {
    LabelNode* message =
        LabelNode::createOn(board, localized(key), at, kMessageScale, kMessageColour);
    if (message != nullptr) {
        // The line height follows the popup's height, not the board's: a height of 1000 and a
        // share of 0.05 give lines of 50.
        message->setLineHeight(popup.getContentSize().height * lineShare);
    }
    return message;
}

PushButton* addCaptionedButton(eng::Node* board, const std::string& frame, const std::string& key,
                               eng::Vec2 at, eng::Color3B colour, std::function<void()> onClick) {
    PushButton* button = PushButton::create(frame);
    button->setPosition(placement::at(board, at.x, at.y));
    // A button without a title label simply gets no caption; it is still placed and answers
    // clicks.
    if (LabelNode* caption = button->getTitleLabel()) {
        caption->setScale(kCaptionScale);
        caption->setColor(colour);
        caption->setString(localized(key));
    }
    button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
    board->addChild(button);
    return button;
}

}  // namespace Bolo
