// The run screen's prize boxes: the free box after a boss, the extra boxes offered for gems or
// once for a rewarded video, the draw of what a box holds and the prize's flight into the
// header or onto the cards button.
#include <cstdlib>

#include "engine/actions/Animate.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "levels/TimeProgressBar.h"
#include "levels/VideoWatchedPopup.h"
#include "services/FlurryManager.h"
#include "services/SuperSonicManager.h"
#include "services/SuperSonicManagerWatchVideoEvent.h"
#include "shell/PushButton.h"
#include "shell/ll/ResourceManager.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

using VideoStatus = LL::SuperSonicManagerWatchVideoEvent::WatchVideoStatus;

constexpr float kBoxFrameSeconds = 0.025f;
constexpr float kPrizeFrameSeconds = 1.0f / 30.0f;
constexpr float kExtraBoxScale = 0.8f;
constexpr float kOfferButtonY = 0.32f;
constexpr int kOpenedBoxesMissionType = 4;
constexpr int kCardsMissionType = 2;
// Every kind of card at level 5: sixteen level-1 cards' worth.
constexpr int kCompleteKindWorth = 16;
// A box whose drawn card keeps coming out empty gives gems after this many draws.
constexpr int kMaxDraws = 8;
constexpr int kFlyingIconZ = 100500;
constexpr int kAmountBadgeZ = 10;
constexpr float kFlightSeconds = 0.4f;
constexpr float kIconSpacingSeconds = 0.08f;
constexpr eng::Color3B kFreeColour{228, 197, 147};
constexpr float kFreeWidthShare = 0.5f;
// The pointer's caption, over the pointer and under the messages above the prize.
constexpr float kClaimCaptionShare = 1.45f;

eng::Animation* frames(const char* pattern, float delay) {
    return LL::ResourceManager::shared()->animationWithPattern(pattern, delay, 1, -1);
}

// The animation played once on `sprite`, then `then`.
void playOnce(eng::Sprite* sprite, const char* pattern, float delay, eng::FiniteTimeAction* then) {
    eng::Animate* animate = eng::Animate::create(frames(pattern, delay));
    if (animate == nullptr) {
        return;
    }
    sprite->runAction(then != nullptr
                          ? static_cast<eng::Action*>(eng::Sequence::create(animate, then))
                          : static_cast<eng::Action*>(animate));
}

bool touches(const eng::Node* node, const eng::Vec2& location) {
    return node != nullptr && node->getParent() != nullptr &&
           node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(location));
}

// `node`'s anchor point in the space of `space`.
eng::Vec2 positionIn(const eng::Node* space, const eng::Node* node) {
    return space->convertToNodeSpace(node->convertToWorldSpaceAR(eng::Vec2()));
}

eng::ActionInterval* pulse() {
    return eng::Sequence::create(scaleTo(0.1f, 1.2f), scaleTo(0.1f, 1.0f));
}

eng::ActionInterval* bezierTo(const eng::Vec2& control, const eng::Vec2& target) {
    return eng::BezierTo::create(kFlightSeconds, eng::BezierConfig{control, control, target});
}

}  // namespace

// ---- Boxes -----------------------------------------------------------------------------------

void SelectLevelScreen::createBox(int price) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("prizz_box.plist");
    cache->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    removeAndClear(prizeBox);
    prizeBox = eng::Sprite::createWithSpriteFrameName("prizz_box.png");
    if (prizeBox == nullptr) {
        return;
    }
    const eng::Size& size = getContentSize();
    prizeBox->setPosition(0.5f * size.width, (isBoxShown ? 0.55f : 0.5f) * size.height);
    addChild(prizeBox, kPrizeZ);
    isBoxShown = true;
    if (nextButton != nullptr) {
        nextButton->setVisible(false);
    }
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
    prizeBox->setScale(0.0f);
    prizeBox->runAction(eng::EaseBackOut::create(scaleTo(0.5f, finalScale)));
}

