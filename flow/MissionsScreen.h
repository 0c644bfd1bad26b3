#pragma once

#include <string>
#include <vector>

#include "shell/UIScreenLayer.h"
#include "state/Mission.h"

namespace eng {
class Node;
class Ref;
class ScrollView;
class Sprite;
}  // namespace eng

namespace Bolo {

class MissionHolder;
class PushButton;

// The list of missions: one row per mission, ready ones first, each with its progress toward
// the current step and that step's reward. Claiming a ready step pays its reward (gems fly to
// the header, cards go to the collection) and moves the mission on to its next step. The
// game-services button opens the achievements, leaderboards and saved games.
class MissionsScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "interface_bg.plist";
    static constexpr const char* kSheet = "missions.plist";
    static constexpr const char* kFlyingGemFrame = "missions_gems.png";
    static constexpr int kFlyingGems = 10;
    static constexpr float kFlyingGemSpacingSeconds = 0.06f;
    static constexpr float kFlyingGemSeconds = 0.3f;
    // Rows are stacked at this share of a row's height.
    static constexpr float kRowPitch = 1.1f;

    static MissionsScreen* create();

    bool init() override;
    // A row for the mission, filled from it.
    MissionHolder* makeMissionHolder(const Mission& mission);
    // After a claim: the row's mission moves on to its next step (or is finished), and the
    // row shows it.
    void updateMissionHolder(MissionHolder* holder);
    // The claim button of a ready row.
    void claimAction(eng::Ref* sender);
    void showClaimAnim(MissionHolder* holder);
    eng::Sprite* getRewardIconForMission(const Mission& mission);
    eng::Node* getRewardHolderForMission(const Mission& mission);
    void backKeyHandler() override;

    eng::ScrollView* getScrollView() const { return scrollView_; }
    PushButton* getHomeButton() const { return homeButton_; }
    PushButton* getGameServicesButton() const { return gameServicesButton_; }
    eng::Sprite* getTitlePlate() const { return titlePlate_; }
    // The rows in the order shown, top first.
    const std::vector<MissionHolder*>& getHolders() const { return holders_; }
    MissionHolder* holderOfType(int type) const;
    // Gems claimed whose flying copies have not all arrived yet.
    int getGemsInFlight() const { return gemsInFlight_; }

    MissionsScreen() = default;

private:
    void buildScrollView();
    void buildButtons();
    void showRowsInView();
    // The row's texts, reward and visibility from its mission.
    void fillMissionHolder(MissionHolder* holder);
    void flyGems(MissionHolder* holder, int reward);
    void gemArrived(int share);
    void openGameServices();
    void goToMainScreen();

    eng::ScrollView* scrollView_ = nullptr;
    eng::Sprite* titlePlate_ = nullptr;
    PushButton* homeButton_ = nullptr;
    PushButton* gameServicesButton_ = nullptr;
    std::vector<MissionHolder*> holders_;
    int gemsInFlight_ = 0;
};

}  // namespace Bolo
