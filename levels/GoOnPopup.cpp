/*
 * Builds and runs the extra-time offer. init() creates the clock, the headline and the buttons,
 * and didShowed() starts the clock, whose end hides the popup. The button paths test leaving_ and
 * isHiding() first, so a second press cannot add another outcome. Starting a video stops the
 * clock; its result comes back as a custom event, passes through videoFinished() to a message
 * popup, and is acted on when that message closes.
 */
#include "levels/GoOnPopup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "flow/ScoreScreen.h"
#include "foundation/LanguageManager.h"
#include "levels/VideoWatchedPopup.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/LabelNode.h"
#include "shell/OfferButtons.h"
#include "shell/PushButton.h"
#include "shell/SceneChange.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

constexpr int kBasePrice = 10;
constexpr float kHeadlineScale = 0.38f;
constexpr float kHeadlineLineShare = 0.23f;
constexpr float kSecondsScale = 0.32f;

// The middle in the node's own space, the space in which its children are positioned.
eng::Vec2 centreOf(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    return eng::Vec2(size.width * 0.5f, size.height * 0.5f);
}

// Read when an event is logged, after the opener has counted this offer, so the run's first offer
// is logged as 1.
std::map<std::string, std::string> popupNumberParameter() {
    return {{"popup_number", std::to_string(GameContext::shared()->getGoOnPopupCount())}};
}

}  // namespace

GoOnPopup* GoOnPopup::create() {
    return eng::createObject<GoOnPopup>();
}

GoOnPopup::~GoOnPopup() = default;

// Three earlier offers give 10, 20, 40, then 80; zero or a negative count skips the loop and gives
// 10. The 28th doubling reaches 2684354560, which is cut to INT_MAX.
int GoOnPopup::priceForOffer(int offersBefore) {
    std::int64_t price = kBasePrice;
    // Stopping at INT_MAX keeps the 64-bit price from overflowing, however large the count is.
    for (int doubling = 0; doubling < offersBefore && price < INT_MAX; ++doubling) {
        price *= 2;
    }
    return static_cast<int>(std::min<std::int64_t>(price, INT_MAX));
}

// With 5, "%d%% %i" becomes "5% %i": the first placeholder is filled, the pair shrinks to one sign
// and the second placeholder is copied unchanged.
std::string GoOnPopup::formatWithNumber(const std::string& text, int number) {
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The '\0' past the end matches no case below, so a "%" that closes the text is copied as
        // it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '%' && next == '%') {
            out += '%';
            // Skipping the second sign keeps "%%d" from being read as a placeholder; it comes out
            // as "%d".
            ++i;
        } else if (text[i] == '%' && (next == 'i' || next == 'd') && !replaced) {
            out += std::to_string(number);
            replaced = true;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The count is still 0 for the run's first offer because the popup is built before the opener
// counts it. Calling this after the count would never offer a video.
bool GoOnPopup::videoOffered() {
    GameContext* context = GameContext::shared();
    return !context->getIsGoOnPopupVideoWatched() && context->getGoOnPopupCount() == 0 &&
           LL::SuperSonicManager::shared()->hasVideo();
}

bool GoOnPopup::init() {
    if (!Popup::init(true)) {
        return false;
    }
    // The clock's sprites are looked up by frame name, so the sheets must be in the cache before
    // buildClock() runs.
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    if (PushButton* closeButton = getCloseButton()) {
        closeButton->addClickEventListener([this](eng::Ref*) { close(); });
    }
    buildClock();

    eng::Node* content = getPopupNode();
    const std::string headline = formatWithNumber(
        LL::LanguageManager::shared()->localizedString("out of time"), kExtraSeconds);
    headlineLabel_ = addOfferText(content, headline, kHeadlineScale, 0.5f, 0.65f);
    if (headlineLabel_ != nullptr) {
        headlineLabel_->setLineHeight(content->getContentSize().height * kHeadlineLineShare);
    }

    // Asked once, so that the layout and the button agree: gems sit at 0.3 beside a video at 0.7,
    // or alone in the middle.
    const bool withVideo = videoOffered();
    buildGemsOption(withVideo ? 0.3f : 0.5f);
    if (withVideo) {
        buildVideoOption();
    }

    addCustomEventListener(kWatchVideoEvent,
                           [this](eng::EventCustom* event) { videoEvent(event); });
    return true;
}

void GoOnPopup::buildClock() {
    eng::Node* holder = getIconBase();
    if (holder == nullptr) {
        holder = getPopupNode();
    }
    eng::Node* face = eng::Sprite::createWithSpriteFrameName("popup_clock_bg.png");
    if (face == nullptr) {
        // Without its picture the clock still measures the offer.
        face = eng::Node::create();
    }
    face->setPosition(centreOf(*holder));
    holder->addChild(face);
    const eng::Vec2 centre = centreOf(*face);

    clockProgress_ =
        eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("popup_clock_time.png"));
    clockProgress_->setType(eng::ProgressTimer::Type::Radial);
    clockProgress_->setPercentage(0.0f);
    clockProgress_->setPosition(centre);
    face->addChild(clockProgress_);

    clockHand_ = eng::Sprite::createWithSpriteFrameName("popup_clock_arr.png");
    // didShowed() runs an action on the hand without a null test, so an empty sprite takes the
    // place of a picture that cannot be found.
    if (clockHand_ == nullptr) {
        clockHand_ = eng::Sprite::create();
    }
    // Anchored at the middle of its bottom edge, the hand turns about its foot, which lies on the
    // clock's centre.
    clockHand_->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    clockHand_->setPosition(centre);
    face->addChild(clockHand_);

    if (eng::Sprite* front = eng::Sprite::createWithSpriteFrameName("popup_clock_front.png")) {
        front->setPosition(centre);
        face->addChild(front);
    }
}

