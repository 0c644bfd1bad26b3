#pragma once

#include "shell/Popup.h"

namespace eng {
class GafAnimation;
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// The new-rank popup: the rank's name and picture, the energy and gems it pays, claps and a
// fanfare, and a share button that shares the rank's picture. The rewards themselves are paid
// by the opener.
class RankPopup : public Popup {
public:
    static constexpr const char* kSheet = "popup_new_rank.plist";
    static constexpr const char* kFanfare = "score_screen_fanfare.gaf";
    static constexpr const char* kShareKey = "shared";
    static constexpr const char* kFanfareKey = "start_ballons";

    static RankPopup* create();

    using Popup::init;
    bool init() override;
    eng::FiniteTimeAction* actionForPopUpShow() override;
    void didShowed() override;
    // Hides the popup, animated.
    virtual void close();
    void backKeyHandler() override;

    LabelNode* getTitleLabel() const { return titleLabel_; }
    LabelNode* getRankNameLabel() const { return rankNameLabel_; }
    LabelNode* getEnergyLabel() const { return energyLabel_; }
    LabelNode* getGemsLabel() const { return gemsLabel_; }
    PushButton* getShareButton() const { return shareButton_; }
    PushButton* getRankCloseButton() const { return closeButton_; }
    eng::Sprite* getRankPicture() const { return rankPicture_; }
    eng::GafAnimation* getFanfare() const { return fanfare_; }

    RankPopup() = default;

private:
    void buildTexts(eng::Node* content);
    void buildShareButton(eng::Node* content);
    void buildRankPicture(eng::Node* content);
    void buildRewards(eng::Node* content);
    void buildFanfare(eng::Node* content);
    void share();

    LabelNode* titleLabel_ = nullptr;
    LabelNode* rankNameLabel_ = nullptr;
    LabelNode* energyLabel_ = nullptr;
    LabelNode* gemsLabel_ = nullptr;
    PushButton* shareButton_ = nullptr;
    PushButton* closeButton_ = nullptr;
    eng::Sprite* rankPicture_ = nullptr;
    eng::GafAnimation* fanfare_ = nullptr;
};

}  // namespace Bolo
