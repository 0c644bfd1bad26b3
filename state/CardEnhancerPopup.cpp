/*
 * Builds the card enhancer's board and takes an upgrade from a placed pair to a collected card.
 * The state decides what a press of the button does: merge the pair, speed up a running upgrade or
 * collect a finished one. The new card's type and level are kept in members, while the context's
 * slot keeps them with the end time, and a reopened popup is restored from that slot. A one-second
 * timer compares the end time with the clock and turns a finished upgrade into one ready to
 * collect. The preview node, looked up on the board by name, carries the new card and the
 * countdown.
 */
#include "state/CardEnhancerPopup.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "foundation/LanguageManager.h"
#include "services/FlurryManager.h"
#include "services/LocalNotificationsManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/RefreshLocalNotifications.h"
#include "shell/ll/ResourceManager.h"
#include "shell/ll/ScreenLayer.h"
#include "state/CardEnhancerLayout.h"
#include "state/CardPicture.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace enhancer;

CardEnhancerPopup* CardEnhancerPopup::create() {
    return eng::createObject<CardEnhancerPopup>();
}

// Defined here because the header only forward-declares DraggedCard, and destroying the popup
// releases its RefPtr members of that type.
CardEnhancerPopup::~CardEnhancerPopup() = default;

bool CardEnhancerPopup::init() {
    if (!Popup::init(false)) {
        return false;
    }
    setTag(LL::ScreenLayer::kCardEnhancerTag);
    // The sheets go in before anything is built, since the sprites below are made from frame names
    // looked up in this cache.
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    frames->addSpriteFramesWithFile(kCardsSheet);

    board_ = eng::Sprite::createWithSpriteFrameName(kBackground);
    // An empty sprite stands in for a missing background, so the building steps below can use the
    // board without null checks.
    if (board_ == nullptr) {
        board_ = eng::Sprite::create();
    }
    eng::Node* frame = board_;
    const eng::Size& size = frame->getContentSize();
    closeButton_ = PushButton::create("popups_close_button.png");
    closeButton_->setPosition(size.width * 0.95f, size.height * 0.95f);
    closeButton_->addClickEventListener([this](eng::Ref*) { close(); });
    frame->addChild(closeButton_, 1);

    // One card's picture gives the size that the strip's height, its spacing and its rise are
    // computed from. With no such frame the size keeps its default.
    if (eng::Sprite* sample =
            eng::Sprite::createWithSpriteFrameName(GameContext::shared()->cardFileIconAtType(1))) {
        cardSize_ = sample->getContentSize();
    }
    buildTitles();
    buildSlots();
    buildEnhanceButton();
    makeScroll();
    fitOnScreen();
    // The strip starts two card heights below its place, and willShowed raises it by the same
    // amount. This must follow fitOnScreen, which reads the strip's final position as the lower
    // edge of what has to fit.
    scroll_->setPositionY(scroll_->getPositionY() - 2.0f * cardSize_.height);
    schedule([this](float) { updateTimer(); }, 1.0f, kTimerKey);
    // Comes last because restoring an upgrade changes the button and adds the preview to the
    // board, so both must already exist.
    openWithStoredUpgrade();
    return true;
}

// The board with the strip below it is taller than a wide screen: the popup's content is the
// board shrunk until the title's plate and the strip both show.
void CardEnhancerPopup::fitOnScreen() {
    // The title plate is centred at kTitleY and sticks out above that point by half its height, so
    // the top to fit is the plate's upper edge, not the board's.
    const float top = board_->getContentSize().height * kTitleY + kTitlePlateHalf;
    setBoardFittedOnScreen(board_, scroll_->getPositionY(), top, kScreenShare);
}

