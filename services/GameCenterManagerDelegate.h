#pragma once

#include <string>

namespace eng {
class SpriteFrame;
}  // namespace eng

namespace LL {

// What the game-services manager tells the game: the player has signed in (the game then
// asks for the leaderboard's players), and a player's picture has arrived.
class GameCenterManagerDelegate {
public:
    virtual void localPlayerSignedIn() = 0;
    virtual void playerPictureLoaded(const std::string& playerId, eng::SpriteFrame* frame) = 0;

protected:
    ~GameCenterManagerDelegate() = default;
};

}  // namespace LL