void SelectLevelScreen::offerExtraBox() {
    extraBoxCount += 1;
    if (tutorialStep > 0) {
        // The tutorial's boxes: no video, and the first extra box is free.
        extraBoxCount = 10;
        if (tutorialStep == 4) {
            extraBoxPrice = 0;
        }
    }
    if (tutorialStep == 7 && cardsButton != nullptr) {
        cardsButton->setEnabled(true);
        scheduleOnce(
            [this](float) {
                showHandToTouchForNode(nextButton, nullptr, kLeftHand, loopHandWhileStep(7));
            },
            0.5f, "showHandToTouchForNode6");
    }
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

    const bool withVideo = extraBoxCount <= 1 && LL::SuperSonicManager::shared()->hasVideo();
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
    const float amountWidth = amount != nullptr ? amount->getContentSize().width * 0.45f : 0.0f;
    price->setContentSize(eng::Size(gemWidth + amountWidth, gemHeight));
    price->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size& button = look->getContentSize();
    price->setPosition(0.5f * button.width, 0.5f * button.height);
    if (gem != nullptr) {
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
    freeLabel = textLabel(localized("free"), 0.4f, kFreeColour);
    if (freeLabel != nullptr) {
        freeLabel->setPosition(0.5f * button.width, 0.5f * button.height);
        // Long translations shrink rather than run under the camera in the corner.
        freeLabel->setMaxLabelWidth(kFreeWidthShare * button.width);
        look->addChild(freeLabel);
    }
}

void SelectLevelScreen::gemsPressed() {
    if (isInputLocked) {
        return;
    }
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
    if (context->getTutorialState() == kTutorialDone) {
        LL::FlurryManager::shared()->logEvent("prize_screen_extra_box_use_gems",
                                              {{"box_number", std::to_string(extraBoxCount)}});
    }
    extraBoxTaken(true);
    setMessage(isTutorial ? "tap the box tutorial" : "tap the box");
}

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
    if (isInputLocked || isVideoRequested) {
        return;
    }
    LL::SuperSonicManager* ads = LL::SuperSonicManager::shared();
    if (ads->hasVideo()) {
        isVideoRequested = true;
        ads->watchVideo();
    }
}

void SelectLevelScreen::videoEvent(eng::EventCustom* event) {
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
            isVideoRequested = false;
            break;
        case VideoStatus::Failed:
            showMessage(VideoWatchedPopup::kVideoFailed);
            isVideoRequested = false;
            break;
        case VideoStatus::Watched: {
            LL::FlurryManager::shared()->logEvent("prize_screen_extra_box_use_video",
                                                  {{"box_number", std::to_string(extraBoxCount)}});
            isVideoRequested = false;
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
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    if (status == VideoStatus::Playing) {
        audio.pauseBackgroundMusic();
    } else if (GameContext::shared()->getMusicEnabled()) {
        audio.resumeBackgroundMusic();
    }
}

void SelectLevelScreen::videoBoxWatched() {
    if (gemsButton == nullptr) {
        return;
    }
    slideNextButtonOut();
    extraBoxTaken(false);
    setMessage("tap the box");
}

// ---- Opening and the draw --------------------------------------------------------------------

void SelectLevelScreen::openPrize() {
    GameContext::shared()->addProgressToMission(kOpenedBoxesMissionType, 1, true);
    if (tutorialStep == 2 || tutorialStep == 5) {
        handOut();
        setTutorialStep(tutorialStep + 1);
    }
    if (isTutorial) {
        isInputLocked = true;
    }
    prizeBox->runAction(
        eng::Sequence::create(scaleTo(0.2f, 0.0f), eng::CallFunc::create([this] { drawPrize(); })));
}

void SelectLevelScreen::drawPrize() {
    GameContext* context = GameContext::shared();
    context->playSound("prize_open", false);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("prizz_box.plist");
    cache->addSpriteFramesWithFile(CardsTimer::kCardsSheet);

    // The card being upgraded counts as collected while the collection is weighed.
    const eng::ValueVector upgrade = context->getUpgradeCard();
    const bool upgrading = CardsTimer::firstIntFromUpgradeCard(upgrade) != 0;
    if (upgrading) {
        context->pushBackCard(CardsTimer::createCard(upgrade));
    }
    int worth = 0;
    for (const Card& card : context->getCollectedCardsVector()) {
        worth += 1 << (card.getCardLevel() - 1);
    }
    if (upgrading) {
        context->popBackCard();
    }
    const bool incomplete = worth < kCompleteKindWorth * context->getLevelCardTypesCount();

    const bool freeBox = extraBoxCount == 0;
    const float gemsBelow = freeBox ? 40.0f : 20.0f;
    const float energyUpTo = freeBox ? 50.0f : 25.0f;
    const bool tutorialCard = tutorialStep == 3 || tutorialStep == 6;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const float range = incomplete ? 100.0f : energyUpTo;
        const float r =
            tutorialCard ? 100.0f : range * static_cast<float>(lrand48()) / 2147483647.0f;
        if (r < gemsBelow) {
            break;
        }
        if (r <= energyUpTo) {
            showEnergyPrize();
            return;
        }
        const Card card = drawPrizeCard();
        if (card.getCardType() != 0) {
            showCardPrize(card);
            return;
        }
    }
    showGemsPrize();
}

