#pragma once

#include <string>
#include <vector>

#include "services/GameCenterScore.h"

namespace LL {

// Another player of the desktop's leaderboards, with the file name of its picture (in the
// same directory as the players file; empty for none).
struct DesktopHostPlayer {
    GameCenterScore score;
    std::string picture;
};

// The players file: a JSON list of objects with "playerID" (a non-empty string), "name" (a
// string), "score" (an integer) and, optionally, "picture" (a file name, no directory).
// A missing file holds no players. A malformed one warns once, naming the file and the fault,
// and holds no players.
std::vector<DesktopHostPlayer> readDesktopHostPlayers(const std::string& path);

}  // namespace LL
