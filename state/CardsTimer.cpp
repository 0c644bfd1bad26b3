/*
 * Keeps one badge on the cards button in step with the upgrade slot. makeCardTimer reads the slot
 * and picks the badge: the pairs hint for an empty slot, a countdown while the end time lies
 * ahead, otherwise the check mark. A countdown schedules the screen's update, which has to call
 * updateCardTimer; that refreshes the label and swaps in the check mark when time is up. Badges go
 * up through placeBadge, which clears the previous one and timerLabel_.
 */
#include "state/CardsTimer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/UIScreenLayer.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr int kBadgeZ = 100;
constexpr float kGrowSeconds = 0.3f;
constexpr float kPulseWaitSeconds = 2.0f;
constexpr float kPulseStepSeconds = 0.2f;
constexpr float kPulseScale = 1.1f;
constexpr float kLabelScale = 0.22f;

// An index past the end gives an empty value, so a short or empty slot is not read out of bounds.
// That value is static because a reference to it is returned.
const eng::Value& elementAt(const eng::ValueVector& value, std::size_t index) {
    static const eng::Value kMissing;
    return index < value.size() ? value[index] : kMissing;
}

}  // namespace

CardsTimer::CardsTimer(UIScreenLayer* screen, PushButton* button)
    : screen_(screen), button_(button) {}

// The screen is not owned but is called here, so it must outlive this object.
CardsTimer::~CardsTimer() {
    if (screen_ != nullptr && button_ != nullptr) {
        screen_->unscheduleUpdate();
    }
}

void CardsTimer::makeCardTimer(bool show) {
    if (!show) {
        stopTimer();
        return;
    }
    addCardsSpriteFrames();
    const eng::ValueVector upgrade = GameContext::shared()->getUpgradeCard();
    // Type 0 stands for an empty slot; the hint then depends on whether the screen has cards to
    // pair.
    if (firstIntFromUpgradeCard(upgrade) == 0) {
        if (screen_ != nullptr && screen_->isPairedCards()) {
            addCardsTimer();
        }
        return;
    }
    if (timeFromUpgradeCard(upgrade) > 0) {
        // The label has to exist before updateCardTimer fills it, and filling it now saves waiting
        // for the next frame.
        scheduleUpdateCardTimer();
        addTimerBgWithLabel();
        updateCardTimer();
        return;
    }
    addCardsTimerCheck();
}

void CardsTimer::updateCardTimer() {
    // Every frame while a countdown runs: the slot as the context keeps it, not copied.
    const eng::ValueVector& upgrade = GameContext::shared()->upgradeCardSlot();
    if (firstIntFromUpgradeCard(upgrade) == 0) {
        return;
    }
    const std::int64_t left = timeFromUpgradeCard(upgrade);
    if (left <= 0) {
        // The update is stopped before the check mark goes up; otherwise each frame would replace
        // the badge and start its growth again.
        stopTimer();
        addCardsSpriteFrames();
        addCardsTimerCheck();
        return;
    }
    setTimerLabel(static_cast<long>(left));
}

void CardsTimer::addCardsTimer() {
    addPulsingBadge(kPairsFrame);
}

void CardsTimer::addCardsTimerCheck() {
    addPulsingBadge(kCheckFrame);
}

void CardsTimer::addPulsingBadge(const char* frameName) {
    eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName(frameName);
    if (badge == nullptr) {
        return;
    }
    placeBadge(badge);
    badge->runAction(
        eng::Sequence::create(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowSeconds, 1.0f)),
                              eng::CallFunc::create([badge] {
                                  // An endless action cannot be a step of a sequence, so a
                                  // callback starts it after the growth. One round takes 2.0 + 4 *
                                  // 0.2 = 2.8 seconds.
                                  badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
                                      eng::DelayTime::create(kPulseWaitSeconds),
                                      eng::ScaleTo::create(kPulseStepSeconds, kPulseScale),
                                      eng::ScaleTo::create(kPulseStepSeconds, 1.0f),
                                      eng::ScaleTo::create(kPulseStepSeconds, kPulseScale),
                                      eng::ScaleTo::create(kPulseStepSeconds, 1.0f))));
                              })));
}

void CardsTimer::addTimerBgWithLabel() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(UIScreenLayer::kButtonsSheet);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(kPlateFrame);
    if (plate == nullptr) {
        return;
    }
    plate->setFlippedY(true);
    placeBadge(plate);
    plate->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowSeconds, 1.0f)));
    // Made after placeBadge, because that call sets timerLabel_ to null.
    timerLabel_ = LabelNode::create("");
    if (timerLabel_ != nullptr) {
        const eng::Size& size = plate->getContentSize();
        timerLabel_->setScale(kLabelScale);
        timerLabel_->setPosition(0.5f * size.width, 0.6f * size.height);
        plate->addChild(timerLabel_);
    }
}

void CardsTimer::placeBadge(eng::Node* badge) {
    if (button_ == nullptr) {
        return;
    }
    // One badge at a time, whatever asked for it before.
    button_->removeChildByName(kBadgeName);
    // The label was a child of the badge just removed, so the pointer must not be kept.
    timerLabel_ = nullptr;
    const eng::Size& size = button_->getContentSize();
    badge->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // The foot stands 5% of the button's height above its top edge, and from scale 0 the caller's
    // action grows it upwards.
    badge->setPosition(0.5f * size.width, 1.05f * size.height);
    badge->setScale(0.0f);
    button_->addChild(badge, kBadgeZ, kBadgeName);
}

void CardsTimer::addCardsSpriteFrames() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCardsSheet);
}

void CardsTimer::stopTimer() {
    if (screen_ != nullptr) {
        screen_->unscheduleUpdate();
    }
    if (button_ != nullptr) {
        button_->removeChildByName(kBadgeName);
    }
    timerLabel_ = nullptr;
}

void CardsTimer::scheduleUpdateCardTimer() {
    if (screen_ != nullptr) {
        screen_->scheduleUpdate();
    }
}

bool CardsTimer::setTimerLabel(long seconds) {
    if (timerLabel_ == nullptr) {
        return false;
    }
    const std::string text = GameContext::secondsToTimeString(seconds);
    // The countdown ticks every frame but its text changes once a second.
    if (text != timerLabel_->getString()) {
        timerLabel_->setString(text);
    }
    return true;
}

int CardsTimer::firstIntFromUpgradeCard(const eng::ValueVector& value) {
    return elementAt(value, 0).asInt();
}

// An end time of 1060 at 1000 gives 60; at exactly 1060 the result is 0, which the callers treat
// as finished.
std::int64_t CardsTimer::timeFromUpgradeCard(const eng::ValueVector& value) {
    return elementAt(value, 2).asInt64() - eng::Clock::current().nowSeconds();
}

Card CardsTimer::createCard(const eng::ValueVector& value) {
    Card card = Card::createWithType(firstIntFromUpgradeCard(value));
    card.setCardLevel(elementAt(value, 1).asInt());
    return card;
}

}  // namespace Bolo
