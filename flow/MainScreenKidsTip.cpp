/*
 * Counts each call as a visit in the game context and, on the early ones, hangs a captioned
 * pointer over the kids mode button. The pointer is a child of the button, so it moves along with
 * it, and it grows from nothing with a slight overshoot.
 */
#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleTo.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextBand.h"
#include "shell/TextFormat.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The tip shows on this many visits of the main screen, whether kids mode is used or not.
constexpr int kKidsTipVisits = 10;
constexpr float kTipGrowSeconds = 0.3f;
constexpr float kCaptionWidthShare = 0.85f;
constexpr eng::Color3B kTipColour{233, 206, 154};

}  // namespace

void MainScreen::showKidsModeTip() {
    GameContext* context = GameContext::shared();
    const int visits = context->getMainMenuCount() + 1;
    // The visit is counted before the checks, so it counts even when no tip follows: the tenth
    // visit stores 10 and still shows the tip, the eleventh stores 11 and returns.
    context->setMainMenuCount(visits);
    if (visits > kKidsTipVisits || kidsButton_ == nullptr) {
        return;
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    eng::Sprite* pointer = eng::Sprite::createWithSpriteFrameName("kids_mode_pointer.png");
    if (pointer == nullptr) {
        return;
    }
    const eng::Size& button = kidsButton_->getContentSize();
    pointer->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    pointer->setPosition(0.5f * button.width, 1.05f * button.height);
    pointer->setName(kKidsTipName);
    kidsButton_->addChild(pointer);
    LabelNode* caption = LabelNode::createOn(pointer, localizedText("kids mode"),
                                             eng::Vec2(0.5f, 0.5f), 0.3f, kTipColour);
    // The caption is fitted while the pointer still has its full scale; the shrink to zero below
    // is just the start of the growth.
    fitTextWidth(caption, kCaptionWidthShare * pointer->getContentSize().width);
    pointer->setScale(0.0f);
    pointer->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kTipGrowSeconds, 1.0f)));
}

}  // namespace Bolo
