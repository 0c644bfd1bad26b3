/*
 * Adds a header with an energy button and a gems holder to a screen with a background, and keeps
 * its numbers up to date. The header is built once, during init, from the values in GameContext;
 * after that the change methods rewrite the labels and decide what is visible. The screen is
 * registered as a delegate of the context from onEnter() to onExit(). Decorations whose sprite or
 * label could not be made are left out, which is why the change methods check each pointer.
 */
#include "shell/UIScreenLayer.h"

#include <string>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "flow/KidsModeLevelsScreen.h"
#include "shell/LabelNode.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"
#include "state/RestoreEnergyPopup.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kHeaderTextColour{228, 197, 147};
constexpr float kHeaderTextScale = 0.25f;
constexpr float kTimerTextScale = 0.22f;

std::string countText(int count) {
    return std::to_string(count);
}

// The node a button's decorations go on: its look, or the button itself without one.
eng::Node* lookOf(PushButton* button) {
    eng::Node* look = button->getClickedNode();
    return look != nullptr ? look : button;
}

// Turns shares of a node's size into a point in its space: (0.01, 0.99) in a 1000 by 500 layer is
// (10, 495). Shares below 0 or above 1 lie outside the node.
eng::Vec2 at(const eng::Node* node, float x, float y) {
    const eng::Size& size = node->getContentSize();
    return eng::Vec2(size.width * x, size.height * y);
}

void addAt(eng::Node* parent, eng::Node* child, float x, float y) {
    if (child == nullptr) {
        return;
    }
    child->setPosition(at(parent, x, y));
    parent->addChild(child);
}

}  // namespace

UIScreenLayer::UIScreenLayer() {
    // While this flag is set, buttons refuse every press. One left over from a button on the
    // previous screen would make the new screen deaf to touches.
    GameContext::shared()->setIsSomeButtonTouched(false);
}

PushButton* UIScreenLayer::getButtonEnergy() const {
    return energyButton_;
}

PushButton* UIScreenLayer::getGemsHolder() const {
    return gemsHolder_;
}

eng::Sprite* UIScreenLayer::getGemIconSprite() const {
    return gemIconSprite_;
}

LabelNode* UIScreenLayer::getGemsLabel() const {
    return gemsLabel_;
}

LabelNode* UIScreenLayer::getEnergyCountLabel() const {
    return energyCountLabel_;
}

bool UIScreenLayer::initWithBackgroundFileName(const std::string& name) {
    if (!ScreenLayer::initWithBackgroundFileName(name)) {
        return false;
    }
    // The header's pictures are looked up by frame name, so the sheet is loaded before either part
    // is built.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kButtonsSheet);
    const bool kidsMode = GameContext::shared()->getKidsMode();
    buildEnergyButton(kidsMode);
    buildGemsHolder(kidsMode);
    return true;
}

void UIScreenLayer::buildEnergyButton(bool kidsMode) {
    GameContext* context = GameContext::shared();
    eng::Layer* ui = getUILayer();
    energyButton_ = PushButton::create("energy_button.png");
    // Anchored at the top-left corner, so the position below is where that corner goes, whatever
    // the size of the picture.
    energyButton_->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    // Kids mode has no energy: the header sits above the top edge.
    energyButton_->setPosition(at(ui, 0.01f, kidsMode ? 1.34f : 0.99f));
    energyButton_->addClickEventListener([this](eng::Ref*) { openRestoreEnergyPopup(); });
    ui->addChild(energyButton_);

    // What goes on the look shrinks with it during a press.
    eng::Node* look = lookOf(energyButton_);
    plusIcon_ = eng::Sprite::createWithSpriteFrameName("plus_icon.png");
    addAt(look, plusIcon_, 1.0f, 0.5f);

    const int count = context->getEnergyCount();
    energyCountLabel_ = LabelNode::create(countText(count));
    if (energyCountLabel_ != nullptr) {
        energyCountLabel_->setScale(kHeaderTextScale);
        energyCountLabel_->setColor(kHeaderTextColour);
        addAt(look, energyCountLabel_, 0.5f, 0.18f);
    }

    refillTimerBackground_ = eng::Sprite::createWithSpriteFrameName("timer_bg.png");
    // Goes on the button and not on its look, so it keeps its size during a press; the negative
    // share puts it below the button's lower edge.
    addAt(energyButton_, refillTimerBackground_, 0.5f, -0.3f);
    if (refillTimerBackground_ != nullptr) {
        refillTimerLabel_ = LabelNode::create("");
        if (refillTimerLabel_ != nullptr) {
            refillTimerLabel_->setScale(kTimerTextScale);
            addAt(refillTimerBackground_, refillTimerLabel_, 0.5f, 0.4f);
        }
    }
    // Runs last, when the plus, the timer and the labels exist, so that the first state follows
    // the same rules as later updates.
    changeEnergyCountValue(count);
    changeRestoreEnergyTimerValue(static_cast<long>(context->getOneEnergyTime()));
}

