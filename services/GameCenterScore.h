#pragma once

#include <cstdint>
#include <string>

namespace LL {

// One entry of a leaderboard as the game services report it.
struct GameCenterScore {
    std::string name;
    std::string playerID;
    std::string alias;
    bool isMe = false;
    std::string formattedValue;
    std::int64_t value = 0;
};

}  // namespace LL