void CardEnhancerPopup::buildTitles() {
    eng::Node* frame = board_;
    eng::Sprite* prompt = addSprite(frame, "card_popup_prompt_bg.png", 0.5f, 0.87f);
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    const double baseScale = resources->getBaseScale();
    // Characters are drawn at a size that grows with the base scale: on a big screen the
    // prompt is made at half of it and shown twice as big, the same size but sharper. The
    // bitmap font does not grow, so it keeps its scale.
    const bool large =
        baseScale >= 4.0 && LL::LanguageManager::shared()->selectLanguageIsCharacters();
    // The base scale is shared by everything the resource manager serves, so it is halved just for
    // making this one label and put back right after it.
    if (large) {
        resources->setBaseScale(baseScale / 2.0);
    }
    LabelNode::createOn(prompt, localized("merge two identical cards"), eng::Vec2(0.5f, 0.5f),
                        large ? 2.0f * kPromptScale : kPromptScale, kBonusColour);
    if (large) {
        resources->setBaseScale(baseScale);
    }
    // After the prompt: the title's ribbon lies over the top of the prompt's plate rather than
    // under it, where the plate would cover the title's letters.
    eng::Sprite* title = addSprite(frame, "card_popup_title_bg.png", 0.5f, kTitleY);
    LabelNode::createOn(title, localized("card enhancer"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                        kPlainTitleColour);
}

void CardEnhancerPopup::buildSlots() {
    eng::Node* frame = board_;
    leftSlot_ = addSprite(frame, "card_popup_no_activ_card.png", 0.28f, kSlotY);
    leftSlot_->setRotation(-kSlotTilt);
    leftSlot_->setScale(kSlotScale);
    rightSlot_ = addSprite(frame, "card_popup_no_activ_card.png", 0.72f, kSlotY);
    rightSlot_->setRotation(kSlotTilt);
    rightSlot_->setScale(kSlotScale);
}

void CardEnhancerPopup::buildEnhanceButton() {
    eng::Node* frame = board_;
    // The second sprite is the look of the disabled button, which is how it appears until a pair
    // is placed or an upgrade is under way.
    enhanceButton_ = PushButton::createWithClickedNode(
        eng::Sprite::createWithSpriteFrameName("universal_button.png"),
        eng::Sprite::createWithSpriteFrameName("card_popup_no_activ_button.png"));
    const eng::Size& size = frame->getContentSize();
    enhanceButton_->setPosition(size.width * 0.5f, size.height * kButtonY);
    frame->addChild(enhanceButton_, 1);
    // The highlight lies over the normal look and shrinks with it when pressed.
    eng::Node* look = enhanceButton_->getClickedNode();
    highlight_ =
        addSprite(look != nullptr ? look : enhanceButton_, "rate_popup_button.png", 0.5f, 0.5f);
    highlight_->setVisible(false);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setScale(kTitleScale);
    }
    enhanceButton_->addClickEventListener(
        [this](eng::Ref* sender) { enhanceButtonAction(sender); });
    setButtonIdle();
}

void CardEnhancerPopup::setButton(bool enabled, bool highlighted) {
    enhanceButton_->setEnabled(enabled);
    highlight_->setVisible(highlighted);
    LabelNode* title = enhanceButton_->getTitleLabel();
    if (highlighted && title != nullptr) {
        // The button put the title on its look: it goes over the highlight.
        title->removeFromParent();
        const eng::Size& size = highlight_->getContentSize();
        title->setPosition(size.width * 0.5f, size.height * 0.5f);
        highlight_->addChild(title);
    }
}

// The button's look with nothing to merge: disabled, without highlight and with a dimmed title.
// Used when the popup is built and again after a card is collected.
void CardEnhancerPopup::setButtonIdle() {
    setButton(false, false);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("enhance"));
        title->setColor(kPlainTitleColour);
        title->setOpacity(kDimTitle);
    }
}

void CardEnhancerPopup::setButtonCollect() {
    setButton(true, true);
    enhanceButton_->removeChildByName("base_node");
    enhanceButton_->removeChildByName("clock");
    // The price label is a child of the base node removed above, so the pointer is cleared with
    // it; updateTimer checks it for null before writing.
    priceLabel_ = nullptr;
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("collect"));
        title->setColor(kActiveTitleColour);
        title->setOpacity(255);
    }
}