void UIScreenLayer::buildGemsHolder(bool kidsMode) {
    eng::Layer* ui = getUILayer();
    gemsHolder_ = PushButton::create("currency_holder.png");
    // Anchored at the top-right corner, mirroring the energy button, so the holder grows to the
    // left from its position.
    gemsHolder_->setAnchorPoint(eng::Vec2(1.0f, 1.0f));
    gemsHolder_->setPosition(at(ui, 0.98f, kidsMode ? 1.32f : 0.97f));
    // No click listener is added here; getGemsHolder() hands the button out.
    ui->addChild(gemsHolder_);

    eng::Node* look = lookOf(gemsHolder_);
    addAt(look, eng::Sprite::createWithSpriteFrameName("plus_icon.png"), 1.0f, 0.5f);
    gemIconSprite_ = eng::Sprite::createWithSpriteFrameName("gem_icon.png");
    addAt(look, gemIconSprite_, 0.5f, 0.77f);
    gemsLabel_ = LabelNode::create(countText(GameContext::shared()->getGemsCount()));
    if (gemsLabel_ != nullptr) {
        gemsLabel_->setScale(kHeaderTextScale);
        gemsLabel_->setColor(kHeaderTextColour);
        addAt(look, gemsLabel_, 0.5f, 0.22f);
    }
}

void UIScreenLayer::openRestoreEnergyPopup() {
    GameContext* context = GameContext::shared();
    // With an extra energy of 5 the limit is 29: a count of 29 still opens the popup, 30 does not.
    if (context->getExtraEnergy() + 24 < context->getEnergyCount()) {
        return;
    }
    showRestoreEnergyPopup();
}

void UIScreenLayer::showRestoreEnergyPopup() {
    if (RestoreEnergyPopup* popup = RestoreEnergyPopup::create()) {
        popup->show(scene(), true);
    }
}

void UIScreenLayer::changeEnergyCountValue(int count) {
    if (energyCountLabel_ != nullptr) {
        energyCountLabel_->setString(countText(count));
    }
    if (refillTimerBackground_ != nullptr) {
        refillTimerBackground_->setVisible(count < 1);
    }
    // At 0 the timer and the plus show and the button takes touches; from 1 up both are hidden and
    // the button is deaf, so the popup cannot be opened by tapping it.
    const bool empty = count == 0;
    if (plusIcon_ != nullptr) {
        plusIcon_->setVisible(empty);
    }
    if (energyButton_ != nullptr) {
        energyButton_->setTouchEnabled(empty);
    }
}

void UIScreenLayer::changeRestoreEnergyTimerValue(long seconds) {
    if (refillTimerLabel_ != nullptr) {
        refillTimerLabel_->setString(GameContext::secondsToTimeString(seconds));
    }
}

void UIScreenLayer::changeGemsCount(int count) {
    if (gemsLabel_ != nullptr) {
        gemsLabel_->setString(countText(count));
    }
}

// The header shows no coins, so there is nothing to update.
void UIScreenLayer::changeCoinsCount(int /*count*/) {}

bool UIScreenLayer::isPairedCards() {
    return false;
}

void UIScreenLayer::onEnter() {
    ScreenLayer::onEnter();
    GameContext* context = GameContext::shared();
    // The context is handed this screen's pointer, so onExit() has to take it back before the
    // screen goes.
    context->addGameContextDelegate(this);
    // Cleared again on entering, since a button may have been pressed between the constructor and
    // this moment.
    context->setIsSomeButtonTouched(false);
}

void UIScreenLayer::onExit() {
    ScreenLayer::onExit();
    // At teardown the context is destroyed before the last scene leaves the stage.
    if (GameContext::hasShared()) {
        GameContext::shared()->removeGameContextDelegate(this);
    }
}

void UIScreenLayer::gotoSelectLevelScreen() {
    // Kids mode goes straight to its own level screen, while the normal way passes through the
    // loading screen, which gets the next screen by name. If create() gives null,
    // replaceSceneWithFade() leaves the current scene up.
    if (GameContext::shared()->getKidsMode()) {
        replaceSceneWithFade(KidsModeLevelsScreen::create());
        return;
    }
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("SelectLevelScreen"));
}

void UIScreenLayer::gotoMissionsScreen() {
    replaceSceneWithFade(LoadingScreen::createWithNextScreen("MissionsScreen"));
}

}  // namespace Bolo
