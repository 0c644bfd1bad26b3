// The run screen's prize boxes: the free box after a boss, and the extra boxes offered after
// each prize for gems (10, 20, 30 ...) or, the first one, for a rewarded video.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "levels/VideoWatchedPopup.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

constexpr float kBoxFrameSeconds = 0.025f;
// An extra box waits at four fifths of its full size while it is on offer; extraBoxTaken grows it
// to 1.0 once it has been paid for or its video watched.
constexpr float kExtraBoxScale = 0.8f;
constexpr float kOfferButtonY = 0.32f;
constexpr eng::Color3B kFreeColour{228, 197, 147};
constexpr float kFreeWidthShare = 0.5f;

}  // namespace

// ---- Boxes -----------------------------------------------------------------------------------

void SelectLevelScreen::createBox(int price) {
    // The price is a unit, not the final cost: kFreeBoxPrice gives a box that starts opening at
    // once, while another value is multiplied into extraBoxPrice and put up as an offer. The
    // sheets go into the frame cache first because the sprites here and in the offer are looked up
    // by frame name.
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("prizz_box.plist");
    cache->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    removeAndClear(prizeBox);
    prizeBox = eng::Sprite::createWithSpriteFrameName("prizz_box.png");
    if (prizeBox == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    // isBoxShown is raised just below, so only the first box lands at mid-height; later ones sit a
    // little higher, at 0.55, above the offer's buttons.
    prizeBox->setPosition(0.5f * size.width, (isBoxShown ? 0.55f : 0.5f) * size.height);
    addChild(prizeBox, kPrizeZ);
    isBoxShown = true;
    // An extra box gets the button back through slideNextButtonIn, which makes it visible again;
    // after the free box it stays hidden.
    if (nextButton != nullptr) {
        nextButton->setVisible(false);
    }
    // Must run before offerExtraBox raises the count. With a unit of 10 and a count of 0 this box
    // costs 10; the next call finds a count of 1 and asks 20.
    extraBoxPrice = price * (extraBoxCount + 1);

    float finalScale = 1.0f;
    if (price == kFreeBoxPrice) {
        playOnce(prizeBox, "prizz_box_%.4i.png", kBoxFrameSeconds, nullptr);
        if (tutorialStep == kFirstTutorialStep) {
            showCentreHandLater(prizeBox, "showHandToTouchForNode1");
        }
        scheduleOnce([](float) { GameContext::shared()->playSound("prize_in", false); }, 0.25f,
                     "prize_in");
    } else {
        offerExtraBox();
        finalScale = kExtraBoxScale;
    }
    // The box grows from nothing and overshoots slightly before settling, at full size if it is
    // opening and at the smaller scale if it is only on offer.
    prizeBox->setScale(0.0f);
    prizeBox->runAction(eng::EaseBackOut::create(scaleTo(0.5f, finalScale)));
}

void SelectLevelScreen::offerExtraBox() {
    // The count now includes the box being offered, so it is 1 for the first extra box. In the
    // tutorial it jumps to 10, which fails the test for a video below; the price of this box was
    // fixed earlier and does not follow the jump.
    extraBoxCount += 1;
    if (tutorialStep > 0) {
        // The tutorial's boxes: no video, and the first extra box is free.
        extraBoxCount = 10;
        // A price of 0 lets gemsPressed run its normal payment path: the check against the gem
        // count passes even for a player with none, and nothing is deducted.
        if (tutorialStep == 4) {
            extraBoxPrice = 0;
        }
    }
    // From this step the way on is the next button, so the hand points there. nextPressed moves
    // the tutorial to step 8 and takes the hand away.
    if (tutorialStep == 7 && cardsButton != nullptr) {
        cardsButton->setEnabled(true);
        scheduleOnce(
            [this](float) {
                showHandToTouchForNode(nextButton, nullptr, kLeftHand, loopHandWhileStep(7));
            },
            0.5f, "showHandToTouchForNode6");
    }
    // gemsPressed slides the button out again under the same tutorial state test. The slides are
    // relative moves, so one without the other would leave both corner buttons displaced.
    if (GameContext::shared()->getTutorialState() != 1 || tutorialStep == 7) {
        slideNextButtonIn();
    }
    if (tutorialStep == 4) {
        setMessage("extra prise tutorial 1");
    } else if (tutorialStep == 7) {
        setMessage("extra prise tutorial 2");
    } else {
        setMessage("extra prise");
    }

    // The count has already been raised, so at most 1 means the first extra box. A video must also
    // be ready now; otherwise gems are the only way to take the box.
    const bool withVideo = extraBoxCount <= 1 && LL::SuperSonicManager::shared()->hasVideo();
    // Alone, the gems button is centred at 0.5. Beside the video button it moves to 0.38, which
    // mirrors that button's 0.62 about the middle.
    buildGemsButton(extraBoxCount > 1 || !withVideo ? 0.5f : 0.38f);
    if (tutorialStep == 7) {
        // The tutorial ends its boxes here: a sign instead of an offer.
        if (gemsButton != nullptr) {
            gemsButton->setEnabled(false);
            gemsButton->setVisible(false);
        }
        prizeBox->setSpriteFrame("level_done_bg.png");
        if (eng::Sprite* sign = eng::Sprite::createWithSpriteFrameName("tutorial_sign.png")) {
            const eng::Size& box = prizeBox->getContentSize();
            sign->setPosition(0.5f * box.width, 0.5f * box.height);
            prizeBox->addChild(sign);
        }
    }
    if (withVideo) {
        buildVideoButton();
    }
    if (tutorialStep == 4) {
        scheduleOnce(
            [this](float) {
                showHandToTouchForNode(gemsButton, nullptr, kCentreHand, loopHandWhileStep(4));
            },
            0.5f, "showHandToTouchForNode3");
    }
}

// Builds the button in two stages: the clickable button first, then the gem and amount inside its
// inner node. If that node is absent the button still works, only without a price on it.
void SelectLevelScreen::buildGemsButton(float x) {
    const eng::Size& size = getContentSize();
    gemsButton = PushButton::create("universal_button.png");
    if (gemsButton == nullptr) {
        return;
    }
    gemsButton->setPosition(x * size.width, kOfferButtonY * size.height);
    gemsButton->addClickEventListener([this](eng::Ref*) { gemsPressed(); });
    addChild(gemsButton, kPrizeZ);
    eng::Node* look = gemsButton->getClickedNode();
    if (look == nullptr) {
        return;
    }
    // The gem and the price side by side, the pair centred on the button.
    eng::Node* price = eng::Node::create();
    eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("gem_icon.png");
    LabelNode* amount = textLabel(std::to_string(extraBoxPrice), 0.45f);
    const float gemWidth = gem != nullptr ? gem->getContentSize().width : 0.0f;
    const float gemHeight = gem != nullptr ? gem->getContentSize().height : 0.0f;
    // The content size does not include the label's own scale, so it is multiplied by the same
    // 0.45 given to textLabel; change both together. A gem 60 wide and a scaled amount 40 wide
    // make a pair of 100.
    const float amountWidth = amount != nullptr ? amount->getContentSize().width * 0.45f : 0.0f;
    price->setContentSize(eng::Size(gemWidth + amountWidth, gemHeight));
    price->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& button = look->getContentSize();
    price->setPosition(0.5f * button.width, 0.5f * button.height);
    if (gem != nullptr) {
        // The gem is anchored by its right edge and the amount by its left, both at x = gemWidth,
        // so they meet there whatever their widths.
        gem->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
        gem->setPosition(gemWidth, 0.5f * gemHeight);
        price->addChild(gem);
    }
    if (amount != nullptr) {
        amount->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        amount->setPosition(gemWidth, 0.5f * gemHeight);
        price->addChild(amount);
    }
    look->addChild(price);
}

void SelectLevelScreen::buildVideoButton() {
    const eng::Size& size = getContentSize();
    videoButton = PushButton::create("universal_button.png");
    if (videoButton == nullptr) {
        return;
    }
    videoButton->setPosition(0.62f * size.width, kOfferButtonY * size.height);
    videoButton->addClickEventListener([this](eng::Ref*) { videoPressed(); });
    addChild(videoButton, kPrizeZ);
    eng::Node* look = videoButton->getClickedNode();
    if (look == nullptr) {
        return;
    }
    const eng::Size& button = look->getContentSize();
    if (eng::Sprite* camera = eng::Sprite::createWithSpriteFrameName("watch_video_button.png")) {
        camera->setPosition(0.9f * button.width, button.height);
        camera->setName("video");
        look->addChild(camera);
    }
    // The label hangs inside the video button, and the member only points at it; extraBoxTaken
    // therefore just clears the pointer once the button has been removed.
    freeLabel = textLabel(localized("free"), 0.4f, kFreeColour);
    if (freeLabel != nullptr) {
        freeLabel->setPosition(0.5f * button.width, 0.5f * button.height);
        // Long translations shrink rather than run under the camera in the corner.
        freeLabel->setMaxLabelWidth(kFreeWidthShare * button.width);
        look->addChild(freeLabel);
    }
}

// Pays for the offered box and starts it opening. With too few gems it returns with the offer
// still standing; a count equal to the price is enough, so 20 gems buy a box of 20.
void SelectLevelScreen::gemsPressed() {
    if (isInputLocked) {
        return;
    }
    // Step 4 is the free tutorial box, so the step can advance before the gem check: that check
    // cannot stop a price of 0. The hand then moves from the button to the box itself.
    if (tutorialStep == 4) {
        handOut();
        setTutorialStep(5);
        showCentreHandLater(prizeBox, "showHandToTouchForNode2");
    }
    GameContext* context = GameContext::shared();
    if (context->getGemsCount() < extraBoxPrice) {
        return;
    }
    if (context->getTutorialState() != 1) {
        slideNextButtonOut();
    }
    context->subGems(extraBoxPrice);
    // Purchases made during the tutorial are not logged, which keeps them out of the count of
    // boxes players chose to buy.
    if (context->getTutorialState() == kTutorialDone) {
        LL::FlurryManager::shared()->logEvent("prize_screen_extra_box_use_gems",
                                              {{"box_number", std::to_string(extraBoxCount)}});
    }
    extraBoxTaken(true);
    setMessage(isTutorial ? "tap the box tutorial" : "tap the box");
}

// Ends the offer, whichever way it was taken. Both buttons go, so the same box cannot also be
// taken the other way, and a null gemsButton then tells videoBoxWatched that no offer is open.
// Opening is true for gems, which plays the box's frames; after a video the box only grows to full
// size.
void SelectLevelScreen::extraBoxTaken(bool opening) {
    removeAndClear(gemsButton);
    removeAndClear(videoButton);
    freeLabel = nullptr;
    if (prizeBox == nullptr) {
        return;
    }
    if (opening) {
        playOnce(prizeBox, "prizz_box_%.4i.png", kBoxFrameSeconds, nullptr);
        prizeBox->runAction(scaleTo(0.5f, 1.0f));
        scheduleOnce([](float) { GameContext::shared()->playSound("prize_in", false); }, 0.25f,
                     "prize_in");
    } else {
        prizeBox->runAction(scaleTo(0.2f, 1.0f));
    }
}

// Both buttons use the same corner. The cards button drops out during the first 0.3 seconds and
// the next button waits that long before rising, so they do not cross. The moves are relative:
// each call needs a matching slide out before the next one.
void SelectLevelScreen::slideNextButtonIn() {
    const float slide = kButtonSlideShare * getContentSize().height;
    if (nextButton != nullptr) {
        nextButton->setVisible(true);
        nextButton->runAction(eng::Sequence::create(
            wait(0.3f),
            eng::EaseBackOut::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, slide)))));
    }
    if (cardsButton != nullptr) {
        cardsButton->runAction(
            eng::EaseBackIn::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -slide))));
    }
}

