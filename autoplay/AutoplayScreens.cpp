#include "autoplay/AutoplayScreens.h"

#include <array>

namespace Bolo {

namespace {

using Tap = ScreenWay::Tap;

ScreenWay waits(const char* className) {
    ScreenWay way;
    way.className = className;
    return way;
}

ScreenWay taps(const char* className, const char* frame, double settleSeconds) {
    ScreenWay way;
    way.className = className;
    way.tap = Tap::FRAME;
    way.frame = frame;
    way.settleSeconds = settleSeconds;
    return way;
}

// A popup's entrance is over before the tap, so that the tap reaches its button.
constexpr double kPopupEntranceSeconds = 0.5;

ScreenWay closes(const char* className, bool waitsForEnergy) {
    ScreenWay way = taps(className, "popups_close_button.png", kPopupEntranceSeconds);
    way.waitsForEnergy = waitsForEnergy;
    return way;
}

// The run screen: the next button once it has slid in (after a boss), else the middle of the
// screen: a prize box or the prize it held (which fly home and offer the next box), or the next
// level's help animation, which starts the level. In the cards' tutorial, where its hand points.
ScreenWay runScreen() {
    ScreenWay way = taps("SelectLevelScreen", "next_button.png", 0.5);
    way.fallbackX = 0.5f;
    way.fallbackY = 0.5f;
    way.followsTutorialHand = true;
    return way;
}

// The card enhancer, once its strip has risen into place.
ScreenWay cardEnhancer() {
    ScreenWay way = waits("CardEnhancerPopup");
    way.tap = Tap::MERGE;
    way.settleSeconds = 1.0;
    return way;
}

ScreenWay home() {
    // The frog starts or resumes a run.
    ScreenWay way = taps("MainScreen", "main_screen_frog_body.png", 1.0);
    way.isHome = true;
    return way;
}

ScreenWay scoreScreen() {
    // After the count-up and the rank bar's settlement (and any new-rank popup).
    ScreenWay way = taps("ScoreScreen", "home_button.png", 6.0);
    way.showsScore = true;
    return way;
}

const std::array<ScreenWay, 15>& ways() {
    static const std::array<ScreenWay, 15> table = {
        waits("SplashScreen"),
        waits("IntroScreen"),
        waits("LoadingScreen"),
        home(),
        runScreen(),
        scoreScreen(),
        // Its clock runs out into the score screen.
        waits("GoOnPopup"),
        waits("CountdownPopup"),
        closes("RankPopup", false),
        closes("RestoreEnergyPopup", true),
        taps("VideoWatchedPopup", "button_yes.png", kPopupEntranceSeconds),
        cardEnhancer(),
        closes("CardInfoPopup", false),
        // The main screen's card gifts are claimed.
        taps("AndroidCardPopup", "rate_popup_button.png", kPopupEntranceSeconds),
        taps("DailyRewardPopup", "rate_popup_button.png", kPopupEntranceSeconds),
    };
    return table;
}

}  // namespace

const ScreenWay* wayOnFrom(const std::string& className) {
    for (const ScreenWay& way : ways()) {
        if (className == way.className) {
            return &way;
        }
    }
    return nullptr;
}

}  // namespace Bolo
