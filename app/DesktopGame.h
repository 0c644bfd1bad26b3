#pragma once

#include "services/hosts/DesktopHost.h"
#include "shell/AppDelegate.h"

#include <memory>

namespace app_detail {
// Owns the desktop host. A base listed before the delegate, so the host outlives the
// delegate's teardown, which still talks to the services.
class DesktopHostOwner {
protected:
    DesktopHostOwner() = default;
    ~DesktopHostOwner();
    void installHost(bool realTime);

private:
    std::unique_ptr<LL::DesktopHost> host_;
};
}  // namespace app_detail

// The game as the desktop runs it: the application delegate with the desktop host behind the
// platform services, kept in the writable directory. `realTime` makes the host answer from
// its own thread after real delays (the window); otherwise it answers at fixed simulated
// delays, so that a seed and a script replay exactly.
class DesktopGame : private app_detail::DesktopHostOwner, public Bolo::AppDelegate {
public:
    explicit DesktopGame(bool realTime) : realTime_(realTime) {}
    bool applicationDidFinishLaunching() override;

private:
    bool realTime_;
};
