#pragma once

#include <memory>
#include <string>

namespace LL {

class SuperSonicManagerDelegate;

// The rewarded-video and offerwall network. Outcomes reach the screens as the custom events
// "SuperSonicWatchVideoEvent" and "SuperSonicWatchOfferwallEvent".
class SuperSonicManager {
public:
    static SuperSonicManager* shared();
    static void destroy();
    // Replaces the shared instance, which is then owned here; null leaves the next
    // `shared()` to create the platform class.
    static void setShared(std::unique_ptr<SuperSonicManager> manager);
    // The game's side of the rewards, not owned. It is kept apart from the instance so that it
    // outlives a replaced or re-created manager; its owner clears it before it goes.
    static void setDelegate(SuperSonicManagerDelegate* delegate);
    static SuperSonicManagerDelegate* getDelegate();

    SuperSonicManager() = default;
    SuperSonicManager(const SuperSonicManager&) = delete;
    SuperSonicManager& operator=(const SuperSonicManager&) = delete;
    virtual ~SuperSonicManager();

    virtual void startSuperSonic(const std::string& applicationKey) = 0;
    virtual void requestVideo() = 0;
    virtual void watchVideo() = 0;
    virtual bool hasVideo();
    virtual bool hasOfferwall();
    virtual void watchOfferwall() = 0;
    virtual int lastOfferwallReward();
    virtual void consumeLastOfferwallReward();
};

}  // namespace LL
