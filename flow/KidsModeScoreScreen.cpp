/*
 * Builds the screen that closes a kids-mode level and leads on from it. init() registers the
 * sprite sheets, then fills the UI layer with two buttons, a label of praise, a frog animation and
 * a delayed balloon animation. The frog and the balloons are optional: where one cannot be
 * created, its builder returns early and the rest still appears. The back button and the back key
 * lead to the level choice, while the replay button looks the current item up in GameContext and
 * loads it anew.
 */
#include "flow/KidsModeScoreScreen.h"

#include <string>

#include "engine/actions/Animate.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeLevelsScreen.h"
#include "levels/LevelScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/TextFormat.h"
#include "shell/ll/ResourceManager.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTextColour{233, 206, 154};
constexpr float kFrogFrameSeconds = 1.0f / 30.0f;
constexpr float kBalloonsDelaySeconds = 0.4f;
constexpr int kBalloonsZ = 5;

}  // namespace

KidsModeScoreScreen* KidsModeScoreScreen::create() {
    return eng::createObject<KidsModeScoreScreen>();
}

bool KidsModeScoreScreen::init() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Registered ahead of the base's init, which is handed the background's name; the other sheets
    // wait until that has succeeded.
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName(kBackground)) {
        return false;
    }
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile("kids_mode.plist");
    frames->addSpriteFramesWithFile("score_screen.plist");
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);

    buildButtons();
    LabelNode::createOn(getUILayer(), localizedText("great"), eng::Vec2(0.5f, 0.8f), 0.6f,
                        kTextColour);
    buildFrog();
    buildBalloons();
    return true;
}

void KidsModeScoreScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    backButton_ = PushButton::create("back_menu_button.png");
    backButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    backButton_->setPosition(0.01f * size.width, 0.01f * size.height);
    backButton_->addClickEventListener([this](eng::Ref*) { goToKidsModeLevelsScreen(); });
    ui->addChild(backButton_);

    replayButton_ = PushButton::create("score_screen_button_replay.png");
    // Anchored at the lower right corner, so 0.99 of the width leaves the same 1% margin as the
    // back button has on the left, whatever the picture's width: on a layer 1000 wide the right
    // edge lies at 990.
    replayButton_->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
    replayButton_->setPosition(0.99f * size.width, 0.01f * size.height);
    replayButton_->addClickEventListener([this](eng::Ref*) { replay(); });
    ui->addChild(replayButton_);
}

void KidsModeScoreScreen::buildFrog() {
    eng::Animation* animation = LL::ResourceManager::shared()->animationWithPattern(
        "kids_mode_ frog_win_%.4i.png", kFrogFrameSeconds, 1, -1);
    if (animation == nullptr || animation->getFrames().empty()) {
        return;
    }
    // The sprite starts on the animation's own first frame, so the picture does not jump when the
    // action begins. The action is not repeated: the cheer plays once.
    frogSprite_ =
        eng::Sprite::createWithSpriteFrame(animation->getFrames().front()->getSpriteFrame());
    if (frogSprite_ == nullptr) {
        return;
    }
    const eng::Size& size = getUILayer()->getContentSize();
    frogSprite_->setPosition(0.5f * size.width, 0.5f * size.height);
    getUILayer()->addChild(frogSprite_);
    frogSprite_->runAction(eng::Animate::create(animation));
}

void KidsModeScoreScreen::buildBalloons() {
    balloonsAnimation_ = eng::GafAnimation::create(kBalloonsFile);
    if (balloonsAnimation_ == nullptr) {
        return;
    }
    const eng::Size& size = getUILayer()->getContentSize();
    balloonsAnimation_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // Centred on the layer's bottom edge, so only the upper half of the animation's box lies
    // within the layer.
    balloonsAnimation_->setPosition(0.5f * size.width, 0.0f);
    getUILayer()->addChild(balloonsAnimation_.get(), kBalloonsZ);
    balloonsAnimation_->setSequence("start", false);
    // Only reached with an animation in hand, so the callback needs no null check of its own.
    scheduleOnce([this](float) { balloonsAnimation_->start(); }, kBalloonsDelaySeconds,
                 kBalloonsKey);
}

void KidsModeScoreScreen::onEnter() {
    UIScreenLayer::onEnter();
    GameContext::shared()->playSound("score_screen_kids", false);
}

void KidsModeScoreScreen::goToKidsModeLevelsScreen() {
    replaceSceneWithFade(KidsModeLevelsScreen::create());
}

void KidsModeScoreScreen::backKeyHandler() {
    goToKidsModeLevelsScreen();
}

void KidsModeScoreScreen::replay() {
    GameContext* context = GameContext::shared();
    // The current number leads to a sequence item and the item to a level name. Nothing here
    // changes the number, so the same item comes up again.
    const int number = context->getCurrentLevelNumberKidsMode();
    const std::string name =
        GameContext::sequenceItemLevelName(context->levelSequenceItemAtNumber(number));
    LevelScreen* level = context->createLevelScreenAtName(name);
    if (level == nullptr) {
        // The level cannot be built; the child stays here and can go back to the choice.
        return;
    }
    level->load(number);
    replaceSceneWithFade(level);
}

}  // namespace Bolo