Card SelectLevelScreen::drawPrizeCard() {
    if (tutorialStep == 3 || tutorialStep == 6) {
        return Card::createWithType(1);
    }
    makeDecks();
    const Card unpaired = getUnpairedCard();
    if (unpaired.getCardType() != 0 && lrand48() % 100 < 50) {
        return unpaired;
    }
    return GameContext::shared()->getRandomCard();
}

void SelectLevelScreen::showGemsPrize() {
    GameContext* context = GameContext::shared();
    prizeAmount = extraBoxCount == 0 ? 5 + static_cast<int>(lrand48() % 5)
                                     : 8 + static_cast<int>(lrand48() % 17);
    gemsPrize = eng::Sprite::createWithSpriteFrameName("gem_in_0001.png");
    if (gemsPrize != nullptr) {
        eng::Sprite* gem = gemsPrize;
        playOnce(gem, "gem_in_%.4i.png", kPrizeFrameSeconds, eng::CallFunc::create([gem] {
                     eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                         "crystal_in_light_animation.plist");
                     eng::Sprite* light =
                         eng::Sprite::createWithSpriteFrameName("crystal_in_light_anim_0001.png");
                     eng::Animate* shine = eng::Animate::create(
                         frames("crystal_in_light_anim_%.4i.png", kPrizeFrameSeconds));
                     if (light == nullptr || shine == nullptr) {
                         return;
                     }
                     const eng::Size& size = gem->getContentSize();
                     light->setPosition(0.5f * size.width, 0.5f * size.height);
                     light->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
                     light->runAction(eng::RepeatForever::create(shine));
                     gem->addChild(light, 2);
                 }));
    }
    setMessage("prise_box_gems");
    context->setGemsCount(context->getGemsCount() + prizeAmount, false);
    placePrize(gemsPrize);
}

void SelectLevelScreen::showEnergyPrize() {
    GameContext* context = GameContext::shared();
    prizeAmount = 5 + static_cast<int>(lrand48() % 3);
    energyPrize = eng::Sprite::createWithSpriteFrameName("cake_prize_anim_0001.png");
    if (energyPrize != nullptr) {
        playOnce(energyPrize, "cake_prize_anim_%.4i.png", kPrizeFrameSeconds, nullptr);
    }
    setMessage("prise_box_energy");
    context->setEnergyCount(context->getEnergyCount() + prizeAmount, false);
    placePrize(energyPrize);
}

