// The main screen's offers when it has appeared: the daily reward card and the free energy
// card, each flying onto the cards button once claimed.
#include <memory>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "flow/RateGamePopup.h"
#include "foundation/Date.h"
#include "foundation/LanguageManager.h"
#include "services/FlurryManager.h"
#include "services/LocalNotificationsManager.h"
#include "shell/PushButton.h"
#include "shell/RefreshLocalNotifications.h"
#include "state/AndroidCardPopup.h"
#include "state/CardDecks.h"
#include "state/CardPicture.h"
#include "state/CardsTimer.h"
#include "state/DailyRewardPopup.h"
#include "state/GameContext.h"
#include "state/LocalDays.h"

namespace Bolo {

namespace {

constexpr int kTutorialDone = 14;
constexpr int kCardMissionType = 2;
constexpr int kEnergyCardLevel = 5;
constexpr float kFlightTilt = 10.0f;
constexpr float kFlightDelay = 0.2f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightScale = 0.2f;
constexpr float kButtonBounce = 1.2f;
constexpr float kButtonBounceSeconds = 0.1f;

std::int64_t now() {
    return eng::Clock::current().nowSeconds();
}

// Where a popup's card picture stands on the screen; the screen's middle without one.
eng::Vec2 pictureOnScreen(const CardPopupBase& popup, const eng::Node& screen) {
    // The middle is taken in the picture's own space and then converted, so the positions and
    // scales of its parents are accounted for.
    if (const eng::Node* picture = popup.getCardPicture()) {
        const eng::Size& size = picture->getContentSize();
        return picture->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    const eng::Size& size = screen.getContentSize();
    return screen.convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace

// ---- Decks ----------------------------------------------------------------------------------

void MainScreen::makeDecks() {
    // The decks are a snapshot: a card collected later appears in them only after another call.
    decks_ = makeCardDecks(GameContext::shared()->getCollectedCardsVector());
}

bool MainScreen::isPairedCards() {
    makeDecks();
    return hasPairedDeck(decks_);
}

// Reads the decks as the last makeDecks left them, which is why showDailyRewardPopup rebuilds them
// before it asks for a card.
Card MainScreen::getUnpairedCard() {
    return unpairedCard(decks_);
}

// ---- Daily reward ---------------------------------------------------------------------------

void MainScreen::setDailyRewardFireDate() {
    // Both times are worked out from one reading of the clock. After a claim at 20:00 the reward
    // is due in 9 hours (32400 seconds) and the reminder in 16 hours (57600 seconds), unless the
    // clocks change that night.
    GameContext* context = GameContext::shared();
    const std::int64_t current = now();
    const std::int64_t available = nextLocalDayAt(current, kDailyRewardHour);
    context->setIsDailyRewardDone(false);
    context->setDailyRewardAvailableDate(LL::Date::createWithTimeIntervalSince1970(available));
    eng::log("%.f seconds to new reward.", static_cast<double>(available - current));
    const std::int64_t reminder = nextLocalDayAt(current, kDailyReminderHour) - current;
    eng::log("%.f seconds to push reward.", static_cast<double>(reminder));

    // The pending reminder is cancelled by name first, so that an earlier one doesn't fire
    // alongside the new one.
    LL::LocalNotificationsManager::shared()->cancelLocalNotificationByName(
        kDailyRewardNotification);
    launchNamedNotification(kDailyRewardNotification,
                            LL::LanguageManager::shared()->localizedString("daily_reward_push"),
                            reminder);
}

// Either starts the first cycle, offers a card that is due, or does neither. The rate prompt gets
// its turn when no reward popup went up and kids mode is off.
void MainScreen::showDailyRewardPopup() {
    GameContext* context = GameContext::shared();
    makeDecks();
    const bool done = context->getIsDailyRewardDone();
    const std::int64_t available = context->getDailyRewardAvailableDate()->timeIntervalSince1970();
    bool shown = false;
    // A date of zero together with the done flag means that no cycle has been started: the date is
    // set now and the first card comes on the next local day. With the flag clear, a zero date
    // lies in the past and the card is offered at once.
    if (context->getTutorialState() == kTutorialDone && done && available == 0) {
        setDailyRewardFireDate();
    } else if (!done && available < now()) {
        // A second copy of a lone level-1 card is preferred to a random one. If the random card
        // has type 0 as well, nothing is offered and the date stays as it is, so the next call
        // tries again.
        const Card unpaired = getUnpairedCard();
        const Card card = unpaired.getCardType() != 0 ? unpaired : context->getRandomCard();
        if (card.getCardType() != 0) {
            // Each way on from here has its matching makeCardTimer(true): at once in kids mode, in
            // claimDailyReward once the popup has hidden, or below when no popup could be made.
            cardsTimer_->makeCardTimer(false);
            // Kids mode books the card without asking, in the same order as claimDailyReward but
            // with no popup, event or flight.
            if (context->getKidsMode()) {
                context->addCard(card);
                context->saveCardsToParse();
                context->addProgressToMission(kCardMissionType, 1, true);
                cardsTimer_->makeCardTimer(true);
                setDailyRewardFireDate();
                return;
            }
            if (DailyRewardPopup* popup = DailyRewardPopup::create()) {
                // Kept in the member because the card is claimed only after the popup has hidden,
                // when this method has long returned.
                rewardCard_ = card;
                popup->setCard(card);
                // The picture's place has to be read while the popup is about to hide, but the
                // flight starts once it has hidden. The two callbacks share this point to pass it
                // on.
                auto from = std::make_shared<eng::Vec2>();
                popup->willHideCallback = eng::tiedTo(this, [this, from](LL::Popup* hiding) {
                    *from = pictureOnScreen(*static_cast<CardPopupBase*>(hiding), *this);
                });
                popup->didHideCallback = eng::tiedTo(
                    this, [this, from](LL::Popup*) { claimDailyReward(rewardCard_, *from); });
                popup->show(scene(), true);
                shown = true;
            } else {
                cardsTimer_->makeCardTimer(true);
            }
        }
    }
    if (!shown && !context->getKidsMode()) {
        tryShowRatePopup();
    }
}

// In the popup's callback `card` refers to rewardCard_ itself, so the member may be reset only at
// the very end, after the card has been booked and its flight picture made.
void MainScreen::claimDailyReward(const Card& card, eng::Vec2 from) {
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("daily_reward_popup_clame");
    context->addCard(card);
    context->saveCardsToParse();
    context->addProgressToMission(kCardMissionType, 1, true);
    cardsTimer_->makeCardTimer(true);
    setDailyRewardFireDate();
    flyCardToCardsButton(card, from);
    rewardCard_ = Card::createWithType(0);
}

// Counts the arrivals down and asks on the last one, until the player has gone to rate.
void MainScreen::tryShowRatePopup() {
    GameContext* context = GameContext::shared();
    if (context->getRateButtonPressed()) {
        return;
    }
    // From 3, the first two calls store 2 and 1 and the third asks. Asking leaves the count alone,
    // so later calls ask again until the rate button has been pressed.
    const int count = context->getCountToRate();
    if (count > 1) {
        context->setCountToRate(count - 1);
        return;
    }
    if (RateGamePopup* popup = RateGamePopup::create()) {
        popup->show(scene(), true);
    }
}

// ---- Energy card ----------------------------------------------------------------------------

bool MainScreen::hasAndroidCard() {
    for (const Card& card : GameContext::shared()->getCollectedExtraCardsVector()) {
        if (card.getCardType() == AndroidCardPopup::kCardType) {
            return true;
        }
    }
    return false;
}

void MainScreen::showAndroidCardPopup() {
    AndroidCardPopup* popup = AndroidCardPopup::create();
    if (popup == nullptr) {
        return;
    }
    // Works like the daily reward: the place is noted before the popup hides and the card is given
    // after. The card is built in the second callback, so the screen keeps nothing in between.
    auto from = std::make_shared<eng::Vec2>();
    popup->willHideCallback = eng::tiedTo(this, [this, from](LL::Popup* hiding) {
        *from = pictureOnScreen(*static_cast<CardPopupBase*>(hiding), *this);
    });
    popup->didHideCallback = eng::tiedTo(this, [this, from](LL::Popup*) {
        // The cards' sheet is loaded before flyCardToCardsButton builds the picture of the card.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(CardsTimer::kCardsSheet);
        Card card = Card::createWithType(AndroidCardPopup::kCardType);
        card.setCardLevel(kEnergyCardLevel);
        GameContext::shared()->setExtraCard(card);
        flyCardToCardsButton(card, *from);
    });
    popup->show(scene(), true);
}

// ---- The flight -----------------------------------------------------------------------------

void MainScreen::flyCardToCardsButton(const Card& card, eng::Vec2 from) {
    eng::Layer* ui = getUILayer();
    eng::Sprite* picture = makeCardPicture(card);
    picture->setRotation(kFlightTilt);
    // `from` is a world position and the picture becomes a child of the UI layer, so it is
    // converted into that layer's space.
    picture->setPosition(ui->convertToNodeSpace(from));
    ui->addChild(picture, 100);
    // The shrinking runs as an action of its own beside the flight below. Both wait 0.2 seconds
    // and last 0.5, so the card reaches its smallest size just as it lands.
    picture->runAction(eng::Sequence::create(eng::DelayTime::create(kFlightDelay),
                                             eng::ScaleTo::create(kFlightSeconds, kFlightScale)));

    const eng::Size& size = ui->getContentSize();
    // Serves as both control points of the curve, pulling the flight towards the upper right of
    // the layer before it turns to the button.
    const eng::Vec2 bend(size.width * 0.8f, size.height * 0.8f);
    PushButton* button = cardsButton_;
    const eng::Size& buttonSize = button->getContentSize();
    // The target is fixed now, by way of world space because the button may have another parent; a
    // button that moves during the flight is not followed.
    const eng::Vec2 target = ui->convertToNodeSpace(
        button->convertToWorldSpace(eng::Vec2(buttonSize.width * 0.5f, buttonSize.height * 0.5f)));
    picture->runAction(eng::Sequence::create(
        eng::DelayTime::create(kFlightDelay),
        eng::Spawn::create(eng::BezierTo::create(kFlightSeconds, {bend, bend, target}),
                           eng::RotateBy::create(kFlightSeconds, 360.0f)),
        eng::CallFunc::create([button] {
            // Runs at the landing: the sound, then a bounce of the button that ends at scale 1.
            // The picture removes itself last, as its remaining actions would go with it.
            GameContext::shared()->playSound("cards_drop", false);
            button->runAction(
                eng::Sequence::create(eng::ScaleTo::create(kButtonBounceSeconds, kButtonBounce),
                                      eng::ScaleTo::create(kButtonBounceSeconds, 1.0f)));
        }),
        eng::RemoveSelf::create()));
}

}  // namespace Bolo
