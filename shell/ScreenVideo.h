#pragma once

#include <string>

#include "engine/ui/VideoPlayer.h"

namespace Bolo {

// A player of `file` covering `screen`, centred on it and telling `onEvent` what the video
// does; the caller adds it and starts it. Null when the player cannot be made.
eng::VideoPlayer* createScreenVideoPlayer(const eng::Node& screen, const std::string& file,
                                          eng::VideoPlayer::EventCallback onEvent);

}  // namespace Bolo
