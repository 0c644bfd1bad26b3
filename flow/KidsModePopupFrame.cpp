#include "flow/KidsModePopupFrame.h"

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "flow/Placement.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextBand.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTitleColour{233, 206, 154};
constexpr float kTitleScale = 0.35f;
// The texts' band: shares of the board.
constexpr float kTextsGapShare = 0.015f;
constexpr float kTextsWidthShare = 0.9f;
constexpr float kTextsTopShare = 0.5f;
// Of the screen's height, for the board with its title plate.
constexpr float kScreenShare = 0.96f;

void placeAt(eng::Node* parent, eng::Node* child, float x, float y) {
    child->setPosition(placement::at(parent, x, y));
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

    board_ = eng::Sprite::createWithSpriteFrameName(kBackground);
    if (board_ == nullptr) {
        // The sprite-frame cache has named the missing frame; the buttons still work.
        board_ = eng::Node::create();
    }
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("kids_mode_title_bg.png");
    if (plate != nullptr) {
        placeAt(board_, plate, 0.5f, 0.98f);
        LabelNode::createOn(plate, localizedText("kids mode"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                            kTitleColour);
    }
    picture_ = eng::Sprite::create(kPicture);
    if (picture_ != nullptr) {
        placeAt(board_, picture_, 0.5f, pictureY);
    }
    // Above the plate's end, which it overlaps.
    closeButton_ = PushButton::create("popups_close_button.png");
    if (closeButton_ != nullptr) {
        closeButton_->addClickEventListener([this](eng::Ref*) { close(); });
        placeAt(board_, closeButton_, 0.95f, 0.95f);
    }
    // The title's plate stands above the tall board, which alone nearly fills a wide screen:
    // the board shrinks until the plate shows too.
    setBoardFittedOnScreen(
        board_, 0.0f,
        plate != nullptr ? plate->getBoundingBox().getMaxY() : board_->getContentSize().height,
        kScreenShare);
    return true;
}

void KidsModePopupFrame::placeTexts(const std::vector<LabelNode*>& texts, float buttonsTop) {
    const eng::Size& size = board_->getContentSize();
    const float pictureBottom =
        picture_ != nullptr ? picture_->getBoundingBox().getMinY() : kTextsTopShare * size.height;
    stackTextsInBand(texts, buttonsTop + kTextsGapShare * size.height,
                     pictureBottom - kTextsGapShare * size.height, kTextsGapShare * size.height,
                     kTextsWidthShare * size.width);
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
