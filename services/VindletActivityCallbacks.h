#pragma once

#include <string>
#include <vector>

#include "services/GameCenterScore.h"

namespace LL {

// The native callbacks of the host activity. A host calls them from any of its threads; each
// copies its arguments and queues the work for the main thread, where the game services hear
// of it (when they are the platform's class). The director must exist, as it does from launch
// to teardown.
struct VindletActivityCallbacks {
    static void authenticateCallback(bool failed);
    static void loadImageCallback(const std::string& playerId,
                                  const std::vector<unsigned char>& image);
    static void loadPlayerImageCallback(const std::string& playerId, bool loaded);
    static void shareCallback(bool completed);
    // The host's score objects, field by field ("name", "playerID", "alias", "isMe",
    // "formattedValue", "value"), in the host's order.
    static void loadScoresCallback(const std::vector<GameCenterScore>& scores, bool failed);
};

}  // namespace LL