void SelectLevelScreen::slideNextButtonOut() {
    const float slide = kButtonSlideShare * getContentSize().height;
    if (nextButton != nullptr) {
        nextButton->runAction(
            eng::EaseBackIn::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -slide))));
    }
    if (cardsButton != nullptr) {
        cardsButton->runAction(eng::Sequence::create(
            wait(0.3f),
            eng::EaseBackOut::create(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, slide)))));
    }
}

// Shows the text for a language key, creating the label on first use and reusing it afterwards.
// nextPressed removes and clears the label, so a later offer builds a new one here.
void SelectLevelScreen::setMessage(const std::string& key) {
    if (messageLabel == nullptr) {
        const eng::Size& size = getContentSize();
        messageLabel = textLabel("", 0.32f);
        if (messageLabel == nullptr) {
            return;
        }
        messageLabel->setLineHeight(0.16f * size.height);
        addChild(messageLabel);
    }
    messageLabel->setString(localized(key));
    placeMessage();
}

// ---- The video box ---------------------------------------------------------------------------

void SelectLevelScreen::videoPressed() {
    // The flag blocks a second tap while a request is under way. If no video is ready any more,
    // nothing changes and the button can be tried again.
    if (isInputLocked || isVideoRequested) {
        return;
    }
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    if (ads->hasVideo()) {
        // Raised before the call so that an event sent from inside watchVideo already passes the
        // check in videoEvent.
        isVideoRequested = true;
        ads->watchVideo();
    }
}