void GoOnPopup::addSecondsMarker(float x) {
    if (eng::Sprite* marker = addOfferMarker(getPopupNode(), x)) {
        addOfferText(
            marker,
            formatWithNumber(LL::LanguageManager::shared()->localizedString("sec"), kExtraSeconds),
            kSecondsScale, 0.51f, 0.49f);
    }
}

void GoOnPopup::buildGemsOption(float x) {
    addSecondsMarker(x);
    // With one earlier offer the count is 1 here and the price 20. The opener then raises the
    // count to 2, and useGems() subtracts one to charge the same 20.
    shownPrice_ = priceForOffer(GameContext::shared()->getGoOnPopupCount());
    gemsButton_ = addGemsOfferButton(getPopupNode(), x, shownPrice_);
    gemsButton_->addClickEventListener([this](eng::Ref*) { useGems(); });
}

void GoOnPopup::buildVideoOption() {
    addSecondsMarker(0.7f);
    videoButton_ = addVideoOfferButton(getPopupNode(), freeLabel_);
    videoButton_->addClickEventListener([this](eng::Ref*) { watchVideo(); });
}

// The content shrinks to nothing at once, so it stays unseen through the 0.5 s delay; it then
// grows to full size in 0.2 s, overshooting slightly because of the easing.
eng::FiniteTimeAction* GoOnPopup::actionForPopUpShow() {
    eng::Node* content = getPopupNode();
    if (content != nullptr) {
        content->setScale(0.0f);
    }
    return eng::Sequence::create(
        eng::DelayTime::create(kPopInDelaySeconds),
        eng::EaseBackOut::create(eng::ScaleTo::create(kPopInSeconds, 1.0f)));
}

// The clock starts only here, so the pop-in takes nothing from the five seconds. Sweep and hand
// share one duration and keep pace: after 2.5 s they stand at 50 percent and 180 degrees. When
// time runs out, goOn_ is still false.
void GoOnPopup::didShowed() {
    Popup::didShowed();
    clockProgress_->runAction(
        eng::Sequence::create(eng::ProgressFromTo::create(kClockSeconds, 0.0f, 100.0f),
                              eng::CallFunc::create([this] { hide(true); })));
    clockHand_->runAction(eng::RotateBy::create(kClockSeconds, 360.0f));
}

// Both targets are paused together so that hand and sweep stay in step. This also holds back the
// hide() call queued behind the sweep.
void GoOnPopup::pauseTimerActions() {
    eng::ActionManager* actions = getActionManager();
    actions->pauseTarget(clockProgress_);
    actions->pauseTarget(clockHand_);
}

void GoOnPopup::resumeTimerActions() {
    eng::ActionManager* actions = getActionManager();
    actions->resumeTarget(clockProgress_);
    actions->resumeTarget(clockHand_);
}

bool GoOnPopup::getGoOn() const {
    return goOn_;
}

