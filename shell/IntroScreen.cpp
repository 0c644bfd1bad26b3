/*
 * Plays a film on an otherwise empty screen and then fades to a main screen that init has already
 * built. Entering the scene starts the player and pauses the director. The film's end or pause, a
 * tap and the back key all lead to stopVideo, which undoes the pause and asks for the change of
 * scene once.
 */
#include "shell/IntroScreen.h"

#include "engine/base/Director.h"
#include "engine/events/EventListener.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "shell/ScreenVideo.h"
#include "state/GameContext.h"

namespace Bolo {

IntroScreen* IntroScreen::create() {
    return eng::createObject<IntroScreen>();
}

IntroScreen::~IntroScreen() = default;

bool IntroScreen::init() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackgroundSheet);
    if (!initWithBackgroundFileName("main_screen_bg_1.png")) {
        return false;
    }
    // Nothing but the film shows.
    if (eng::Sprite* background = getBgSprite()) {
        background->setVisible(false);
    }
    getButtonEnergy()->setVisible(false);
    getGemsHolder()->setVisible(false);
    getTouchListener()->setEnabled(true);

    videoPlayer_ = createScreenVideoPlayer(
        *this, kVideoFile, [this](eng::Ref* sender, eng::VideoPlayer::EventType type) {
            videoEventCallback(sender, type);
        });
    if (videoPlayer_ == nullptr) {
        return false;
    }
    addChild(videoPlayer_);

    // Built before the first-launch flag is cleared: the main screen still sees the first
    // launch.
    MainScreen* mainScreen = MainScreen::create();
    if (mainScreen == nullptr) {
        return false;
    }
    // This reference keeps the finished scene alive while the film plays, because it is not on
    // stage until goToMainScreen hands it over.
    mainScene_ = mainScreen->scene();
    GameContext::shared()->setFirstGameLaunch(false);

    // Pausing waits for the scene's entry, so building this screen leaves the director running.
    setOnEnterCallback([this] {
        videoPlayer_->play();
        eng::Director::getInstance()->pause();
    });
    return true;
}

void IntroScreen::videoEventCallback(eng::Ref* /*sender*/, eng::VideoPlayer::EventType type) {
    // Other event types are ignored, so starting the film does not end the intro.
    if (type == eng::VideoPlayer::EventType::PAUSED ||
        type == eng::VideoPlayer::EventType::COMPLETED) {
        stopVideo();
    }
}

void IntroScreen::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    stopVideo();
}

void IntroScreen::backKeyHandler() {
    stopVideo();
}

void IntroScreen::stopVideo() {
    // A tap and the film's end may both arrive; the intro leaves once.
    if (leaving_) {
        return;
    }
    // Set before the calls below, so that an event they cause already finds the intro leaving.
    leaving_ = true;
    eng::Director::getInstance()->resume();
    goToMainScreen();
}

void IntroScreen::goToMainScreen() {
    replaceSceneWithFade(mainScene_.get());
}

}  // namespace Bolo
