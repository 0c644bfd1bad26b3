/*
 * Gets a player's photo from the game services and reports it through the stored callback. A photo
 * already present is answered at once; otherwise the answer arrives in a lambda that holds the
 * player only weakly.
 */
#include "state/PlayerGameCenter.h"

#include <memory>
#include <utility>

#include "engine/media/SpriteFrame.h"
#include "services/GameCenterManager.h"

namespace Bolo {

void PlayerGameCenter::requestPhoto(eng::Size size, PhotoCallback callback) {
    photoCallback_ = std::move(callback);
    if (getPlayerPhoto() != nullptr) {
        if (photoCallback_) {
            photoCallback_(this, false);
        }
        return;
    }
    // The answer may come after the players list was replaced: it then finds no player.
    std::weak_ptr<Player> weakPlayer = weak_from_this();
    LL::GameCenterManager::shared()->loadPlayerImage(
        getGameCenterID(), size,
        [weakPlayer](LL::GameCenterManager*, eng::SpriteFrame* frame, bool ok) {
            // The locked pointer keeps the player alive until the callback returns, even if the
            // callback drops the list that owned it.
            const std::shared_ptr<Player> player = weakPlayer.lock();
            if (!player) {
                return;
            }
            auto* self = static_cast<PlayerGameCenter*>(player.get());
            // The frame is stored before the callback runs, so the callback can read it from the
            // player. A null frame leaves the photo unchanged, and the callback still hears `ok`.
            if (frame != nullptr) {
                self->setPlayerPhoto(frame);
            }
            if (self->photoCallback_) {
                self->photoCallback_(self, ok);
            }
        });
}

}  // namespace Bolo
