#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "shell/UIScreenLayer.h"
#include "state/Card.h"

namespace eng {
class Animation;
class GafAnimation;
class Sprite;
class Touch;
}  // namespace eng

namespace LL {
class GameCenterManager;
}  // namespace LL

namespace Bolo {

class CardsTimer;
class LabelNode;
class PushButton;
class RankBar;

// The game's hub: a landscape that rises into place, the player's frog dressed for its rank
// (tap it to start or resume a run), the best score on a sign that drops in, and the buttons
// for settings, cards, missions and kids mode. It signs the player in on the first launch and
// brings the missions up to date when it first appears. Every way home builds a new one.
class MainScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "main_screen_bg.plist";
    static constexpr const char* kScreenSheet = "main_screen.plist";
    static constexpr const char* kKidsModeSheet = "kids_mode.plist";
    static constexpr const char* kClothesSheet = "clothes.plist";
    static constexpr const char* kKidsAnimationFile = "Kids_mode_main_screen.gaf";
    static constexpr const char* kMissionsCounterName = "missionsCounterSprite";
    static constexpr const char* kKidsTipName = "kidsModeTip";
    static constexpr const char* kRiseKey = "bg";
    static constexpr const char* kMissionsCounterKey = "missions_counter_update";
    static constexpr const char* kGafFrameKey = "updateGafFrame";
    static constexpr int kFrogFirstTag = 1;
    static constexpr int kFrogLastTag = 7;
    // The kids animation's frame in which the toys land.
    static constexpr std::size_t kToysLandingFrame = 19;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kRiseDelaySeconds = 0.3f;
    static constexpr float kKidsMoveSeconds = 0.3f;
    // Vertical share of the UI layer by which kids mode moves the buttons.
    static constexpr float kKidsMoveShare = 0.35f;
    static constexpr const char* kDailyRewardNotification = "Daily Reward";
    static constexpr int kDailyRewardHour = 5;
    static constexpr int kDailyReminderHour = 12;

    // Paces the cross-promotion across the main screens of one launch; -1 at launch.
    static int mainScreenEnteredCounter;

    static MainScreen* create();

    bool init() override;
    // The cards badge's countdown.
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // Rebuilds the decks of the collected cards first.
    bool isPairedCards() override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void backKeyHandler() override;

    // Moves between the normal and the kids layout, animated; stores the switch.
    void switchToKidsMode(bool on);
    // The frog's idle: blinking and breathing.
    void frogRunAnimation();
    // Plays the toys' sound the first time they land.
    void updateGafFrame(float dt);

    static void incrementEnterCounter();
    static void decrementEnterCounter();
    static bool needShowCrossPromo();

    // The result of a sign-in: report the best score, and bring the missions of the best
    // score, the rank and the collected cards up to date.
    void onLoggedIn(LL::GameCenterManager* manager, bool failed);

    // ---- The offers of the arrival ----
    // The next reward from 05:00 of the next local day, its reminder at 12:00 of that day.
    void setDailyRewardFireDate();
    // The day's card when it is due; otherwise the rate prompt.
    void showDailyRewardPopup();
    void tryShowRatePopup();
    void showKidsModeTip();
    bool hasAndroidCard();
    void showAndroidCardPopup();
    // The decks of the collected level cards (no extra cards).
    void makeDecks();
    // The card of the first deck holding exactly one level-1 card; a type-0 card otherwise.
    Card getUnpairedCard();
    const std::vector<std::vector<Card>>& getDecks() const { return decks_; }
    const Card& getRewardCard() const { return rewardCard_; }

    eng::Sprite* getBgMiddle() const { return bgMiddle_; }
    eng::Sprite* getBgFront() const { return bgFront_; }
    eng::Sprite* getFrogBody() const { return frogBody_; }
    eng::Sprite* getFrogBlink() const { return frogBlink_; }
    eng::Sprite* getFrogShadow() const { return frogShadow_; }
    eng::Sprite* getTshirtSprite() const { return tshirtSprite_; }
    eng::Sprite* getShoesSprite() const { return shoesSprite_; }
    eng::Sprite* getBestScoreSign() const { return bestScoreSign_; }
    LabelNode* getBestScoreLabel() const { return bestScoreLabel_; }
    eng::Sprite* getLogoSprite() const { return logoSprite_; }
    RankBar* getRankBar() const { return rankBar_; }
    PushButton* getSettingsButton() const { return settingsButton_; }
    PushButton* getCardsButton() const { return cardsButton_; }
    PushButton* getMissionsButton() const { return missionsButton_; }
    PushButton* getKidsButton() const { return kidsButton_; }
    PushButton* getHomeButton() const { return homeButton_; }
    eng::GafAnimation* getKidsAnimation() const { return kidsAnimation_.get(); }
    bool getIsFrogTapped() const { return isFrogTapped_; }
    bool getIsFirstLaunch() const { return isFirstLaunch_; }
    bool getIsFirstAppearance() const { return isFirstAppearance_; }
    bool getIsToysFallPlayed() const { return isToysFallPlayed_; }
    CardsTimer* getCardsTimer() const { return cardsTimer_.get(); }

    MainScreen();
    ~MainScreen() override;

private:
    void buildSky();
    void buildClouds();
    void buildLandscape();
    void buildButtons();
    void buildMissionsCounter();
    void addMissionsCounter(bool growing);
    void buildLogo();
    void buildFrog();
    void buildTapSign();
    void buildBestScoreSign();
    void buildKidsAnimation();
    void buildRankBar();
    void placeForKidsMode(bool on);

    void riseLandscape();
    void dropBestScoreSign();
    void onEntrance();
    void onArrival();
    void startFromFrog();
    void resumeTutorial();
    void claimDailyReward(const Card& card, eng::Vec2 from);
    // The card's picture with its level plate flies from `from` (world) onto the cards button.
    void flyCardToCardsButton(const Card& card, eng::Vec2 from);

    void openSettings();
    void openCardEnhancer();
    void openMissions();
    void openKidsModePopup();
    void openKidsModeExitPopup();

    eng::Sprite* bgMiddle_ = nullptr;
    eng::Sprite* bgFront_ = nullptr;
    eng::Sprite* frogShadow_ = nullptr;
    eng::Sprite* frogBody_ = nullptr;
    eng::Sprite* frogBlink_ = nullptr;
    eng::Sprite* tshirtSprite_ = nullptr;
    eng::Sprite* shoesSprite_ = nullptr;
    eng::RefPtr<eng::Animation> blinkAnimation_;
    eng::Sprite* bestScoreSign_ = nullptr;
    LabelNode* bestScoreLabel_ = nullptr;
    RankBar* rankBar_ = nullptr;
    PushButton* settingsButton_ = nullptr;
    PushButton* cardsButton_ = nullptr;
    PushButton* missionsButton_ = nullptr;
    PushButton* kidsButton_ = nullptr;
    PushButton* homeButton_ = nullptr;
    eng::Sprite* logoSprite_ = nullptr;
    eng::RefPtr<eng::GafAnimation> kidsAnimation_;
    bool isToysFallPlayed_ = false;
    bool isFrogTapped_ = false;
    bool isFirstLaunch_ = false;
    bool isFirstAppearance_ = true;
    std::unique_ptr<CardsTimer> cardsTimer_;
    std::vector<std::vector<Card>> decks_;
    Card rewardCard_ = Card::createWithType(0);
};

}  // namespace Bolo
