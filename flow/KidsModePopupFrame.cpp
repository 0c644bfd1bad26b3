#include "flow/KidsModePopupFrame.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTitleColour{233, 206, 154};
constexpr float kTitleScale = 0.35f;

void placeAt(eng::Node* parent, eng::Node* child, float x, float y) {
    const eng::Size& size = parent->getContentSize();
    child->setPosition(size.width * x, size.height * y);
    parent->addChild(child);
}

}  // namespace

bool KidsModePopupFrame::initFrame(float pictureY) {
    if (!Popup::init(false)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);

    eng::Node* board = eng::Sprite::createWithSpriteFrameName(kBackground);
    if (board == nullptr) {
        // The sprite-frame cache has named the missing frame; the buttons still work.
        board = eng::Node::create();
    }
    setPopupNode(board);

    closeButton_ = PushButton::create("popups_close_button.png");
    if (closeButton_ != nullptr) {
        closeButton_->addClickEventListener([this](eng::Ref*) { close(); });
        placeAt(board, closeButton_, 0.95f, 0.95f);
    }
    if (eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("kids_mode_title_bg.png")) {
        placeAt(board, plate, 0.5f, 0.98f);
        LabelNode::createOn(plate, localizedText("kids mode"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                            kTitleColour);
    }
    if (eng::Sprite* picture = eng::Sprite::create(kPicture)) {
        placeAt(board, picture, 0.5f, pictureY);
    }
    return true;
}

void KidsModePopupFrame::close() {
    if (isHiding()) {
        return;
    }
    willHideCallback = nullptr;
    hide(true);
}

void KidsModePopupFrame::backKeyHandler() {
    close();
}

void KidsModePopupFrame::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