// The first test prevents a second payment from a press while the popup is already hiding.
void GoOnPopup::useGems() {
    if (leaving_ || isHiding()) {
        return;
    }
    GameContext* context = GameContext::shared();
    // The opener has counted this offer since the popup was built.
    const int price = priceForOffer(context->getGoOnPopupCount() - 1);
    // With too few gems nothing is taken and the clock keeps running.
    if (context->getGemsCount() < price) {
        return;
    }
    context->subGems(price);
    LL::FlurryManager::shared()->logEvent("buy_time_popup_use_gems", popupNumberParameter());
    // Set before hide(), so that whoever asks getGoOn() once the popup has hidden gets the
    // accepted answer.
    goOn_ = true;
    hide(true);
}

// Availability is checked again because it may have changed since the button was built. Without a
// video the clock runs on; otherwise it stops until the outcome has been dealt with.
void GoOnPopup::watchVideo() {
    if (leaving_ || isHiding()) {
        return;
    }
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    if (!ads->hasVideo()) {
        return;
    }
    ads->watchVideo();
    pauseTimerActions();
}

void GoOnPopup::videoEvent(eng::EventCustom* event) {
    auto* watch = dynamic_cast<LL::SuperSonicManagerWatchVideoEvent*>(event);
    // Only an offer on stage and still open takes a video's outcome.
    if (watch == nullptr || getParent() == nullptr || isHiding() || leaving_) {
        return;
    }
    videoFinished(static_cast<int>(watch->getVideoStatus()));
}

// Playing only silences the game. Any other status first brings the sound back, the music only if
// the player has it enabled, and then the outcome is handled.
void GoOnPopup::videoFinished(int status) {
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    GameContext* context = GameContext::shared();
    if (status == static_cast<int>(VideoStatus::Playing)) {
        audio.pauseBackgroundMusic();
        audio.setEffectsVolume(0.0f);
        return;
    }
    if (context->getMusicEnabled()) {
        audio.resumeBackgroundMusic();
    }
    audio.setEffectsVolume(1.0f);

    switch (static_cast<VideoStatus>(status)) {
        case VideoStatus::Watched:
            LL::FlurryManager::shared()->logEvent("buy_time_popup_use_video",
                                                  popupNumberParameter());
            // From now on videoOffered() answers false while this flag stays set.
            context->setIsGoOnPopupVideoWatched(true);
            // The offer is accepted only when the message closes; until then the clock stays
            // paused and cannot end it.
            showVideoMessage(VideoWatchedPopup::kTimeReceived, [this] {
                goOn_ = true;
                hide(true);
            });
            break;
        case VideoStatus::Cancelled:
            showVideoMessage(VideoWatchedPopup::kVideoCancelled, [this] { resumeTimerActions(); });
            break;
        case VideoStatus::Failed:
            showVideoMessage(VideoWatchedPopup::kVideoFailed, [this] { resumeTimerActions(); });
            break;
        default:
            break;
    }
}

// If no message can be made, the follow-up runs at once, so a cancelled or failed video does not
// leave the clock stopped.
void GoOnPopup::showVideoMessage(int type, std::function<void()> then) {
    VideoWatchedPopup* message = VideoWatchedPopup::create();
    if (message == nullptr) {
        then();
        return;
    }
    message->setPopupType(type);
    // The follow-up uses a bare this pointer; the counted reference keeps the offer alive as long
    // as the message holds the callback.
    eng::RefPtr<GoOnPopup> offer(this);
    message->didHideCallback = [offer, then = std::move(then)](LL::Popup*) {
        // The offer may have left the stage with its scene meanwhile.
        if (offer->getParent() != nullptr && !offer->leaving_) {
            then();
        }
    };
    message->show(eng::Director::getInstance()->getRunningScene(), true);
}

void GoOnPopup::close() {
    // A hiding offer has its outcome already: gems paid, the video rewarded or the clock out.
    if (leaving_ || isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("buy_time_popup_cancel");
    // Built before anything is changed: on failure leaving_ stays false and the clock still runs,
    // so the offer can be used as before.
    ScoreScreen* score = ScoreScreen::create();
    if (score == nullptr) {
        return;
    }
    // Blocks gems, video events and message follow-ups during the fade.
    leaving_ = true;
    // The clock must not run out during the fade: that would also give the run up through
    // the opener's did-hide callback.
    pauseTimerActions();
    replaceSceneWithFade(score);
}

void GoOnPopup::backKeyHandler() {
    close();
}

void GoOnPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
