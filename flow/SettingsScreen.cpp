/*
 * Builds a screen of buttons that toggle sound and music, open the language popup and the credits,
 * replay a clip and lead home. init lays everything out once; after that each click runs a method
 * through a listener that captures this. The sound, music and language settings live in
 * GameContext, so a newly created screen shows whatever was stored last. The clip has its own
 * state: videoPlayer_ and isVideoPlaying_ are set in playIntroVideo and reset together in
 * stopVideo.
 */
#include "flow/SettingsScreen.h"

#include <cstdio>
#include <string>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/CreditsScreen.h"
#include "flow/MainScreen.h"
#include "flow/Placement.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/LanguagesPopup.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/ScreenVideo.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kCaptionColour{233, 206, 154};
constexpr float kCaptionScale = 0.4f;
constexpr float kLanguageLabelWidthShare = 0.6f;
constexpr float kFlagGapShare = 1.1f;
constexpr float kCornerMargin = 0.01f;

std::string localized(const char* key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

std::string flagFrameName(const std::string& code) {
    char name[64];
    // The code "en" gives language_popup_flag_en.png. The fixed parts take 24 of the 63 usable
    // characters, so snprintf cuts the name once a code exceeds 39.
    std::snprintf(name, sizeof name, "language_popup_flag_%s.png", code.c_str());
    return name;
}

// The picture the button draws; captions sit on it so that they shrink with a press.
eng::Node* lookOf(PushButton* button) {
    return button->getClickedNode() != nullptr ? button->getClickedNode() : button;
}

LabelNode* addCaption(PushButton* button, const std::string& text) {
    return LabelNode::createOn(lookOf(button), text, eng::Vec2(0.5f, 0.5f), kCaptionScale,
                               kCaptionColour);
}

const char* soundCaptionKey(bool on) {
    return on ? "sound on" : "sound off";
}

const char* musicCaptionKey(bool on) {
    return on ? "music on" : "music off";
}

}  // namespace

SettingsScreen* SettingsScreen::create() {
    return eng::createObject<SettingsScreen>();
}

bool SettingsScreen::init() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The background's frames are loaded before its picture is asked for by name. A failure there
    // ends init with no button built and the button pointers still null.
    frames->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("interface_bg.png")) {
        return false;
    }
    frames->addSpriteFramesWithFile(kButtonsSheet);
    frames->addSpriteFramesWithFile(kLanguageSheet);
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);

    buildButtons();
    getTouchListener()->setEnabled(true);

    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    // Anchored at its bottom right corner, so it grows inward: on a 1000 x 600 layer that corner
    // sits at (990, 6). The home button mirrors it at (10, 6).
    introVideoButton_ = PushButton::create("watch_intro_video_button.png");
    introVideoButton_->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
    introVideoButton_->setPosition(size.width * (1.0f - kCornerMargin),
                                   size.height * kCornerMargin);
    introVideoButton_->addClickEventListener([this](eng::Ref*) { playIntroVideo(); });
    ui->addChild(introVideoButton_);
    return true;
}

void SettingsScreen::buildButtons() {
    eng::Layer* ui = getUILayer();
    const eng::Size& size = ui->getContentSize();
    LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(5, 1);
    grid->setContentSize(eng::Size(size.width * 0.1f, size.height * 0.7f));
    grid->setPosition(size.width * 0.5f, size.height * 0.5f);
    ui->addChild(grid);

    // onClick is copied into the listener, which runs long after this method's locals are gone.
    // The button is returned so that captions and enableButtons can reach it.
    const auto addSettingButton = [grid](int row, auto onClick) {
        PushButton* button = PushButton::create("settings_button.png");
        button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
        grid->addNode(button, row, 0, eng::Vec2(0.5f, 0.5f));
        return button;
    };
    languageButton_ = addSettingButton(4, [this] { openLanguages(); });
    soundButton_ = addSettingButton(3, [this] { switchSound(); });
    musicButton_ = addSettingButton(2, [this] { switchMusic(); });
    creditsButton_ = addSettingButton(1, [this] { openCredits(); });

    // Captions come after the buttons, since lookOf dereferences the button each one sits on.
    buildLanguageCaption();
    GameContext* context = GameContext::shared();
    soundLabel_ = addCaption(soundButton_, localized(soundCaptionKey(context->getSoundEnabled())));
    musicLabel_ = addCaption(musicButton_, localized(musicCaptionKey(context->getMusicEnabled())));
    creditsLabel_ = addCaption(creditsButton_, localized("credits"));

    homeButton_ = PushButton::create("home_button.png");
    homeButton_->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    homeButton_->setPosition(size.width * kCornerMargin, size.height * kCornerMargin);
    homeButton_->addClickEventListener([this](eng::Ref*) { goToMainScreen(); });
    ui->addChild(homeButton_);
}