void SelectLevelScreen::showCardPrize(const Card& card) {
    GameContext* context = GameContext::shared();
    context->addCard(card);
    context->saveCardsToParse();
    context->addProgressToMission(kCardsMissionType, 1, true);
    prizeAmount = 0;
    if (tutorialStep == 3) {
        setMessage("prise_box_card_tutorial_1");
    } else if (tutorialStep == 6) {
        setMessage("prise_box_card_tutorial_2");
    } else {
        setMessage("prise_box_card");
    }

    const int type = card.getCardType();
    cardPrize = eng::Sprite::createWithSpriteFrameName(context->cardFileIconAtType(type));
    if (cardPrize == nullptr) {
        return;
    }
    const eng::Size& cardSize = cardPrize->getContentSize();
    const float w = cardSize.width;
    const float h = cardSize.height;
    const float lineHeight = 0.16f * getContentSize().height;
    cardPrize->setVisible(false);
    cardPrize->setCascadeOpacityEnabled(true);
    if (eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(
            numbered("card_label_", card.getCardLevel(), ".png"))) {
        plate->setPosition(0.85f * w, 0.9f * h);
        LabelNode::createOn(plate, std::to_string(card.getCardLevel()), eng::Vec2(0.5f, 0.5f),
                            0.18f, kTextColour);
        cardPrize->addChild(plate);
    }
    // The texts stand beside the card, not on it.
    eng::Node* captions = eng::Node::create();
    captions->setContentSize(cardSize);
    captions->setCascadeOpacityEnabled(true);
    cardPrize->addChild(captions);
    auto addText = [&](const std::string& text, float y, float scale, const eng::Color3B& colour) {
        LabelNode* label = textLabel(text, scale, colour);
        if (label == nullptr) {
            return;
        }
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        label->setAlignment(LL::LabelNode::TextAlignment::Left);
        label->setLineHeight(lineHeight);
        label->setPosition(1.1f * w, y * h);
        captions->addChild(label);
    };
    addText(localized(context->cardNameAtType(type)), 0.7f, 0.35f, kCardNameColour);
    addText("\"" + localized(context->nameAtLevelName(context->cardLevelNameAtType(type))) + "\"",
            0.5f, 0.25f, kCardTextColour);
    addText(bonusText(context->getIncreaseCardTime(card)), 0.35f, 0.25f, kCardTextColour);
    cardGlow = eng::Sprite::createWithSpriteFrameName("card_glow.png");
    if (cardGlow != nullptr) {
        cardGlow->setPosition(0.5f * w, 0.5f * h);
        cardGlow->runAction(eng::Sequence::create(wait(0.38f), eng::FadeOut::create(0.2f)));
        cardPrize->addChild(cardGlow, -1);
    }

    const eng::Vec2 at = prizeBox != nullptr ? prizeBox->getPosition() : eng::Vec2();
    eng::Sprite* cardIn = eng::Sprite::createWithSpriteFrameName("card_in_0001.png");
    if (cardIn != nullptr) {
        cardIn->setPosition(at);
        addChild(cardIn, kPrizeZ);
        playOnce(cardIn, "card_in_%.4i.png", kPrizeFrameSeconds,
                 eng::Sequence::create(eng::CallFunc::create([this] {
                                           if (cardPrize == nullptr) {
                                               return;
                                           }
                                           cardPrize->setVisible(true);
                                           cardPrize->setScale(1.05f);
                                           cardPrize->runAction(eng::Sequence::create(
                                               scaleTo(0.2f, 0.97f), easeOut(scaleTo(0.2f, 1.0f))));
                                           if (tutorialStep == 3 || tutorialStep == 6) {
                                               showHandToTouchForNode(
                                                   cardPrize, nullptr, kCentreHand,
                                                   loopHandWhileStep(tutorialStep));
                                           }
                                       }),
                                       eng::RemoveSelf::create()));
    } else {
        cardPrize->setVisible(true);
    }
    if (eng::Sprite* lines = eng::Sprite::createWithSpriteFrameName("card_speedlins0001.png")) {
        lines->setPosition(at);
        lines->setVisible(false);
        addChild(lines, kPrizeZ);
        eng::Animate* animate =
            eng::Animate::create(frames("card_speedlins%.4i.png", kPrizeFrameSeconds));
        if (animate != nullptr) {
            lines->runAction(eng::Sequence::create(wait(0.2f), eng::Show::create(), animate,
                                                   eng::RemoveSelf::create()));
        }
    }
    // The card shows itself once its entrance has played.
    placePrize(cardPrize);
}