// Puts the gem, the price and the clock on the button. Nodes left from an earlier call are removed
// by name first, so a second call replaces them instead of stacking another set.
void CardEnhancerPopup::showPriceNode(int price) {
    enhanceButton_->removeChildByName("base_node");
    enhanceButton_->removeChildByName("clock");
    eng::Node* base = eng::Node::create();
    const eng::Size& size = enhanceButton_->getContentSize();
    base->setContentSize(size);
    enhanceButton_->addChild(base, 2, "base_node");
    eng::Sprite* gem = addSprite(base, "gem_icon.png", 0.38f, 0.5f);
    priceLabel_ = LabelNode::createOn(base, std::to_string(price), eng::Vec2(0.5f, 0.5f), 0.45f,
                                      kPriceColour);
    if (priceLabel_ != nullptr) {
        // Anchored at its left edge, the number grows to the right as it gets longer and keeps its
        // distance from the gem.
        priceLabel_->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        priceLabel_->setPositionX(gem->getPositionX() + gem->getContentSize().width * 0.6f);
    }
    // speedUp charges this remembered amount, so the price taken is the one last set here or by
    // updateTimer.
    shownPrice_ = price;
    eng::Sprite* clock = addSprite(enhanceButton_, "clock_button.png", 0.0f, 1.0f, "clock");
    clock->setLocalZOrder(3);
}

// Rebuilds the resulting card from the stored type and level, so it is meaningful only between the
// start of an upgrade and the end of collect, which zeroes both.
Card CardEnhancerPopup::getNewCard() const {
    Card card = Card::createWithType(newType_);
    card.setCardLevel(newLevel_);
    return card;
}

// Takes the card being made, not one of the two merged: callers must have set the new type and
// level first. The result can have a fraction, as the context's multiplier is applied to it.
float CardEnhancerPopup::upgradeMinutes(const Card& card) const {
    GameContext* context = GameContext::shared();
    return static_cast<float>(context->getUpgradeCardTime(card)) *
           context->getCraftTimeMultiplayer();
}

// ---- Opening and showing --------------------------------------------------------------------

void CardEnhancerPopup::openWithStoredUpgrade() {
    // The slot holds the type, the level of the resulting card and the end time in seconds, in
    // that order. Type 0 marks an empty slot, which is what collect writes back.
    const eng::ValueVector upgrade = GameContext::shared()->getUpgradeCard();
    const int type = upgrade.empty() ? 0 : upgrade[0].asInt();
    if (type == 0 || upgrade.size() < 3) {
        return;
    }
    newType_ = type;
    newLevel_ = upgrade[1].asInt();
    const std::int64_t left = upgrade[2].asInt64() - now();
    // The end time passed while the popup was closed: the card is ready at once, with no price or
    // countdown to build.
    if (left <= 0) {
        state_ = kReady;
        setButtonCollect();
        showUpgradingCard(false);
        return;
    }
    state_ = kUpgrading;
    enhanceButton_->setEnabled(true);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString("");
    }
    // This price is a first value: updateTimer, called below, replaces it with its own rounding.
    // The price node and the timer plate must both exist before that call, because it writes to
    // their labels.
    showPriceNode(static_cast<int>(left / 60 + 1));
    showUpgradingCard(true);
    updateTimer();
}

// The preview holding the card the upgrade makes: greyed with the animation and the timer
// while it runs, white once it is ready.
void CardEnhancerPopup::showUpgradingCard(bool running) {
    eng::Node* frame = board_;
    eng::Node* shadow = frame->getChildByName(kPreviewName);
    // After a merge the preview may already be on the board. On reopening it is made here from a
    // card one level lower, because makeShadowCard shows the level above the card it is given: for
    // a new card of level 3 it gets level 2.
    if (shadow == nullptr) {
        Card source = getNewCard();
        source.setCardLevel(newLevel_ - 1);
        shadow = makeShadowCard(source);
        const eng::Size& size = frame->getContentSize();
        shadow->setPosition(size.width * 0.5f, size.height * kPreviewY);
        frame->addChild(shadow, 2, kPreviewName);
    }
    // The card covers the bonus texts of the preview.
    for (const char* name : {"bonus_now", "bonus_next", kCardPlateName}) {
        if (eng::Node* text = shadow->getChildByName(name)) {
            text->setVisible(false);
        }
    }
    shadow->removeChildByName("timer");
    // The label went with the timer plate removed above. While it is null updateTimer leaves the
    // texts alone, and it is set again below only for a running upgrade.
    timerLabel_ = nullptr;
    eng::Node* card = shadow->getChildByName("card");
    // The card picture is made once and reused, so finishing an upgrade just recolours the one
    // already shown.
    if (card == nullptr) {
        card = makeCardPicture(getNewCard());
        const eng::Size& size = shadow->getContentSize();
        card->setPosition(size.width * 0.5f, size.height * 0.5f);
        shadow->addChild(card, 1, "card");
    }
    if (!running) {
        card->setColor(eng::Color3B::WHITE);
        shadow->removeChildByName("anim");
        return;
    }
    card->setColor(kGreyed);
    // The animation's sheet is loaded only when an upgrade is shown running, unlike the sheets
    // init loads for every opening.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAnimationSheet);
    if (eng::Animation* animation = LL::ResourceManager::shared()->animationWithPattern(
            "card_enhancer%.4i.png", 1.0f / 30.0f, 1, -1)) {
        eng::Sprite* anim = eng::Sprite::create();
        const eng::Size& size = shadow->getContentSize();
        anim->setPosition(size.width * 0.5f, size.height * 0.5f);
        shadow->addChild(anim, 2, "anim");
        anim->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    }
    eng::Sprite* plate = addSprite(shadow, "cards_timer_bg.png", 0.5f, 0.0f, "timer");
    plate->setLocalZOrder(3);
    timerLabel_ = LabelNode::createOn(plate, "", eng::Vec2(0.5f, 0.5f), 0.2f, eng::Color3B::WHITE);
}

