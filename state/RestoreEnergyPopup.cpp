/*
 * Offers a player without cakes two ways to get energy and carries out the chosen one. The init
 * method builds the gems option and, if a video is available at that moment, a second option
 * beside it, then listens for the video events. Gems are charged and the energy restored at once,
 * after which the popup hides. A video takes a longer path: the click marks it as requested and
 * locks the gems button, and a later event brings the status that decides on the reward, the
 * message and the music. The requested flag ties the click to its events, and events that come
 * without it are dropped.
 */
#include "state/RestoreEnergyPopup.h"

#include <string>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "levels/VideoWatchedPopup.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/LabelNode.h"
#include "shell/OfferButtons.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

constexpr float kTitleScale = 0.4f;
constexpr float kTitleLineShare = 0.23f;
constexpr float kCakesScale = 0.32f;

// The position is a share of the parent's content size: 0.5 and 0.5 in a parent of 200 by 100 is
// the point (100, 50). With a missing frame nothing is added and null is returned.
eng::Sprite* addPicture(eng::Node* parent, const char* frame, eng::Vec2 anchor, float x, float y) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) {
        return nullptr;
    }
    const eng::Size& size = parent->getContentSize();
    picture->setAnchorPoint(anchor);
    picture->setPosition(size.width * x, size.height * y);
    parent->addChild(picture);
    return picture;
}

}  // namespace

RestoreEnergyPopup* RestoreEnergyPopup::create() {
    return eng::createObject<RestoreEnergyPopup>();
}

RestoreEnergyPopup::~RestoreEnergyPopup() = default;

bool RestoreEnergyPopup::init() {
    if (!Popup::init(true)) {
        return false;
    }
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    LL::FlurryManager::shared()->logEvent("energy_popup_open");
    if (PushButton* closeButton = getCloseButton()) {
        // The button goes through close() so that the event is logged before the popup hides.
        closeButton->addClickEventListener([this](eng::Ref*) { close(); });
    }
    if (eng::Sprite* iconBase = getIconBase()) {
        addPicture(iconBase, "popup_cake_icon.png", eng::Vec2(0.5f, 0.5f), 0.5f, 0.5f);
    }

    eng::Node* content = getPopupNode();
    titleLabel_ =
        addOfferText(content, LL::LanguageManager::shared()->localizedString("out of cakes"),
                     kTitleScale, 0.5f, 0.65f);
    if (titleLabel_ != nullptr) {
        titleLabel_->setLineHeight(content->getContentSize().height * kTitleLineShare);
    }

    // Asked once, because it fixes the layout: the gems option stands at 0.3 beside a video option
    // at 0.7, or alone in the middle. A click asks again, as the video may be gone by then.
    const bool withVideo = LL::SuperSonicManager::shared()->hasVideo();
    buildGemsOption(withVideo ? 0.3f : 0.5f);
    if (withVideo) {
        buildVideoOption();
    }

    // Registered even without a video option; videoEvent ignores what this popup did not request.
    addCustomEventListener(kWatchVideoEvent,
                           [this](eng::EventCustom* event) { videoEvent(event); });
    return true;
}

LabelNode* RestoreEnergyPopup::addCakesMarker(float x, int cakes) {
    eng::Sprite* marker = addOfferMarker(getPopupNode(), x);
    if (marker == nullptr) {
        return nullptr;
    }
    addPicture(marker, "popups_cake.png", eng::Vec2(1.0f, 0.5f), 0.5f, 0.5f);
    LabelNode* label = addOfferText(marker, std::to_string(cakes), kCakesScale, 0.51f, 0.49f);
    if (label != nullptr) {
        // The cake ends at the marker's middle and the number starts just right of it, so longer
        // numbers grow away from the cake.
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    }
    return label;
}

void RestoreEnergyPopup::buildGemsOption(float x) {
    // Shows the full cap, not the amount the player lacks.
    capLabel_ = addCakesMarker(x, GameContext::shared()->getEnergyCap());
    gemsButton_ = addGemsOfferButton(getPopupNode(), x, kRefillPrice);
    gemsButton_->addClickEventListener([this](eng::Ref*) { useGems(); });
}

