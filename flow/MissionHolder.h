#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "state/Mission.h"

namespace eng {
class Node;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// One row of the missions screen: the row's picture carrying the mission it shows and the
// parts the screen fills from it (texts, reward, claim button, done icon).
class MissionHolder : public eng::Sprite {
public:
    // Null when the frame is missing.
    static MissionHolder* createWithSpriteFrameName(const std::string& frameName);

    virtual const Mission& getMission() const;
    virtual void setMission(const Mission& mission);

    // The parts, built by the screen once and filled again at every change of the mission.
    eng::Sprite* icon = nullptr;
    LabelNode* nameLabel = nullptr;
    LabelNode* descriptionLabel = nullptr;
    LabelNode* progressLabel = nullptr;
    // "reward_holder.png" with its caption, the reward's icon and the reward plate.
    eng::Sprite* rewardArea = nullptr;
    eng::Sprite* rewardIcon = nullptr;
    eng::Node* rewardPlate = nullptr;
    PushButton* claimButton = nullptr;
    eng::Sprite* doneIcon = nullptr;

    MissionHolder() = default;

private:
    Mission mission_;
};

}  // namespace Bolo
