#pragma once

#include <memory>
#include <string>

namespace LL {

// Content placements of a promotion network. The game never calls it, and the phone has
// no such network: `shared()` answers null unless a platform installs an instance.
class PlayhavenManager {
public:
    static PlayhavenManager* shared();
    static void destroy();
    static void setShared(std::unique_ptr<PlayhavenManager> manager);

    PlayhavenManager() = default;
    PlayhavenManager(const PlayhavenManager&) = delete;
    PlayhavenManager& operator=(const PlayhavenManager&) = delete;
    virtual ~PlayhavenManager();

    virtual void sendRequest(const std::string& token, const std::string& secret) = 0;
    virtual void sendRequestWithPlacement(const std::string& token, const std::string& secret,
                                          const std::string& placement) = 0;
};

}  // namespace LL
