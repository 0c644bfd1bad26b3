#pragma once

#include <string>

namespace LL {

// The signed-in player as the game services describe it.
struct GameCenterPlayer {
    std::string playerID;
    std::string alias;
    std::string displayName;
    bool isAuthenticated = false;
};

}  // namespace LL