void CardEnhancerPopup::willShowed() {
    Popup::willShowed();
    GameContext::shared()->playSound("popup_in", false);
    // A relative move that exactly undoes the lowering done in init, so the strip ends where
    // makeScroll put it.
    scroll_->runAction(eng::EaseBackOut::create(
        eng::MoveBy::create(kRiseSeconds, eng::Vec2(0.0f, 2.0f * cardSize_.height))));
}

// ---- The button -----------------------------------------------------------------------------

void CardEnhancerPopup::enhanceButtonAction(eng::Ref* /*sender*/) {
    if (isHiding() || touchLock_) {
        return;
    }
    switch (state_) {
        case kPairPlaced:
            merge();
            break;
        case kUpgrading:
            speedUp();
            break;
        case kReady:
            collect();
            break;
        default:
            break;
    }
    // Runs after the action, so the callback sees the new state. It also runs when the action did
    // nothing, as with too few gems. The popup is retained and the function copied, so the
    // callback may drop the popup or replace the stored function while it is running.
    if (enhancePressedCallback) {
        eng::RefPtr<CardEnhancerPopup> alive(this);
        auto callback = enhancePressedCallback;
        callback(this);
    }
}

void CardEnhancerPopup::merge() {
    if (!leftCard_ || !rightCard_) {
        return;
    }
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("cards_popup_enhance");
    context->addProgressToMission(kEnhancedCardMissionType, 1, true);
    state_ = kUpgrading;
    setButton(false, false);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString("");
    }
    // The card is copied before the context removes it. The pair is taken to be equal here: the
    // new type and level come from the left card alone.
    const Card left = leftCard_->getCard();
    newType_ = left.getCardType();
    newLevel_ = left.getCardLevel() + 1;
    context->removeCard(left);
    context->removeCard(rightCard_->getCard());
    const float minutes = upgradeMinutes(getNewCard());
    // Minutes are cut to a whole price while the seconds keep the fraction: 2.5 minutes show a
    // price of 2 and run for 150 seconds. Once the cards land, updateTimer shows the price rounded
    // up, here 3.
    showPriceNode(static_cast<int>(minutes));
    const auto seconds = static_cast<std::int64_t>(minutes * 60.0f);
    // The upgrade is stored before the flight begins, so closing the popup during the animation
    // loses neither the cards nor the end time.
    context->startUpgradeCard(getNewCard(), now() + seconds);
    // Planned at once: a popup closed during the cards' flight still reminds the player.
    planNotification(seconds);

    eng::Node* shadow = board_->getChildByName(kPreviewName);
    const eng::Vec2 target = shadow != nullptr ? shadow->getPosition() : eng::Vec2();
    // Makes a new action at each call, because the two cards need one each.
    auto flight = [target] {
        return eng::Spawn::create(eng::MoveTo::create(kFlightSeconds, target),
                                  eng::RotateTo::create(kFlightSeconds, 0.0f));
    };
    leftCard_->runAction(eng::Sequence::create(flight(), eng::RemoveSelf::create()));
    // Only the right card carries the callback, so the landing is handled once. The button,
    // disabled since the start of the merge, is enabled again here, when the preview shows the
    // running upgrade.
    rightCard_->runAction(eng::Sequence::create(flight(), eng::CallFunc::create([this] {
                                                    eng::RefPtr<CardEnhancerPopup> alive(this);
                                                    showUpgradingCard(true);
                                                    enhanceButton_->setEnabled(true);
                                                    updateTimer();
                                                }),
                                                eng::RemoveSelf::create()));
    // Empties the slots at once; the flying cards stay in the scene under their parents until
    // their sequences remove them.
    leftCard_ = nullptr;
    rightCard_ = nullptr;
}

