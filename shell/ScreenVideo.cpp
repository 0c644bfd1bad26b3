/*
 * Sets up a video player over a whole screen node and returns it without a parent and not yet
 * playing.
 */
#include "shell/ScreenVideo.h"

#include <utility>

namespace Bolo {

eng::VideoPlayer* createScreenVideoPlayer(const eng::Node& screen, const std::string& file,
                                          eng::VideoPlayer::EventCallback onEvent) {
    eng::VideoPlayer* player = eng::VideoPlayer::create();
    if (player == nullptr) {
        return nullptr;
    }
    const eng::Size& size = screen.getContentSize();
    player->setContentSize(size);
    // With the middle as anchor, half the screen's size puts the player's centre on the screen's
    // centre.
    player->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    player->setPosition(size.width * 0.5f, size.height * 0.5f);
    player->setFileName(file);
    player->addEventListener(std::move(onEvent));
    return player;
}

}  // namespace Bolo
