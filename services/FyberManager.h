#pragma once

#include <memory>
#include <string>

namespace LL {

// A second rewarded-video network. The game never calls it.
class FyberManager {
public:
    static FyberManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<FyberManager> manager);

    FyberManager() = default;
    FyberManager(const FyberManager&) = delete;
    FyberManager& operator=(const FyberManager&) = delete;
    virtual ~FyberManager();

    virtual void startFyber(const std::string& applicationId, const std::string& securityToken) = 0;
    virtual void requestVideo() = 0;
    virtual void watchVideo() = 0;
    virtual bool hasVideo();
};

}  // namespace LL