void SelectLevelScreen::videoEvent(eng::EventCustom* event) {
    // The listener hears every event of this name, so events that arrive while this screen has no
    // request of its own are dropped here.
    auto* watch = dynamic_cast<LL::SuperSonicManagerWatchVideoEvent*>(event);
    if (watch == nullptr || !isVideoRequested) {
        return;
    }
    const VideoStatus status = watch->getVideoStatus();
    auto showMessage = [](int type) -> VideoWatchedPopup* {
        VideoWatchedPopup* message = VideoWatchedPopup::create();
        if (message != nullptr) {
            message->setPopupType(type);
            message->show(eng::Director::getInstance()->getRunningScene(), true);
        }
        return message;
    };
    switch (status) {
        case VideoStatus::Cancelled:
            showMessage(VideoWatchedPopup::kVideoCancelled);
            // The offer's buttons stay in place after a cancelled or failed video, and clearing
            // the flag lets the player try again or pay with gems.
            isVideoRequested = false;
            break;
        case VideoStatus::Failed:
            showMessage(VideoWatchedPopup::kVideoFailed);
            isVideoRequested = false;
            break;
        case VideoStatus::Watched: {
            LL::FlurryManager::shared()->logEvent("prize_screen_extra_box_use_video",
                                                  {{"box_number", std::to_string(extraBoxCount)}});
            // Cleared before the message appears, so a repeated Watched event is ignored and the
            // box is granted once per request.
            isVideoRequested = false;
            // The box is handed over when the message is hidden. If the message cannot be created,
            // the other branch hands it over at once, so a watched video is not lost.
            if (VideoWatchedPopup* message = showMessage(VideoWatchedPopup::kPrizeReceived)) {
                // The message may outlive a scene change: the screen stays alive for it.
                eng::RefPtr<SelectLevelScreen> self(this);
                message->didHideCallback = [self](LL::Popup*) { self->videoBoxWatched(); };
            } else {
                videoBoxWatched();
            }
            break;
        }
        default:
            break;
    }
    // Music stops only while the video plays. The other statuses bring it back, provided the
    // player has music switched on.
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    if (status == VideoStatus::Playing) {
        audio.pauseBackgroundMusic();
    } else if (GameContext::shared()->getMusicEnabled()) {
        audio.resumeBackgroundMusic();
    }
}

void SelectLevelScreen::videoBoxWatched() {
    // The offer may have closed while the message was up, through a purchase or the next button.
    // Both clear gemsButton, and then there is no box left to give.
    if (gemsButton == nullptr) {
        return;
    }
    slideNextButtonOut();
    extraBoxTaken(false);
    setMessage("tap the box");
}

}  // namespace Bolo