// The word and the flag of the current language side by side, centred on the button.
void SettingsScreen::buildLanguageCaption() {
    eng::Node* look = lookOf(languageButton_);
    languageHolder_ = eng::Node::create();
    languageHolder_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    languageHolder_->setPosition(placement::at(look, 0.5f, 0.5f));
    look->addChild(languageHolder_);

    languageLabel_ = LabelNode::create(localized("language"));
    languageFlag_ = eng::Sprite::createWithSpriteFrameName(
        flagFrameName(GameContext::shared()->getSelectedLanguage()));
    if (languageFlag_ == nullptr) {
        // The sprite-frame cache has named the missing flag; the word stays alone.
        languageFlag_ = eng::Sprite::create();
    }
    if (languageLabel_ == nullptr) {
        return;
    }
    // Scale and width limit are set before the box is measured, because the layout below depends
    // on that width. On a 200 wide button the limit is 0.6 * 200 = 120.
    languageLabel_->setScale(kCaptionScale);
    languageLabel_->setColor(kCaptionColour);
    languageLabel_->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    languageLabel_->setMaxLabelWidth(kLanguageLabelWidthShare * look->getContentSize().width);
    const float labelWidth = languageLabel_->getBoundingBox().size.width;
    const eng::Size flag = languageFlag_->getContentSize();
    // With a label 100 wide and a flag 40 x 30, the holder is 140 x 30; the label starts at x = 0
    // and the flag at 1.1 * 100 = 110, a gap of 10. Both are centred on y = 15.
    languageHolder_->setContentSize(eng::Size(labelWidth + flag.width, flag.height));
    languageLabel_->setPosition(0.0f, flag.height * 0.5f);
    languageFlag_->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    languageFlag_->setPosition(kFlagGapShare * labelWidth, flag.height * 0.5f);
    languageHolder_->addChild(languageLabel_);
    languageHolder_->addChild(languageFlag_);
}

void SettingsScreen::openLanguages() {
    LanguagesPopup* popup = LanguagesPopup::create();
    if (popup == nullptr) {
        return;
    }
    // The callback passes on no chosen language: the replacement screen reads it from GameContext
    // while building its caption.
    popup->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { languageIsChanged(); });
    popup->show(scene(), true);
}

void SettingsScreen::languageIsChanged() {
    if (SettingsScreen* rebuilt = SettingsScreen::create()) {
        eng::Director::getInstance()->replaceScene(rebuilt->scene());
    }
}

void SettingsScreen::switchSound() {
    GameContext* context = GameContext::shared();
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // The new state is stored before the event goes out at the end, so a listener that asks
    // getSoundEnabled gets an answer that agrees with the event.
    const bool on = !context->getSoundEnabled();
    context->setSoundEnabled(on);
    if (!on) {
        context->stopAllSounds();
    }
    if (soundLabel_ != nullptr) {
        soundLabel_->setString(localized(soundCaptionKey(on)));
    }
    events->dispatchCustomEvent(on ? kSoundOnEvent : kSoundOffEvent);
}

// Flips the stored flag and the caption only; unlike switchSound it sends no event and makes no
// playback call of its own.
void SettingsScreen::switchMusic() {
    GameContext* context = GameContext::shared();
    const bool on = !context->getMusicEnabled();
    context->setMusicEnabled(on);
    if (musicLabel_ != nullptr) {
        musicLabel_->setString(localized(musicCaptionKey(on)));
    }
}

void SettingsScreen::openCredits() {
    replaceSceneWithFade(CreditsScreen::create());
}

void SettingsScreen::goToMainScreen() {
    replaceSceneWithFade(MainScreen::create());
}

// ---- The intro video ------------------------------------------------------------------------

void SettingsScreen::playIntroVideo() {
    if (isVideoPlaying_) {
        return;
    }
    videoPlayer_ = createScreenVideoPlayer(
        *this, kVideoFile, [this](eng::Ref* sender, eng::VideoPlayer::EventType type) {
            videoEventCallback(sender, type);
        });
    // Tested before anything else changes: without a player the menu music goes on, the buttons
    // stay live and a later click can try again.
    if (videoPlayer_ == nullptr) {
        return;
    }
    isVideoPlaying_ = true;
    GameContext::shared()->stopMenuMusic();
    enableButtons(false);
    addChild(videoPlayer_);
    videoPlayer_->play();
}

void SettingsScreen::videoEventCallback(eng::Ref* /*sender*/, eng::VideoPlayer::EventType type) {
    // A pause counts as an end, since this screen offers no way to resume; other event types are
    // ignored.
    if (type == eng::VideoPlayer::EventType::PAUSED ||
        type == eng::VideoPlayer::EventType::COMPLETED) {
        stopVideo();
    }
}

void SettingsScreen::stopVideo() {
    // Calls without a video end here, so any touch may call this, and a second call does not start
    // the menu music again.
    if (videoPlayer_ == nullptr) {
        return;
    }
    isVideoPlaying_ = false;
    // Leaving the stage stops the playback; the player's own events no longer reach here.
    eng::VideoPlayer* player = videoPlayer_;
    // Cleared before the removal, so a nested call finds no player and returns. Removal may drop
    // the last reference, hence no use of player after it.
    videoPlayer_ = nullptr;
    player->addEventListener(nullptr);
    player->removeFromParent();
    GameContext::shared()->playMenuMusic();
    enableButtons(true);
}

void SettingsScreen::enableButtons(bool enabled) {
    // A button missing from this list would stay live under the video. The pointers are null until
    // init has made the buttons, hence the test.
    for (PushButton* button : {languageButton_, soundButton_, musicButton_, creditsButton_,
                               homeButton_, introVideoButton_}) {
        if (button != nullptr) {
            button->setEnabled(enabled);
        }
    }
}

void SettingsScreen::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    stopVideo();
}

void SettingsScreen::backKeyHandler() {
    // The return keeps the press that stops the video from also leaving the screen.
    if (videoPlayer_ != nullptr) {
        stopVideo();
        return;
    }
    goToMainScreen();
}

}  // namespace Bolo