void CardEnhancerPopup::planNotification(std::int64_t seconds) {
    // Cancelling by name first keeps a reminder of an earlier upgrade from firing beside the new
    // one.
    LL::LocalNotificationsManager::shared()->cancelLocalNotificationByName(kNotificationName);
    launchNamedNotification(kNotificationName, localized("notification card ready"), seconds);
}

void CardEnhancerPopup::speedUp() {
    GameContext* context = GameContext::shared();
    // With too few gems the press changes nothing and the upgrade goes on. A price of 0, as
    // updateTimer sets in tutorial state 1, passes and takes no gems.
    if (context->getGemsCount() < shownPrice_) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("cards_popup_speedup_gems");
    if (shownPrice_ > 0) {
        context->subGems(shownPrice_);
    }
    finishUpgrade();
    // Stores the same card again with the present moment as its end, so a popup closed before
    // collecting finds it ready when reopened.
    context->startUpgradeCard(getNewCard(), now());
    LL::LocalNotificationsManager::shared()->cancelLocalNotificationByName(kNotificationName);
}

// Shared by the paid and the timed ending. Leaving kUpgrading also stops updateTimer from acting
// on later ticks.
void CardEnhancerPopup::finishUpgrade() {
    state_ = kReady;
    setButtonCollect();
    showUpgradingCard(false);
}

void CardEnhancerPopup::collect() {
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("cards_popup_collect");
    state_ = kIdle;
    setButtonIdle();
    // A copy is taken because the type and level behind getNewCard are zeroed at the end.
    const Card card = getNewCard();
    context->addCard(card);
    context->saveCardsToParse();
    context->addProgressToMission(kCardMissionType, 1, true);
    addCardToDeck(card);
    // The new card is already in its deck; this pass then moves single cards between the available
    // and unavailable decks.
    reorderScroll(true);
    board_->removeChildByName(kPreviewName);
    timerLabel_ = nullptr;
    // A card of type 0 empties the slot. If the old entry stayed, the next opening would offer the
    // same card for collecting again.
    context->startUpgradeCard(Card::createWithType(0), 0);
    newType_ = 0;
    newLevel_ = 0;
}

void CardEnhancerPopup::updateTimer() {
    if (state_ != kUpgrading) {
        return;
    }
    GameContext* context = GameContext::shared();
    // Once a second while the popup is open: the slot as the context keeps it, not copied.
    const eng::ValueVector& upgrade = context->upgradeCardSlot();
    if (upgrade.size() < 3 || upgrade[0].asInt() == 0) {
        return;
    }
    const std::int64_t left = upgrade[2].asInt64() - now();
    // Checked before the labels, so an upgrade can finish even when no countdown is on screen.
    if (left < 1) {
        finishUpgrade();
        return;
    }
    // There is no countdown label while the merged cards are still flying; the price then stays as
    // merge set it.
    if (timerLabel_ == nullptr) {
        return;
    }
    // One gem for each started minute: 60 seconds left cost 1, 61 cost 2. Subtracting 1 first
    // keeps full minutes from being rounded up to the next.
    shownPrice_ = context->getTutorialState() == 1 ? 0 : static_cast<int>((left - 1) / 60 + 1);
    if (priceLabel_ != nullptr) {
        priceLabel_->setString(std::to_string(shownPrice_));
    }
    timerLabel_->setString(GameContext::secondsToTimeString(left));
}

// ---- Closing --------------------------------------------------------------------------------

void CardEnhancerPopup::close() {
    // A second press during the hiding would otherwise log the closing and start it again.
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("cards_popup_close");
    hide(true);
}

// The back key closes the popup only in tutorial states 0 and 14; in the others the key does
// nothing here.
void CardEnhancerPopup::backKeyHandler() {
    const int tutorial = GameContext::shared()->getTutorialState();
    if (tutorial == 0 || tutorial == 14) {
        close();
    }
}

}  // namespace Bolo
