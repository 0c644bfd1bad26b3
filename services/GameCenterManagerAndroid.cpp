/*
 * Drives the platform's game services through host calls and takes the host's reports back in the
 * methods named Callback. A request stores its callback as the mark that it is pending, and the
 * report empties the field before calling it, so a callback may start the next request. Saved
 * games run as one synchronisation at a time: it begins in synchronizeInternal(), the host answers
 * with load, save or conflict reports, and finishSynchronization() returns the state to Idle.
 * Every way out of a run has to reach that last method, or later runs would be refused or queued
 * for good.
 */
#include "services/GameCenterManagerAndroid.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "foundation/Utilities.h"
#include "host/Host.h"
#include "host/HostMethods.h"
#include "services/GameCenterManagerDelegate.h"
#include "services/Save.h"

namespace LL {

namespace {

void dispatch(const char* eventName) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

}  // namespace

const char* GameCenterManagerAndroid::sharePictureName() {
    return BOLO_SHARE_PICTURE_NAME;
}

const char* GameCenterManagerAndroid::coverPictureName() {
    return BOLO_COVER_PICTURE_NAME;
}

GameCenterManagerAndroid::~GameCenterManagerAndroid() = default;

// ---- Sign-in ---------------------------------------------------------------------------------

bool GameCenterManagerAndroid::isAuthenticated() {
    // Asked of the host each time; the sign-in state is not stored here.
    return Host::callBool(HostMethods::isAuthenticated);
}

void GameCenterManagerAndroid::authenticate(AuthenticateCallback callback) {
    // A callback given while signed in, or while another sign-in is pending, is dropped uncalled,
    // so callers check isAuthenticated() first.
    if (isAuthenticated() || authenticateCallback_) {
        return;
    }
    // An empty callback still marks the sign-in as pending.
    authenticateCallback_ =
        callback ? std::move(callback) : [](GameCenterManager*, bool /*failed*/) {};
    if (!Host::call(HostMethods::authenticate)) {
        // The field is emptied before the call, so the callback may try to sign in again.
        std::exchange(authenticateCallback_, nullptr)(this, true);
    }
}

void GameCenterManagerAndroid::authenticateCallback(bool failed) {
    if (AuthenticateCallback callback = std::exchange(authenticateCallback_, nullptr)) {
        callback(this, failed);
    }
    // The delegate hears of a successful sign-in even when no callback was pending, and after the
    // callback when there was one.
    if (GameCenterManagerDelegate* delegate = getDelegate(); !failed && delegate != nullptr) {
        delegate->localPlayerSignedIn();
    }
}

// ---- Leaderboards and achievements -----------------------------------------------------------

void GameCenterManagerAndroid::sendScore(long long score, const std::string& leaderboardId) {
    if (isAuthenticated()) {
        // The host takes the leaderboard id first, the reverse of this method's own order.
        Host::call(HostMethods::submitScore, {leaderboardId, static_cast<std::int64_t>(score)});
    }
}

void GameCenterManagerAndroid::unlockAchievement(const std::string& achievementId) {
    if (isAuthenticated()) {
        Host::call(HostMethods::unlockAchievement, {achievementId});
    }
}

void GameCenterManagerAndroid::setProgressAchievement(const std::string& achievementId,
                                                      int progress, int target) {
    // Unlike scores and unlocks, progress is passed on without asking whether the player is signed
    // in.
    Host::call(
        HostMethods::setProgressAchievement,
        {achievementId, static_cast<std::int32_t>(progress), static_cast<std::int32_t>(target)});
}

// Nothing is sent for a percentage; progress and completion go through setProgressAchievement()
// and unlockAchievement().
void GameCenterManagerAndroid::submitAchievement(const std::string& /*achievementId*/,
                                                 double /*percent*/, bool /*showBanner*/) {}

void GameCenterManagerAndroid::resetAchievements() {}

void GameCenterManagerAndroid::loadScores(const std::string& leaderboardId,
                                          LoadScoresCallback callback) {
    // Signed out, the callback is never called.
    if (!isAuthenticated() || loadScoresCallback_) {
        // One load runs at a time, whatever the leaderboard: a second request is dropped along
        // with its callback.
        return;
    }
    loadScoresCallback_ =
        callback ? std::move(callback)
                 : [](GameCenterManager*, const std::vector<GameCenterScore>&, bool /*failed*/) {};
    // A call the host does not take is answered at once with no scores and failed set, which also
    // frees the field for the next load.
    if (!Host::call(HostMethods::loadScores, {leaderboardId})) {
        std::exchange(loadScoresCallback_, nullptr)(this, {}, true);
    }
}

void GameCenterManagerAndroid::loadScoresCallback(const std::vector<GameCenterScore>& scores,
                                                  bool failed) {
    if (LoadScoresCallback callback = std::exchange(loadScoresCallback_, nullptr)) {
        callback(this, scores, failed);
    }
}

void GameCenterManagerAndroid::loadPlayerImage(const std::string& /*playerId*/, eng::Size /*size*/,
                                               LoadPlayerImageCallback /*callback*/) {}

void GameCenterManagerAndroid::loadPlayerImageCallback(const std::string& playerId, bool loaded) {
    if (LoadPlayerImageCallback callback = std::exchange(loadPlayerImageCallback_, nullptr)) {
        callback(this, eng::SpriteFrameCache::getInstance()->findSpriteFrame(playerId), loaded);
    }
}

void GameCenterManagerAndroid::loadImageCallback(const std::string& playerId,
                                                 const std::vector<unsigned char>& image) {
    if (playerId.empty()) {
        eng::logWarning("a player picture without a player id is dropped");
        return;
    }
    // The decoder warns, naming the player, about data it cannot read.
    eng::Image* picture = eng::Image::createWithImageData(image, "picture of player " + playerId);
    if (picture == nullptr || picture->isEmpty()) {
        return;
    }
    // The player id is the key in both the texture cache and the frame cache.
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(picture, playerId);
    eng::SpriteFrame* frame =
        texture != nullptr ? eng::SpriteFrame::createWithTexture(texture) : nullptr;
    if (frame == nullptr) {
        return;
    }
    // Cached before the delegate is told, so the frame can already be looked up by player id from
    // inside that call.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(frame, playerId);
    if (GameCenterManagerDelegate* delegate = getDelegate()) {
        delegate->playerPictureLoaded(playerId, frame);
    }
}

void GameCenterManagerAndroid::showLeaderboards() {
    if (isAuthenticated()) {
        Host::call(HostMethods::showLeaderboards);
        return;
    }
    // The request is repeated once sign-in succeeds, on the manager passed in, so nothing needs
    // capturing; after a failure it is forgotten.
    authenticate([](GameCenterManager* manager, bool failed) {
        if (!failed) {
            manager->showLeaderboards();
        }
    });
}

void GameCenterManagerAndroid::showAchievements() {
    if (isAuthenticated()) {
        Host::call(HostMethods::showAchievements);
        return;
    }
    authenticate([](GameCenterManager* manager, bool failed) {
        if (!failed) {
            manager->showAchievements();
        }
    });
}

// ---- Sharing and the store page --------------------------------------------------------------

void GameCenterManagerAndroid::share(const std::string& text, eng::Image* image) {
    // A host that cannot share still completes, so that the screens waiting for it go on.
    if (!Host::has(HostMethods::share)) {
        dispatch("ShareControllerCompleted");
        return;
    }
    // The text is shared even when there is no picture or it could not be written; the path is
    // then empty.
    Host::call(HostMethods::share, {text, writeSharePicture(image)});
}

void GameCenterManagerAndroid::shareCallback(bool completed) {
    dispatch(completed ? "ShareControllerCompleted" : "ShareControllerDone");
}

std::string GameCenterManagerAndroid::writeSharePicture(eng::Image* image) {
    if (image == nullptr || image->isEmpty()) {
        return "";
    }
    // The file name is fixed, so each share overwrites the picture of the last one. It is appended
    // directly, so the writable path must end with a separator.
    const std::string path = eng::FileUtils::getInstance().getWritablePath() + sharePictureName();
    return image->saveToFile(path) ? path : "";
}

void GameCenterManagerAndroid::rateIt(const std::string& applicationId) {
    if (eng::Application* application = eng::Application::getInstance()) {
        application->openURL("market://details?id=" + applicationId);
    }
}

// ---- Saved games -----------------------------------------------------------------------------

void GameCenterManagerAndroid::showSaves(SavesCallback selected, SavesCallback finished) {
    // A visit counts as pending until both fields are empty, which after a choice means until the
    // synchronisation that follows has ended.
    if (savesSelectedCallback_ || savesFinishedCallback_) {
        return;
    }
    if (!isAuthenticated()) {
        // The lambda's captures are const, so the second showSaves() gets copies. If the sign-in
        // fails, neither callback is called.
        authenticate([selected = std::move(selected), finished = std::move(finished)](
                         GameCenterManager* manager, bool failed) {
            if (!failed) {
                manager->showSaves(selected, finished);
            }
        });
        return;
    }
    // Empty callbacks still mark the visit as pending.
    auto nothing = [](bool) {};
    savesSelectedCallback_ = selected ? std::move(selected) : nothing;
    savesFinishedCallback_ = finished ? std::move(finished) : nothing;
    if (!Host::call(HostMethods::showSaves)) {
        // Both fields are empty before the callback hears false, so it may open the saved games
        // again. The finished callback is let go uncalled, as no synchronisation will follow.
        savesFinishedCallback_ = nullptr;
        std::exchange(savesSelectedCallback_, nullptr)(false);
    }
}

void GameCenterManagerAndroid::showSavesCallback(bool selected) {
    // Read before the exchange below empties the field.
    const bool wasPending = static_cast<bool>(savesSelectedCallback_);
    if (SavesCallback callback = std::exchange(savesSelectedCallback_, nullptr)) {
        callback(selected);
    }
    if (selected) {
        if (syncState_ == SyncState::Idle) {
            synchronizeInternal(SyncState::AfterSavedGames);
        } else {
            // The choice waits for the running synchronisation. With an automatic run under way
            // the count goes to 1; when that run ends, finishSynchronization() takes it back to 0
            // and starts the run that serves this visit.
            ++pendingSynchronizations_;
        }
    }
    // Closing without a choice starts no run that would release the finished callback. Left in
    // place, it would make showSaves() refuse later visits.
    if (!selected || !wasPending) {
        savesFinishedCallback_ = nullptr;
    }
}

void GameCenterManagerAndroid::synchronize() {
    if (syncState_ != SyncState::Idle) {
        return;
    }
    const std::int64_t now = eng::Clock::current().nowSeconds();
    if (now - lastSynchronizationStart_ < kSynchronizeIntervalSeconds) {
        return;
    }
    // Stamped before the sign-in check, so an attempt while signed out uses up the interval too
    // and the host is not asked again on each call.
    lastSynchronizationStart_ = now;
    if (isAuthenticated()) {
        synchronizeInternal(SyncState::Automatic);
    }
}

void GameCenterManagerAndroid::synchronizeInternal(SyncState state) {
    beginSynchronization(state);
    // A call the host does not take ends the run as succeeded, so a waiting visit still gets its
    // finished callback and the state does not stay busy.
    if (!Host::call(HostMethods::synchronize, {std::string(snapshotName)})) {
        finishSynchronization(true);
    }
}

// Needs no isSynchronizing() check: from Idle, finishSynchronization() calls no callback.
void GameCenterManagerAndroid::syncFinishedCallback(bool succeeded) {
    finishSynchronization(succeeded);
}

bool GameCenterManagerAndroid::isSynchronizing(const char* report) const {
    if (syncState_ != SyncState::Idle) {
        return true;
    }
    // A report no synchronisation asked for would apply or overwrite progress unasked.
    eng::logWarning("saved games: a %s report arrived with no synchronisation running; ignored",
                    report);
    return false;
}

void GameCenterManagerAndroid::loadCallback(const std::string& slot,
                                            const std::vector<signed char>& data) {
    if (!isSynchronizing("load")) {
        return;
    }
    Save local;
    std::vector<signed char> merged;
    // The record is checked before and after the merge. If either check fails, merged stays empty
    // and the game's progress is not touched.
    if (local.ok()) {
        local.merge(data);
        if (local.ok()) {
            local.apply();
            merged = local.data();
        }
    }
    // Called even with empty data, since saveToSnapshot() then leaves the slot alone and ends the
    // run as failed.
    saveToSnapshot(slot, merged);
}

void GameCenterManagerAndroid::saveCallback(const std::string& slot) {
    if (!isSynchronizing("save")) {
        return;
    }
    // The local progress is stored as it is, with no merge, because this report brings no data
    // from the slot.
    const Save local;
    saveToSnapshot(slot, local.data());
}

void GameCenterManagerAndroid::mergeCallback(const std::string& firstSlot,
                                             const std::string& secondSlot,
                                             const std::vector<signed char>& firstData,
                                             const std::vector<signed char>& secondData) {
    if (!isSynchronizing("conflict")) {
        return;
    }
    // Either version may be unreadable: the other one then stands alone, and with neither the
    // local progress resolves the conflict, so that no version of the slot is wiped.
    Save resolved(firstData);
    if (resolved.ok()) {
        resolved.merge(secondData);
    } else {
        resolved = Save(secondData);
    }
    // Covers both branches: a second version that is unreadable as well, and a merge that left the
    // record invalid.
    if (!resolved.ok()) {
        resolved = Save();
    }
    const std::vector<signed char> merged = resolved.data();
    // Even the local progress gave nothing to store, so the conflict is left unresolved and the
    // run ends as failed.
    if (merged.empty()) {
        finishSynchronization(false);
        return;
    }
    // The host takes unsigned bytes; the bit pattern is kept, so -1 becomes 255.
    const std::vector<std::uint8_t> bytes(merged.begin(), merged.end());
    // When the host takes the call the run stays open, and a later report has to end it.
    if (!Host::call(HostMethods::resolveConflict, {firstSlot, secondSlot, bytes})) {
        finishSynchronization(true);
    }
}

void GameCenterManagerAndroid::saveToSnapshot(const std::string& slot,
                                              const std::vector<signed char>& data) {
    if (data.empty()) {
        eng::logWarning("saved game \"%s\": no valid progress to store, the slot is left as it is",
                        slot.c_str());
        finishSynchronization(false);
        return;
    }
    // The cover picture may be ready only after this method has returned, so slot and data are
    // captured by value, and the use of this is tied to the manager's lifetime token.
    const auto store = eng::guarded(lifetime_.token(), [this, slot, data](eng::Image* image) {
        std::string path;
        if (image != nullptr) {
            const std::string file =
                eng::FileUtils::getInstance().getWritablePath() + coverPictureName();
            // A cover that cannot be written leaves the path empty; the record is sent all the
            // same.
            path = image->saveToFile(file) ? file : "";
        }
        const std::vector<std::uint8_t> bytes(data.begin(), data.end());
        if (!Host::call(HostMethods::saveToSnapshot, {slot, path, bytes})) {
            // Once the host has taken the record, the run ends through its own report; only a
            // refused call is finished here.
            finishSynchronization(true);
        }
    });
    // A sprite without its picture still stores the record, with no cover.
    eng::Sprite* cover = eng::Sprite::create(kCoverSpriteFile);
    Utilities::shared()->spriteToImage(cover, store);
}

void GameCenterManagerAndroid::finishSynchronization(bool succeeded) {
    // Set to Idle before any callback runs, so that a callback may start a new synchronisation.
    const SyncState finished = std::exchange(syncState_, SyncState::Idle);
    if (finished == SyncState::AfterSavedGames && savesFinishedCallback_) {
        SavesCallback callback = std::exchange(savesFinishedCallback_, nullptr);
        // With both fields empty, the callback can open the saved games again without being
        // refused by showSaves().
        savesSelectedCallback_ = nullptr;
        callback(succeeded);
    }
    // The state is checked again because the callback may have begun a run of its own; the queue
    // then waits for that one to end.
    if (syncState_ == SyncState::Idle && pendingSynchronizations_ > 0) {
        // Lowered before the start, because a refused host call comes straight back into this
        // method. With 2 waiting, the nested calls see 1 and then 0 and stop; lowered afterwards,
        // they would never end.
        --pendingSynchronizations_;
        synchronizeInternal(SyncState::AfterSavedGames);
    }
}

}  // namespace LL
