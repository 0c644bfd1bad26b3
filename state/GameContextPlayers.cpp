// Leaderboard players and the friends' score backend's record of the player.
#include <memory>

#include "engine/media/SpriteFrame.h"
#include "services/FacebookFriend.h"
#include "services/GameCenterManager.h"
#include "services/ParseManager.h"
#include "state/GameContext.h"
#include "state/PlayerGameCenter.h"

namespace Bolo {

namespace {

// Turns leaderboard scores into the player list and merges the score backend's record into the
// local profile. requestPlayers() works asynchronously: when scores arrive it rebuilds players_
// and me_, runs the stored callback, updates the friends mission and asks for photos. Pictures
// that arrive separately are matched by player id.
constexpr int kFriendsMissionType = 3;
constexpr float kPhotoSize = 100.0f;

// The first word of a display name; a name that starts with a blank, or has none, stays whole.
std::string firstWord(const std::string& name) {
    const std::size_t blank = name.find(' ');
    if (blank == std::string::npos || blank == 0) {
        return name;
    }
    return name.substr(0, blank);
}

}  // namespace

// There is one callback slot, so a new request replaces the callback of one still under way, and
// nullptr clears it. The old list stays in place until the scores arrive.
void GameContext::requestPlayers(PlayersCallback callback) {
    playersCallback_ = std::move(callback);
    LL::GameCenterManager::shared()->loadScores(
        kMainLeaderboardId, [this](LL::GameCenterManager* manager,
                                   const std::vector<LL::GameCenterScore>& scores, bool failed) {
            const std::string& localId = manager->getLocalPlayer().playerID;
            players_.clear();
            // Stays null if none of the new scores belongs to the local player.
            me_.reset();
            for (const LL::GameCenterScore& score : scores) {
                auto player = std::make_shared<PlayerGameCenter>();
                player->setIsMe(score.isMe);
                player->setGameCenterID(score.playerID);
                player->setName(firstWord(score.name));
                player->setScore(score.value);
                players_.push_back(player);
                // An unknown local player (empty id) matches nobody.
                if (player->getIsMe() || (!localId.empty() && score.playerID == localId)) {
                    me_ = player;
                }
            }
            // Runs after a failure too, with false, when the list has already been replaced by
            // whatever scores came.
            if (playersCallback_) {
                playersCallback_(this, !failed);
            }
            // The player does not count as a friend: 5 entries give 4. An empty list gives -1,
            // which cannot raise a progress of zero or more.
            setProgressToMission(kFriendsMissionType, static_cast<int>(players_.size()) - 1, false);
            // The list may be replaced while photos are asked for.
            const std::vector<std::shared_ptr<Player>> players = players_;
            for (const std::shared_ptr<Player>& player : players) {
                player->requestPhoto(eng::Size(kPhotoSize, kPhotoSize), [](Player* owner, bool) {
                    owner->setPlayerPhoto(owner->getPlayerPhoto());
                });
            }
        });
}

// Updates every entry with this id and skips those that already show the frame.
void GameContext::AddImageToPlayer(const std::string& playerId, eng::SpriteFrame* frame) {
    for (const std::shared_ptr<Player>& player : players_) {
        if (player->getGameCenterID() != playerId || player->getPlayerPhoto() == frame) {
            continue;
        }
        player->setPlayerPhoto(frame);
    }
}

void GameContext::localPlayerSignedIn() {
    requestPlayers(nullptr);
}

void GameContext::playerPictureLoaded(const std::string& playerId, eng::SpriteFrame* frame) {
    AddImageToPlayer(playerId, frame);
}

void GameContext::friendsLoaded() {
    LL::FacebookFriend* self = LL::ParseManager::shared()->getSelfData();
    if (self == nullptr) {
        return;
    }
    if (self->getScore() > getBestScore()) {
        setBestScore(self->getScore());
    }
    const int rank = getRank();
    // Rank decides first, and progress only between equal ranks: a backend record of rank 4 with
    // progress 10 replaces rank 3 with progress 80. Both values are taken together, so they always
    // come from one record.
    if (self->getRank() > rank ||
        (self->getRank() == rank && self->getCurrentRankProgress() > getCurrentRankProgress())) {
        setRank(self->getRank());
        setCurrentRankProgress(self->getCurrentRankProgress());
    }
}

}  // namespace Bolo
