/*
 * Passes the desktop host's video and notices on to the platform's overlay. The host is asked for
 * at each call and not kept, because it is null until the launch; until then there is nothing to
 * show or skip.
 */
#include "app/HostOverlaySource.h"

#include "app/DesktopGame.h"
#include "services/hosts/DesktopHost.h"

std::optional<platform::OverlaySource::Video> HostOverlaySource::coveringVideo() const {
    const LL::DesktopHost* host = game_.getDesktopHost();
    if (host == nullptr) {
        return std::nullopt;
    }
    const std::optional<LL::DesktopHost::Video> video = host->getScreen().getVideo();
    if (!video) {
        return std::nullopt;
    }
    return Video{video->seconds, video->secondsLeft};
}

void HostOverlaySource::skipVideo() {
    if (LL::DesktopHost* host = game_.getDesktopHost()) {
        host->skipVideo();
    }
}

std::vector<std::string> HostOverlaySource::noticeLines() const {
    const LL::DesktopHost* host = game_.getDesktopHost();
    return host != nullptr ? host->getScreen().getNotices() : std::vector<std::string>();
}