void SelectLevelScreen::placePrize(eng::Sprite* prize) {
    if (prize != nullptr) {
        if (prizeBox != nullptr) {
            prize->setPosition(prizeBox->getPosition());
        }
        addChild(prize, kPrizeZ);
        if (prize != cardPrize) {
            prize->setScale(0.0f);
            prize->runAction(eng::EaseBackOut::create(scaleTo(0.2f, 1.0f)));
        }
        showTapToClaim(prize);
        if (prizeAmount > 0) {
            if (eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("prize_gems_bg.png")) {
                const eng::Size& size = prize->getContentSize();
                badge->setPosition(0.9f * size.width, 0.1f * size.height);
                LabelNode::createOn(badge, std::to_string(prizeAmount), eng::Vec2(0.5f, 0.5f),
                                    0.25f, kTextColour);
                prize->addChild(badge, kAmountBadgeZ);
            }
        }
    }
    removeAndClear(prizeBox);
}

void SelectLevelScreen::showTapToClaim(eng::Sprite* sprite) {
    removeChildByTag(kClaimPointerTag);
    eng::Sprite* pointer = eng::Sprite::createWithSpriteFrameName("universal_pointer.png");
    if (pointer == nullptr || sprite == nullptr) {
        return;
    }
    const bool english = LL::LanguageManager::shared()->getCurrentLanguage() == "en";
    const eng::Size& size = getContentSize();
    const float width = sprite->getContentSize().width;
    pointer->setPosition(0.5f * size.width - (english ? 0.9f : 0.95f) * width, 0.5f * size.height);
    pointer->setCascadeOpacityEnabled(true);
    if (LabelNode* caption = textLabel(localized("tap to claim"), 0.25f)) {
        const eng::Size& pointerSize = pointer->getContentSize();
        caption->setLineHeight(0.16f * size.height);
        caption->setPosition((english ? 0.0f : -0.1f) * pointerSize.width,
                             kClaimCaptionShare * pointerSize.height);
        pointer->addChild(caption);
    }
    addChild(pointer, kHelpZ, kClaimPointerTag);
    pointer->setScale(0.0f);
    pointer->setOpacity(0);
    pointer->runAction(eng::Spawn::create(eng::EaseBackOut::create(scaleTo(0.5f, 1.0f)),
                                          eng::FadeIn::create(0.5f)));
}

// ---- Claiming --------------------------------------------------------------------------------

eng::Sprite* SelectLevelScreen::getPrize() const {
    if (gemsPrize != nullptr) {
        return gemsPrize;
    }
    return energyPrize != nullptr ? energyPrize : cardPrize;
}

bool SelectLevelScreen::tapOnPrize(const eng::Vec2& location) {
    if (prizeBox != nullptr && gemsButton == nullptr && videoButton == nullptr &&
        prizeBox->getNumberOfRunningActions() == 0 && touches(prizeBox, location)) {
        openPrize();
        return true;
    }
    eng::Sprite* prize = getPrize();
    if (prize != nullptr && !isPrizeTaken && prize->isVisible() && touches(prize, location)) {
        claimPrize();
        return true;
    }
    return false;
}

void SelectLevelScreen::claimPrize() {
    isPrizeTaken = true;
    removeChildByTag(kClaimPointerTag);
    eng::Layer* ui = getUILayer();
    const eng::Size& size = getContentSize();
    if (gemsPrize != nullptr) {
        gemsToFly = prizeAmount;
        eng::Sprite* icon = getGemIconSprite();
        const eng::Vec2 target = icon != nullptr ? positionIn(ui, icon) : eng::Vec2();
        flyCurrency("gem_icon.png", 1.0f, eng::Vec2(0.7f * size.width, 0.5f * size.height), target,
                    true);
    } else if (energyPrize != nullptr) {
        cakesToFly = prizeAmount;
        eng::Vec2 target(0.0f, size.height);
        if (PushButton* energy = getButtonEnergy()) {
            const eng::Size& button = energy->getContentSize();
            target = eng::Vec2(0.5f * button.width, size.height - 0.5f * button.height);
        }
        flyCurrency("cake_prize.png", 0.4f, eng::Vec2(0.3f * size.width, 0.5f * size.height),
                    target, false);
    } else if (cardPrize != nullptr) {
        flyCardPrize();
    }
}

