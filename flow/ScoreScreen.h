#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "services/ParseManagerDelegate.h"
#include "shell/UIScreenLayer.h"

namespace eng {
class EventListenerCustom;
class Sprite;
class ScrollView;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;
class RankBar;
class RankPopup;
class WaitingPopup;

// The screen that ends a run: the run's score in three parts (levels, bosses, rank bonus)
// counted up under a cup, the best score kept and reported, the run's rank progress settled
// on a rank bar with the new-rank popup when a rank is reached, the friends' scores as a strip,
// and the ways home, to a new run or to the missions. Leaving resets the run and draws a new
// sequence of levels.
class ScoreScreen : public UIScreenLayer, public LL::ParseManagerDelegate {
public:
    static constexpr const char* kSheet = "score_screen.plist";
    static constexpr const char* kShareCompletedEvent = "ShareControllerCompleted";
    static constexpr const char* kShareDoneEvent = "ShareControllerDone";
    static constexpr const char* kLevelsLeaderboardId = "CgkIhtXq5fMbEAIQAg";
    static constexpr const char* kRankPopupKey = "showRankPopup";
    static constexpr const char* kShareKey = "shared";
    static constexpr int kTicksPerPart = 20;

    // The three parts of the score of a run that won `levels` levels at `rank`.
    struct Score {
        int levels = 0;
        int bosses = 0;
        int rankBonus = 0;
        int total() const { return levels + bosses + rankBonus; }
    };
    static Score scoreOf(int levels, int rank);

    static ScoreScreen* create();

    ScoreScreen();
    ~ScoreScreen() override;

    bool init() override;
    virtual void showRankBar();
    virtual void showRankPopup();
    // A touch during the count-up shows the total and the rank bar at once.
    virtual void skipScoreAnimation();
    virtual void goToMainScreen();
    void backKeyHandler() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    // The strip of the leaderboard's players, best first.
    virtual void showGameCenterScroll();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The friends' score backend never answers on this platform.
    void loginInfo(bool loggedIn) override;
    void friendsLoaded() override;

    LabelNode* getScoreLabel() const { return scoreLabel_; }
    LabelNode* getScoreTitleLabel() const { return scoreTitleLabel_; }
    LabelNode* getBonusLabel() const { return bonusLabel_; }
    PushButton* getShareButton() const { return shareButton_; }
    PushButton* getReplayButton() const { return replayButton_; }
    PushButton* getHomeButton() const { return homeButton_; }
    WaitingPopup* getWaitingPopup() const { return waitingPopup_.get(); }
    eng::ScrollView* getFriendsScroll() const { return friendsScroll_; }
    eng::Sprite* getBestScoreBadge() const { return bestScoreBadge_; }
    eng::Sprite* getCupBg() const { return cupBg_; }
    eng::Sprite* getBonusBg() const { return bonusBg_; }
    RankBar* getRankBar() const { return rankBar_; }
    RankPopup* getRankPopup() const { return rankPopup_.get(); }
    const Score& getScore() const { return score_; }
    bool getIsNewBest() const { return isNewBest_; }
    bool getIsRankShown() const { return isRankShown_; }
    bool getReachesTopRank() const { return reachesTopRank_; }

private:
    enum class Part { Levels, Bosses, Rank };

    void reportScore();
    void buildBackground();
    void buildButtons();
    void buildCup();
    void buildBonusPanel();
    void buildDecorations();
    void addShareListeners();

    void startCountUp();
    int partValue(Part part) const;
    void tick(Part part);
    void switchTo(Part part);
    void showEffect(Part part);
    void star(int number);
    void jump(eng::Node* node, float delay);
    void shakeCup();

    // The run's rank points, with the rank-boost card's factor.
    int rankPoints() const;
    void settleRank();
    // The state part of a new rank: the carried progress, or the top rank marked as achieved.
    void applyNewRank();
    void grantRankRewards(bool countOnHeader);
    void countUpHeader(LabelNode* label, int finalValue, int reward, float delay);

    // The first part of every way out, done once: rank progress still owed, the backend told,
    // the run reset and a new sequence drawn.
    void leave();
    void clickReplay();
    void openMissions();
    void clickShare();
    void closeWaitingPopup();

    Score score_;
    LabelNode* scoreLabel_ = nullptr;
    LabelNode* scoreTitleLabel_ = nullptr;
    LabelNode* bonusLabel_ = nullptr;
    float bonusLabelScale_ = 0.23f;
    PushButton* shareButton_ = nullptr;
    PushButton* replayButton_ = nullptr;
    PushButton* homeButton_ = nullptr;
    eng::RefPtr<WaitingPopup> waitingPopup_;
    eng::ScrollView* friendsScroll_ = nullptr;
    eng::Sprite* bestScoreBadge_ = nullptr;
    eng::Sprite* bonusBg_ = nullptr;
    eng::Sprite* cupBg_ = nullptr;
    RankBar* rankBar_ = nullptr;
    eng::RefPtr<RankPopup> rankPopup_;
    bool reachesTopRank_ = false;
    bool isNewBest_ = false;
    int rankOverflow_ = 0;
    int tickCount_ = 0;
    int shownTickValue_ = 0;
    bool isRankShown_ = false;
    bool countUpStarted_ = false;
    // The run's points are on the rank (by the settlement or by leaving).
    bool rankSettled_ = false;
    // A rank was reached whose popup has not come up yet.
    bool rankPopupPending_ = false;
    // A reached rank's energy and gems are still to be paid.
    bool rewardsPending_ = false;
    bool hasLeft_ = false;
};

}  // namespace Bolo
