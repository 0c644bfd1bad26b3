// Energy: the count and its cap, the one-unit clock, its catch-up after the background and at
// launch, and the reminder that all energy is back.
#include <algorithm>
#include <array>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "foundation/Date.h"
#include "foundation/LanguageManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"
#include "state/GameContext.h"
#include "state/ProfileKeys.h"

namespace Bolo {

namespace {

constexpr int kEnergyCardType = 100;
constexpr int kExtraEnergyCardType = 101;
constexpr int kEnergyCardBonus = 5;
constexpr std::array<int, 5> kExtraEnergyByLevel = {5, 10, 15, 20, 25};

eng::Scheduler& scheduler() {
    return *eng::Director::getInstance()->getScheduler();
}

}  // namespace

int GameContext::getExtraEnergy() {
    int extra = 0;
    for (const Card& card : collectedExtraCards_) {
        const int level = card.getCardLevel();
        if (card.getCardType() == kEnergyCardType) {
            extra += kEnergyCardBonus;
        } else if (card.getCardType() == kExtraEnergyCardType && level >= 1 &&
                   level <= static_cast<int>(kExtraEnergyByLevel.size())) {
            extra += kExtraEnergyByLevel[static_cast<std::size_t>(level - 1)];
        }
    }
    return extra;
}

int GameContext::getEnergyCap() {
    return kBaseEnergyCap + getExtraEnergy();
}

void GameContext::startRestoreEnergyTimer() {
    if (energyRestoreIsProcessed_) {
        return;
    }
    energyRestoreIsProcessed_ = true;
    scheduler().schedule([this](float) { restoreEnergyTimerTick(); }, this, 1.0f, kEnergyTimerKey);
}

void GameContext::stopRestoreEnergyTimer() {
    energyRestoreIsProcessed_ = false;
    scheduler().unschedule(kEnergyTimerKey, this);
}

void GameContext::restoreEnergyTimerTick() {
    setOneEnergyTime(getOneEnergyTime() - 1);
    if (getOneEnergyTime() > 0) {
        return;
    }
    const ProfileWriteBatch batch(this);
    const int cap = getEnergyCap();
    int count = getEnergyCount();
    if (count < cap) {
        ++count;
        setEnergyCount(count, true);
    }
    // A count above the cap keeps the clock running without gains.
    if (count == cap) {
        restoreAllEnergy();
    } else {
        setOneEnergyTime(kEnergyUnitSeconds);
        storeEnergyClock();
    }
}

void GameContext::subEnergy(bool scheduleReminder) {
    const ProfileWriteBatch batch(this);
    const int count = getEnergyCount();
    if (count == getEnergyCap()) {
        setOneEnergyTime(kEnergyUnitSeconds);
        storeEnergyClock();
        startRestoreEnergyTimer();
    }
    if (count < 1) {
        return;
    }
    setEnergyCount(count - 1, true);
    if (scheduleReminder) {
        planEnergyReminder(count - 1);
    }
}

void GameContext::addEnergy(bool scheduleReminder) {
    const int count = getEnergyCount();
    if (count + 1 >= getEnergyCap()) {
        restoreAllEnergy();
        return;
    }
    setEnergyCount(count + 1, true);
    if (scheduleReminder) {
        planEnergyReminder(count + 1);
    }
}

void GameContext::restoreAllEnergy() {
    stopRestoreEnergyTimer();
    // Filling never takes away what prizes put above the cap.
    setEnergyCount(std::max(getEnergyCount(), getEnergyCap()), true);
    LL::LocalNotificationsManager::shared()->cancelLocalNotificationByName(kEnergyNotificationName);
}

void GameContext::planEnergyReminder(int count) {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    notifications->cancelLocalNotificationByName(kEnergyNotificationName);
    LL::LocalNotification* notification = LL::LocalNotification::create();
    notification->setBudgeNumber(1);
    notification->setNotificationText(
        LL::LanguageManager::shared()->localizedString("all energy restored"));
    notification->setName(kEnergyNotificationName);
    notification->setSoundName("media/push_notification.wav");
    const int missing = getEnergyCap() - count;
    if (missing <= 0) {
        return;
    }
    notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(
        (missing - 1) * kEnergyUnitSeconds + getOneEnergyTime()));
    notifications->launchLocalNotification(notification);
}

void GameContext::storeEnergyClock() {
    const ProfileWriteBatch batch(this);
    setEnergyTimer(getOneEnergyTime());
    setEnergyDatePoint(LL::Date::create());
}

bool GameContext::hasStoredEnergyClock() {
    for (const char* key : {ProfileKeys::kEnergyTimer, ProfileKeys::kEnergyDatePoint}) {
        const eng::Value value = getValue(key);
        if (value.isNull() || value.asString().empty()) {
            return false;
        }
    }
    return true;
}

void GameContext::restoreEnergyInBackground() {
    storeEnergyClock();
}

void GameContext::restoreEnergyAtLaunch() {
    startRestoreEnergyTimer();
    // The clock takes up where the last process left it: the stored countdown is kept and
    // the time the game was closed is credited as a time in the background would be.
    if (hasStoredEnergyClock()) {
        restoreEnergyInRealTime();
        return;
    }
    // Nothing to take up: a whole unit to wait, not a free one at the first tick.
    setOneEnergyTime(kEnergyUnitSeconds);
    storeEnergyClock();
}

void GameContext::restoreEnergyInRealTime() {
    const std::int64_t now = eng::Clock::current().nowSeconds();
    const std::int64_t elapsed = now - getEnergyDatePoint()->timeIntervalSince1970();
    // A countdown out of a unit's range was not stored by the clock.
    const std::int64_t left = std::clamp<std::int64_t>(getEnergyTimer(), 0, kEnergyUnitSeconds);
    // The device clock was set back while the game was away: no time has passed for the
    // energy, so nothing is granted and the countdown stays where it was.
    if (elapsed < 0) {
        setOneEnergyTime(left);
        return;
    }
    if (elapsed < left) {
        setOneEnergyTime(left - elapsed);
        return;
    }
    const std::int64_t gained = (elapsed - left + kEnergyUnitSeconds) / kEnergyUnitSeconds;
    const int count = getEnergyCount();
    const int cap = getEnergyCap();
    const std::int64_t newCount = count + gained;
    const ProfileWriteBatch batch(this);
    if (newCount >= cap) {
        if (count < cap) {
            setEnergyCount(cap, true);
        }
        stopRestoreEnergyTimer();
        return;
    }
    setEnergyCount(static_cast<int>(newCount), true);
    setOneEnergyTime(kEnergyUnitSeconds - (elapsed - left) % kEnergyUnitSeconds);
    // The units credited are in the count: a later catch-up counts from here.
    storeEnergyClock();
}

}  // namespace Bolo
