/*
 * Shows the current level's help: an animation that plays its opening once and then loops, with an
 * instruction text below it. init builds it all from one level name, which gives both the
 * animation file and the text. Either part may be null and the popup still opens. The back key
 * goes through close, which ends in the animated hide.
 */
#include "levels/TipPopup.h"

#include <string>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kInstructionColour{233, 206, 154};
constexpr float kInstructionScale = 0.29f;
constexpr float kInstructionLineShare = 0.17f;
constexpr int kAnimationZOrder = 5;

}  // namespace

TipPopup* TipPopup::create() {
    return eng::createObject<TipPopup>();
}

std::string TipPopup::currentLevelName() {
    GameContext* context = GameContext::shared();
    // The two modes keep separate level numbers, but both look up the same level sequence.
    const int number = context->getKidsMode() ? context->getCurrentLevelNumberKidsMode()
                                              : context->getCurrentLevelNumber();
    return GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(number));
}

bool TipPopup::init() {
    // The base must have built the popup node before anything can be placed on it.
    if (!Popup::init(true)) {
        return false;
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPopupsSheet);
    if (eng::Sprite* iconBase = getIconBase()) {
        iconBase->setVisible(false);
    }
    eng::Node* content = getPopupNode();
    const eng::Size& size = content->getContentSize();
    GameContext* context = GameContext::shared();
    const std::string levelName = currentLevelName();

    helpAnimation_ =
        eng::GafAnimation::create(context->helpAnimationFileNameAtLevelName(levelName));
    if (helpAnimation_ != nullptr) {
        helpAnimation_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        helpAnimation_->setPosition(size.width * 0.5f, size.height * 0.55f);
        content->addChild(helpAnimation_, kAnimationZOrder);
        // The opening once, then the loop for as long as the popup is open.
        helpAnimation_->setSequenceEndCallback(
            [](eng::GafAnimation* animation, const std::string& sequence) {
                // The end of any other sequence is ignored, so the loop is not restarted from
                // here.
                if (sequence != kStartSequence) {
                    return;
                }
                animation->stop();
                animation->playSequence(kCycleSequence, true);
            });
        // Started after the callback is set, so the end of the opening cannot be missed.
        helpAnimation_->playSequence(kStartSequence, false);
    }

    instructionLabel_ = LabelNode::create(
        LL::LanguageManager::shared()->localizedString(context->descriptionAtLevelName(levelName)));
    if (instructionLabel_ != nullptr) {
        // Taken from the popup's own height, not the content node's. A height of 1000 gives 170,
        // which the scale of 0.29 then brings down to about 49.
        instructionLabel_->setLineHeight(getContentSize().height * kInstructionLineShare);
        instructionLabel_->setColor(kInstructionColour);
        instructionLabel_->setScale(kInstructionScale);
        instructionLabel_->setPosition(size.width * 0.5f, size.height * 0.15f);
        content->addChild(instructionLabel_);
    }
    return true;
}

void TipPopup::close() {
    hide(true);
}

void TipPopup::backKeyHandler() {
    close();
}

void TipPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
