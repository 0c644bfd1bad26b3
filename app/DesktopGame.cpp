/*
 * Puts a desktop host in place, launches the game, then starts the level asked for. The order
 * matters: the host is already current when the game's own launch code runs, and a failed launch
 * skips the level.
 */
#include "app/DesktopGame.h"

#include <filesystem>

#include "app/LevelShortcut.h"
#include "engine/files/FileUtils.h"
#include "host/Host.h"
#include "services/hosts/DesktopHost.h"

namespace app_detail {

DesktopHostOwner::~DesktopHostOwner() {
    // Clears the current host only if it is still this one, so a host installed later is left
    // alone.
    if (host_ && &LL::Host::current() == host_.get()) {
        LL::Host::setCurrent(nullptr);
    }
}

void DesktopHostOwner::installHost(bool realTime, const DesktopCloud& cloud) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string directory = files.getWritablePath();
    files.createDirectory(directory);
    std::string cloudDirectory = cloud.directory;
    if (!cloudDirectory.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(cloudDirectory, error);
        // If the path cannot be made absolute, it is used as given.
        cloudDirectory = error ? cloudDirectory : absolute.string();
    }
    host_ = std::make_unique<LL::DesktopHost>(directory, cloudDirectory);
    host_->setRealTime(realTime);
    host_->getSavedGames().setOffline(cloud.offline);
    host_->signInSilently();
    LL::Host::setCurrent(host_.get());
}

}  // namespace app_detail

bool DesktopGame::applicationDidFinishLaunching() {
    installHost(realTime_, cloud_);
    if (!Bolo::AppDelegate::applicationDidFinishLaunching()) {
        return false;
    }
    if (!level_.empty() && !startLevelThroughLoadingScreen(level_, launchError_)) {
        launchError_ = "cannot start --level " + level_ + ": " + launchError_;
        return false;
    }
    return true;
}
