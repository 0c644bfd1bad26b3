#pragma once

#include "services/hosts/DesktopHost.h"
#include "shell/AppDelegate.h"

#include <memory>
#include <string>

// Where the desktop host keeps the saved games: `directory` (empty: "cloud" inside the
// writable directory; a relative one from the working directory), and whether the device is
// offline, keeping its saves to itself until a launch that is not.
struct DesktopCloud {
    std::string directory;
    bool offline = false;
};

namespace app_detail {
// Owns the desktop host. A base listed before the delegate, so the host outlives the
// delegate's teardown, which still talks to the services.
class DesktopHostOwner {
protected:
    DesktopHostOwner() = default;
    ~DesktopHostOwner();
    void installHost(bool realTime, const DesktopCloud& cloud);
    LL::DesktopHost* host() const { return host_.get(); }

private:
    std::unique_ptr<LL::DesktopHost> host_;
};
}  // namespace app_detail

// The game as the desktop runs it: the application delegate with the desktop host behind the
// platform services, kept in the writable directory. `realTime` makes the host answer from
// its own thread after real delays (the window); otherwise it answers at fixed simulated
// delays, so that a seed and a script replay exactly. With a `level`, the launch goes straight
// into that level through the loading screen instead of the splash's way, and fails when the
// level cannot be started. The desktop's player is signed in to the services from the start,
// so that the saved game follows the progress from the first launch.
class DesktopGame : private app_detail::DesktopHostOwner, public Bolo::AppDelegate {
public:
    explicit DesktopGame(bool realTime, std::string level = {}, DesktopCloud cloud = {})
        : realTime_(realTime), level_(std::move(level)), cloud_(std::move(cloud)) {}
    bool applicationDidFinishLaunching() override;

    // Null before the launch.
    LL::DesktopHost* getDesktopHost() const { return host(); }
    // Why the launch failed, when the desktop's part of it did (the level to start).
    const std::string& getLaunchError() const { return launchError_; }

private:
    bool realTime_;
    std::string level_;
    DesktopCloud cloud_;
    std::string launchError_;
};
