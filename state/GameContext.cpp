/*
 * Creates and ends the one shared context, puts profile writes through one path and tells the
 * registered listeners of changes. The constructor makes the object the delegate of the ad and
 * game-services managers; the destructor takes that back and stops the energy clock. A value given
 * to setValue goes to the profile manager, is flushed at once while instant recording is on, and
 * is followed by a cloud synchronisation. Listeners are told from a copy of the list, so a
 * callback may register, unregister or set off another notification.
 */
#include "state/GameContext.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "foundation/ProfileManager.h"
#include "services/GameCenterManager.h"
#include "services/SuperSonicManager.h"
#include "state/GameContextDelegate.h"
#include "state/ProfileKeys.h"

namespace Bolo {

namespace {

GameContext* sharedContext = nullptr;

}  // namespace

GameContext* GameContext::shared() {
    if (sharedContext == nullptr) {
        // The pointer is assigned only once the constructor has returned, so nothing run by the
        // constructor may call shared(): it would still see null and build a second context.
        sharedContext = new GameContext();
    }
    return sharedContext;
}

bool GameContext::hasShared() {
    return sharedContext != nullptr;
}

void GameContext::destroy() {
    if (GameContext* context = sharedContext) {
        // Cleared before the release so that hasShared() already answers false for code that runs
        // from the destructor.
        sharedContext = nullptr;
        context->release();
    }
}

GameContext::GameContext() : profileManager_(std::make_unique<LL::ProfileManager>(false, nullptr)) {
    levelFactory_.addShippedLevels();
    soundFile_.reserve(64);
    LL::SuperSonicManager::setDelegate(this);
    LL::GameCenterManager::setDelegate(this);
}

GameContext::~GameContext() {
    // Another object may have taken the delegate's place since construction, so only a
    // registration that is still ours is cleared.
    if (LL::SuperSonicManager::getDelegate() == this) {
        LL::SuperSonicManager::setDelegate(nullptr);
    }
    if (LL::GameCenterManager::getDelegate() == this) {
        LL::GameCenterManager::setDelegate(nullptr);
    }
    // The scheduler keeps the context's address as the energy clock's target.
    if (energyRestoreIsProcessed_) {
        eng::Director::getInstance()->getScheduler()->unschedule(kEnergyTimerKey, this);
    }
}

LL::ProfileManager* GameContext::getProfileManager() {
    return profileManager_.get();
}

bool GameContext::getInstantlyRecordInProfile() {
    return instantlyRecordInProfile_;
}

void GameContext::setInstantlyRecordInProfile(bool instantly) {
    instantlyRecordInProfile_ = instantly;
    if (instantly) {
        // An inner ProfileWriteBatch restores false and writes nothing here; the outermost one
        // restores true, and this flush writes the whole group.
        profileManager_->flush();
    }
}

bool GameContext::getEnergyRestoreIsProcessed() {
    return energyRestoreIsProcessed_;
}

std::int64_t GameContext::getOneEnergyTime() {
    return oneEnergyTime_;
}

void GameContext::setOneEnergyTime(std::int64_t seconds) {
    // Stored before the listeners are told, so one that calls getOneEnergyTime() gets the new
    // value.
    oneEnergyTime_ = seconds;
    notifyListeners([seconds](GameContextDelegate& listener) {
        listener.changeRestoreEnergyTimerValue(static_cast<long>(seconds));
    });
}

bool GameContext::getCheat() {
    return cheat_;
}

void GameContext::setCheat(bool cheat) {
    cheat_ = cheat;
}

bool GameContext::getIsSomeButtonTouched() {
    return isSomeButtonTouched_;
}

void GameContext::setIsSomeButtonTouched(bool touched) {
    isSomeButtonTouched_ = touched;
}

bool GameContext::getIsGoOnPopupVideoWatched() {
    return isGoOnPopupVideoWatched_;
}

void GameContext::setIsGoOnPopupVideoWatched(bool watched) {
    isGoOnPopupVideoWatched_ = watched;
}

void GameContext::offerwallGemsEarned(int gems) {
    addGems(gems);
}

bool GameContext::backgroundMusicWanted() {
    return getMusicEnabled();
}

eng::Value GameContext::getValue(const std::string& key) {
    return profileManager_->getValue(key);
}

void GameContext::setValue(const eng::Value& value, const std::string& key) {
    if (key == ProfileKeys::kUpgradeCard) {
        // The cached slot is out of date from this write on; upgradeCardSlot() must read the
        // profile again.
        upgradeCardRead_ = false;
    }
    profileManager_->setValue(value, key);
    if (instantlyRecordInProfile_) {
        profileManager_->flush();
    }
    LL::GameCenterManager::shared()->synchronize();
}

void GameContext::addGameContextDelegate(eng::Ref* object) {
    if (object != nullptr && !listeners_.contains(object)) {
        listeners_.pushBack(object);
    }
}

void GameContext::removeGameContextDelegate(eng::Ref* object) {
    listeners_.eraseObject(object);
}

void GameContext::notifyListeners(const std::function<void(GameContextDelegate&)>& call) {
    // Depth 0 uses the first list, a notification started inside a callback the second, and so on.
    // Lists are held by pointer, so growing the vector here leaves the outer loop's list where it
    // is.
    if (notifiedListeners_.size() == notificationDepth_) {
        notifiedListeners_.push_back(std::make_unique<eng::RefVector<eng::Ref>>());
    }
    // A copy holds every listener alive, even one that unregisters while it is told; it lets
    // go of them all when the notification ends.
    eng::RefVector<eng::Ref>& listeners = *notifiedListeners_[notificationDepth_];
    listeners = listeners_;
    struct Depth {
        std::size_t& depth;
        eng::RefVector<eng::Ref>& listeners;
        ~Depth() {
            // Letting go may destroy a listener, whose destructor may notify in turn. The depth is
            // lowered only afterwards, so that such a call gets another list and not the one being
            // cleared.
            listeners.clear();
            --depth;
        }
    } const depth{++notificationDepth_, listeners};
    // A listener removed during the loop is still told this time; one added during it is first
    // told by the next notification.
    for (const eng::RefPtr<eng::Ref>& object : listeners) {
        if (auto* listener = dynamic_cast<GameContextDelegate*>(object.get())) {
            call(*listener);
        }
    }
}

}  // namespace Bolo
