#pragma once

#include "state/Player.h"

namespace Bolo {

// A player of the platform's leaderboards, whose photo comes from the game services.
class PlayerGameCenter : public Player {
public:
    // Asks the game services for the photo unless the player has one already; the callback
    // then hears (player, false) at once.
    void requestPhoto(eng::Size size, PhotoCallback callback) override;
};

}  // namespace Bolo
