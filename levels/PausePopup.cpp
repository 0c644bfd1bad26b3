/*
 * Lays four buttons out on the pause picture and ties each to a handler. Play and the back key
 * both hide the popup, home swaps the scene for a loading screen, and the other two flip the sound
 * and music settings held by the shared GameContext. The popup keeps no copy of those settings:
 * updateSwitches reads them at the end of init and after each switch click, and shows or hides the
 * "off" pictures to match.
 */
#include "levels/PausePopup.h"

#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/LoadingScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// A button of the popup's sheet at a fraction of the content's size.
PushButton* addButton(eng::Node* content, const char* frameName, float x, float y) {
    PushButton* button = PushButton::create(frameName);
    const eng::Size& size = content->getContentSize();
    // Fractions let the layout follow the background's size: on a 400 by 300 picture, 0.71 and
    // 0.27 give (284, 81).
    button->setPosition(size.width * x, size.height * y);
    content->addChild(button);
    return button;
}

// The "off" picture laid over a switch's own, corner to corner.
eng::Sprite* addOffOverlay(PushButton* button, const char* frameName) {
    eng::Sprite* overlay = eng::Sprite::createWithSpriteFrameName(frameName);
    eng::Node* look = button->getClickedNode();
    // A null result is allowed: updateSwitches checks for it, and the button still flips its
    // setting.
    if (overlay == nullptr || look == nullptr) {
        return nullptr;
    }
    overlay->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    overlay->setPosition(0.0f, 0.0f);
    look->addChild(overlay);
    return overlay;
}

}  // namespace

PausePopup* PausePopup::create() {
    return eng::createObject<PausePopup>();
}

bool PausePopup::init() {
    if (!Popup::init(false)) {
        return false;
    }
    // The sheet has to be loaded first, since the background and the overlays are looked up by
    // frame name.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    eng::Node* content = eng::Sprite::createWithSpriteFrameName("game_pause_popup_bg.png");
    if (content == nullptr) {
        // The sprite-frame cache has named the missing frame; the buttons still work.
        content = eng::Node::create();
    }
    setPopupNode(content);

    playButton_ = addButton(content, "game_pause_popup_play.png", 0.71f, 0.27f);
    playButton_->addClickEventListener([this](eng::Ref*) { close(); });

    // Kids mode picks the picture here and the destination in clickHome, so the two choices must
    // stay in step.
    const bool kidsMode = GameContext::shared()->getKidsMode();
    homeButton_ = addButton(
        content, kidsMode ? "game_pause_popup_kids_mode_bt.png" : "game_pause_popup_home.png",
        0.29f, 0.27f);
    homeButton_->addClickEventListener([this](eng::Ref*) { clickHome(); });

    soundButton_ = addButton(content, "game_pause_popup_sound_on.png", 0.29f, 0.73f);
    soundOffSprite_ = addOffOverlay(soundButton_, "game_pause_popup_sound_off.png");
    soundButton_->addClickEventListener([this](eng::Ref*) { clickSound(); });

    musicButton_ = addButton(content, "game_pause_popup_music_on.png", 0.71f, 0.73f);
    musicOffSprite_ = addOffOverlay(musicButton_, "game_pause_popup_music_off.png");
    musicButton_->addClickEventListener([this](eng::Ref*) { clickMusic(); });

    // A setting may already be off when the popup is made, so the overlays are matched once before
    // it shows.
    updateSwitches();
    return true;
}

void PausePopup::clickHome() {
    GameContext* context = GameContext::shared();
    context->isLevelEntered = false;
    // The run's time and level number stay as they are: the run can be taken up again.
    replaceSceneWithFade(LoadingScreen::createWithNextScreen(
        context->getKidsMode() ? "KidsModeLevelsScreen" : "MainScreen"));
}

void PausePopup::clickSound() {
    GameContext* context = GameContext::shared();
    eng::EventDispatcher* events = getEventDispatcher();
    if (context->getSoundEnabled()) {
        // The setting changes before the event goes out, so a listener that reads it sees the new
        // value.
        context->setSoundEnabled(false);
        context->stopAllSounds();
        events->dispatchCustomEvent(kSoundOffEvent);
    } else {
        context->setSoundEnabled(true);
        events->dispatchCustomEvent(kSoundOnEvent);
    }
    updateSwitches();
}

void PausePopup::clickMusic() {
    GameContext* context = GameContext::shared();
    context->setMusicEnabled(!context->getMusicEnabled());
    updateSwitches();
}

void PausePopup::updateSwitches() {
    GameContext* context = GameContext::shared();
    if (soundOffSprite_ != nullptr) {
        soundOffSprite_->setVisible(!context->getSoundEnabled());
    }
    if (musicOffSprite_ != nullptr) {
        musicOffSprite_->setVisible(!context->getMusicEnabled());
    }
}

// The play button and the back key both end here, so an override changes both.
void PausePopup::close() {
    hide(true);
}

void PausePopup::backKeyHandler() {
    close();
}

void PausePopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
