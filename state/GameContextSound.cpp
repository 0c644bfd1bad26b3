// Sound effects and the background track by the player's settings, and countdown texts.
#include <cinttypes>
#include <cstdio>

#include "engine/media/AudioEngine.h"
#include "state/GameContext.h"

namespace Bolo {

int GameContext::playSound(std::string_view name, bool loop) {
    if (!getSoundEnabled()) {
        return 0;
    }
    soundFile_.assign(name).append(1, '.').append(soundExtension_);
    return eng::AudioEngine::shared().playEffect(soundFile_, loop, 1.0f, 0.0f, 1.0f);
}

void GameContext::stopSound(int id) {
    eng::AudioEngine::shared().stopEffect(id);
}

void GameContext::stopAllSounds() {
    eng::AudioEngine::shared().stopAllEffects();
}

void GameContext::playMenuMusic() {
    playMusicTrack("music_menu.", menuMusicPlaying, gameMusicPlaying);
}

void GameContext::playGameMusic() {
    playMusicTrack("music_gameplay.", gameMusicPlaying, menuMusicPlaying);
}

// One track at a time: starting one stops the other; with music off, both are stopped.
void GameContext::playMusicTrack(const std::string& track, bool& playing, bool& otherPlaying) {
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    if (!getMusicEnabled()) {
        audio.stopBackgroundMusic();
        playing = false;
        otherPlaying = false;
        return;
    }
    if (otherPlaying) {
        audio.stopBackgroundMusic();
        otherPlaying = false;
    }
    if (!playing) {
        audio.playBackgroundMusic(track + musicExtension_, true);
        playing = true;
    }
}

void GameContext::stopMenuMusic() {
    if (getMusicEnabled()) {
        eng::AudioEngine::shared().stopBackgroundMusic();
        menuMusicPlaying = false;
    }
}

std::string GameContext::secondsToTimeString(std::int64_t seconds) {
    // Truncating division and remainder, so a negative count keeps its sign in every field.
    const std::int64_t minutes = (seconds / 60) % 60;
    const std::int64_t rest = seconds % 60;
    char text[64];
    if (seconds < -3599 || seconds >= 3600) {
        std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64 ":%.2" PRId64, seconds / 3600,
                      minutes, rest);
    } else if (minutes != 0) {
        std::snprintf(text, sizeof text, "%.2" PRId64 ":%.2" PRId64, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "0:%.2" PRId64, rest);
    }
    return text;
}

}  // namespace Bolo
