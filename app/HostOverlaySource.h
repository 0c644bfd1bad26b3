#pragma once

#include "platform/OverlaySource.h"

class DesktopGame;

// What the desktop host of `game` shows over the game, for the platform's overlay: its
// rewarded video and its notice lines. Nothing before the game has launched.
class HostOverlaySource : public platform::OverlaySource {
public:
    explicit HostOverlaySource(const DesktopGame& game) : game_(game) {}

    std::optional<Video> coveringVideo() const override;
    void skipVideo() override;
    std::vector<std::string> noticeLines() const override;

private:
    const DesktopGame& game_;
};