void SelectLevelScreen::flyCurrency(const std::string& frameName, float scale,
                                    const eng::Vec2& control, const eng::Vec2& target, bool gems) {
    eng::Layer* ui = getUILayer();
    eng::Sprite* prize = getPrize();
    const eng::Vec2 from = positionIn(ui, prize);
    for (int i = 0; i < prizeAmount; ++i) {
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frameName);
        if (icon == nullptr) {
            continue;
        }
        const bool last = i == prizeAmount - 1;
        icon->setScale(scale);
        icon->setPosition(from);
        icon->setVisible(false);
        ui->addChild(icon, kFlyingIconZ, i);
        icon->runAction(eng::Sequence::create(
            wait(static_cast<float>(i) * kIconSpacingSeconds), eng::Show::create(),
            eng::CallFunc::create([prize, last, gems] {
                if (last) {
                    prize->runAction(eng::Sequence::create(scaleTo(0.1f, gems ? 0.5f : 0.4f),
                                                           eng::Hide::create()));
                }
            }),
            bezierTo(control, target),
            eng::CallFunc::create([this, gems, last] { currencyArrived(gems, last); }),
            eng::RemoveSelf::create()));
    }
    if (prizeAmount <= 0) {
        prizeClaimed();
    }
}

void SelectLevelScreen::currencyArrived(bool gems, bool last) {
    GameContext* context = GameContext::shared();
    if (gems) {
        context->playSound("prize_gems_claim", false);
        if (eng::Sprite* icon = getGemIconSprite()) {
            icon->runAction(pulse());
        }
        gemsToFly -= 1;
        changeGemsCount(context->getGemsCount() - gemsToFly);
    } else {
        context->playSound("prize_energy_claim", false);
        if (PushButton* energy = getButtonEnergy()) {
            energy->runAction(pulse());
        }
        cakesToFly -= 1;
        changeEnergyCountValue(context->getEnergyCount() - cakesToFly);
    }
    if (last) {
        prizeClaimed();
    }
}

void SelectLevelScreen::flyCardPrize() {
    if (tutorialStep == 3 || tutorialStep == 6) {
        handOut();
        setTutorialStep(tutorialStep + 1);
    }
    const eng::Size& size = getContentSize();
    const eng::Vec2 target =
        cardsButton != nullptr ? positionIn(this, cardsButton) : eng::Vec2(size.width, 0.0f);
    cardPrize->removeAllChildren();
    cardGlow = nullptr;
    cardPrize->runAction(eng::Sequence::create(
        eng::Spawn::create(scaleTo(kFlightSeconds, 0.2f),
                           bezierTo(eng::Vec2(0.8f * size.width, 0.8f * size.height), target),
                           eng::RotateBy::create(kFlightSeconds, 360.0f)),
        eng::CallFunc::create([this] {
            GameContext::shared()->playSound("cards_drop", false);
            if (cardsButton != nullptr) {
                cardsButton->runAction(pulse());
            }
            prizeClaimed();
            if (cardsButton != nullptr &&
                cardsButton->getChildByName(CardsTimer::kBadgeName) == nullptr) {
                cardsTimer->makeCardTimer(true);
            }
        })));
}

void SelectLevelScreen::prizeClaimed() {
    removeAndClear(gemsPrize);
    removeAndClear(energyPrize);
    removeAndClear(cardPrize);
    createBox(kExtraBoxPrice);
    isPrizeTaken = false;
}

}  // namespace Bolo
