/*
 * Gives popups their content node in one of three ways: the standard frame with close button and
 * icon base, a single picture, or a board scaled to fit the screen. Each way ends in setPopupNode,
 * and a missing picture is replaced by an empty node so that the popup still has content.
 */
#include "shell/Popup.h"

#include <algorithm>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/PushButton.h"

namespace Bolo {

PushButton* Popup::getCloseButton() const {
    return closeButton_;
}

eng::Sprite* Popup::getIconBase() const {
    return iconBase_;
}

bool Popup::init(bool withFrame) {
    if (!LL::Popup::init()) {
        return false;
    }
    // Callers that bring their own content stop here, so they get no close button or icon base
    // from this method.
    if (!withFrame) {
        return true;
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPopupsSheet);
    eng::Node* frame = eng::Sprite::createWithSpriteFrameName("popups_bg.png");
    if (frame == nullptr) {
        // The sprite-frame cache has named the missing frame; the buttons still work.
        frame = eng::Node::create();
    }
    setPopupNode(frame);
    const eng::Size& size = frame->getContentSize();

    closeButton_ = PushButton::create("popups_close_button.png");
    closeButton_->addClickEventListener([this](eng::Ref*) { hide(true); });
    closeButton_->setPosition(size.width * 0.95f, size.height * 0.95f);
    frame->addChild(closeButton_);

    iconBase_ = eng::Sprite::createWithSpriteFrameName("popup_icon_bg.png");
    // The base is optional, so code that decorates it must check getIconBase for null.
    if (iconBase_ != nullptr) {
        iconBase_->setPosition(size.width * 0.5f, size.height * 0.9f);
        frame->addChild(iconBase_);
    }
    return true;
}

bool Popup::initWithPictureFile(const std::string& fileName) {
    if (!init(false)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    eng::Node* background = eng::Sprite::create(fileName);
    setPopupNode(background != nullptr ? background : eng::Node::create());
    return true;
}

// `bottom` and `top` bound the visible part of the board, in the board's own unscaled coordinates.
// With a screen 640 high, a share of 0.9, a board 1000 high and bounds of 100 and 820, the scale
// is 576 / 720 = 0.8 and the board's centre goes to 320 + (500 - 460) * 0.8 = 352.
void Popup::setBoardFittedOnScreen(eng::Node* board, float bottom, float top, float screenShare) {
    const eng::Size screen = getContentSize();
    const float extent = top - bottom;
    // The board is only ever shrunk, never enlarged. An empty or reversed range keeps scale 1,
    // which also avoids dividing by zero.
    const float scale = extent > 0.0f ? std::min(1.0f, screenShare * screen.height / extent) : 1.0f;
    // The wrapper has the screen's size and stays unscaled; the fitting scale belongs to the board
    // alone.
    eng::Node* content = eng::Node::create();
    content->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    content->setContentSize(screen);
    board->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    board->setScale(scale);
    // The middle of what shows, not of the board, goes to the middle of the screen.
    const float middle = (top + bottom) * 0.5f;
    board->setPosition(
        screen.width * 0.5f,
        screen.height * 0.5f + (board->getContentSize().height * 0.5f - middle) * scale);
    content->addChild(board);
    setPopupNode(content);
}

}  // namespace Bolo
