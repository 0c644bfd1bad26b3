#pragma once

#include <string>

namespace Bolo {

// How the autoplay gets on from one screen or popup: everything the driver knows about the
// screens between the levels. A way names what to tap; a screen that moves on by itself (a
// film, the loading screen, a clock running out) has a way that taps nothing.
struct ScreenWay {
    enum class Tap {
        NOTHING,
        // The first visible, on-screen sprite of `frame`.
        FRAME,
        // The card enhancer: one step of merging the first pair of cards, or closing it.
        MERGE,
    };

    const char* className = "";
    Tap tap = Tap::NOTHING;
    const char* frame = "";
    // Where to tap when no sprite of that frame shows, as shares of the screen's size;
    // negative: nowhere.
    float fallbackX = -1.0f;
    float fallbackY = -1.0f;
    // Seconds the screen or popup is left alone after it appears, and between two taps when
    // the first did not take it away.
    double settleSeconds = 0.0;
    double retrySeconds = 1.0;
    // Closing the popup is not enough: the driver waits for an energy unit before going on.
    bool waitsForEnergy = false;
    // The screen that ends a run, its total on the cup of `kScoreCupFrame`.
    bool showsScore = false;
    // Where the runs start, and where one is over once its score has shown.
    bool isHome = false;
    // The cards' tutorial points with a hand: while one shows, the tap goes where it points.
    bool followsTutorialHand = false;
};

// The way on from the screen or popup of that class, or null for one the driver does not know.
const ScreenWay* wayOnFrom(const std::string& className);

// The score screen's total: the number on its cup.
inline constexpr const char* kScoreCupFrame = "score_screen_cup_bg.png";

}  // namespace Bolo