void RestoreEnergyPopup::buildVideoOption() {
    addCakesMarker(0.7f, kVideoReward);
    videoButton_ = addVideoOfferButton(getPopupNode(), freeLabel_);
    videoButton_->addClickEventListener([this](eng::Ref*) { watchVideo(); });
}

void RestoreEnergyPopup::useGems() {
    // A hiding popup has given its refill already.
    if (isHiding()) {
        return;
    }
    GameContext* context = GameContext::shared();
    // Comes before the price check, so a cheating player can always pay: 999 gems are set and 989
    // passed on as the remainder of the purchase.
    if (context->getCheat()) {
        context->setGemsCount(kCheatGems, true);
    }
    // Exactly ten gems are enough. With fewer, nothing is charged or logged and the popup stays
    // open.
    if (context->getGemsCount() < kRefillPrice) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("energy_popup_use_gems");
    context->subGems(kRefillPrice);
    context->restoreAllEnergy();
    hide(true);
}

void RestoreEnergyPopup::watchVideo() {
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    // A second click while a video is pending must not request another one.
    if (isHiding() || videoRequested_ || !ads->hasVideo()) {
        return;
    }
    if (gemsButton_ != nullptr) {
        // Prevents buying a refill while the video is pending; videoFinished unlocks the button on
        // each final status.
        gemsButton_->setEnabled(false);
    }
    // Set before the call, so that an event sent from within watchVideo() already passes the test
    // in videoEvent.
    videoRequested_ = true;
    ads->watchVideo();
}

void RestoreEnergyPopup::videoEvent(eng::EventCustom* event) {
    // The listener is bound by event name, so the type is checked here; an event of another class
    // gives null.
    auto* watch = dynamic_cast<LL::SuperSonicManagerWatchVideoEvent*>(event);
    if (watch == nullptr || !videoRequested_) {
        return;
    }
    videoFinished(static_cast<int>(watch->getVideoStatus()));
}

void RestoreEnergyPopup::videoFinished(int status) {
    GameContext* context = GameContext::shared();
    switch (static_cast<VideoStatus>(status)) {
        case VideoStatus::Watched:
            LL::FlurryManager::shared()->logEvent("energy_popup_use_video");
            gemsButton_->setEnabled(true);
            // Adds to the current energy instead of filling it: with 3 cakes the new count passed
            // is 23.
            context->setEnergyCount(context->getEnergyCount() + kVideoReward, true);
            showVideoMessage(VideoWatchedPopup::kCakeReceived);
            // From here a repeated event is dropped by videoEvent, so one request is not rewarded
            // again.
            videoRequested_ = false;
            hide(true);
            break;
        case VideoStatus::Cancelled:
        case VideoStatus::Failed:
            gemsButton_->setEnabled(true);
            // The two differ in their message alone. The popup stays open, and the cleared flag
            // allows another try.
            showVideoMessage(static_cast<VideoStatus>(status) == VideoStatus::Cancelled
                                 ? VideoWatchedPopup::kVideoCancelled
                                 : VideoWatchedPopup::kVideoFailed);
            videoRequested_ = false;
            break;
        default:
            // A status that does not end the video leaves the request pending and the gems button
            // locked.
            break;
    }
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    // Runs for every status, not just final ones. Music stops while the video plays and comes back
    // on any other status, unless the player has switched it off.
    if (status == static_cast<int>(VideoStatus::Playing)) {
        audio.pauseBackgroundMusic();
    } else if (context->getMusicEnabled()) {
        audio.resumeBackgroundMusic();
    }
}

void RestoreEnergyPopup::showVideoMessage(int type) {
    if (VideoWatchedPopup* message = VideoWatchedPopup::create()) {
        message->setPopupType(type);
        // Shown on the running scene and not inside this popup, which hides right after a watched
        // video.
        message->show(eng::Director::getInstance()->getRunningScene(), true);
    }
}

void RestoreEnergyPopup::close() {
    // Keeps a second tap or back key during the hiding from logging the close twice.
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("energy_popup_close");
    hide(true);
}

void RestoreEnergyPopup::backKeyHandler() {
    close();
}

}  // namespace Bolo
