/*
 * Passes the saved-games helper's reports on to GameCenterManagerAndroid. Each static method wraps
 * its arguments in a lambda that calls the service method of the same name, and onMainThread hands
 * that lambda to postToPlatformClass. No result goes back to the caller.
 */
#include "services/SavedGamesHelperCallbacks.h"

#include <functional>
#include <utility>

#include "services/GameCenterManagerAndroid.h"
#include "services/PlatformCallback.h"

namespace LL {

namespace {

void onMainThread(std::function<void(GameCenterManagerAndroid&)> work) {
    postToPlatformClass<GameCenterManagerAndroid, GameCenterManager>(std::move(work));
}

}  // namespace

void SavedGamesHelperCallbacks::showSavesCallback(bool selected) {
    onMainThread(
        [selected](GameCenterManagerAndroid& services) { services.showSavesCallback(selected); });
}

void SavedGamesHelperCallbacks::saveCallback(const std::string& slot) {
    onMainThread([slot](GameCenterManagerAndroid& services) { services.saveCallback(slot); });
}

void SavedGamesHelperCallbacks::syncFinishedCallback(bool succeeded) {
    onMainThread([succeeded](GameCenterManagerAndroid& services) {
        services.syncFinishedCallback(succeeded);
    });
}

// The lambda captures by value because it runs after this call has returned, when references to
// the caller's slot and bytes could dangle.
void SavedGamesHelperCallbacks::loadCallback(const std::string& slot,
                                             const std::vector<signed char>& data) {
    onMainThread(
        [slot, data](GameCenterManagerAndroid& services) { services.loadCallback(slot, data); });
}

void SavedGamesHelperCallbacks::mergeCallback(const std::string& firstSlot,
                                              const std::string& secondSlot,
                                              const std::vector<signed char>& firstData,
                                              const std::vector<signed char>& secondData) {
    // Slots come first, then their data; each pair shares a type, so swapped arguments would still
    // compile and join a slot to the other's bytes.
    onMainThread(
        [firstSlot, secondSlot, firstData, secondData](GameCenterManagerAndroid& services) {
            services.mergeCallback(firstSlot, secondSlot, firstData, secondData);
        });
}

}  // namespace LL
