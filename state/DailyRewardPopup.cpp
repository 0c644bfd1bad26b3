/*
 * Puts the card's picture and a text naming its level into the shared popup; init sets the look,
 * and setCard may then be called for each new card.
 */
#include "state/DailyRewardPopup.h"

#include "shell/LabelNode.h"
#include "shell/TextFormat.h"
#include "state/Card.h"
#include "state/CardPicture.h"
#include "state/GameContext.h"

namespace Bolo {

DailyRewardPopup* DailyRewardPopup::create() {
    return eng::createObject<DailyRewardPopup>();
}

bool DailyRewardPopup::init() {
    return initWithLook({"watch_video_popup_bg.png", 0.88f, 0.7f, "rate_popup_button.png", 0.08f,
                         "claim", 0.4f, eng::Color3B{47, 19, 26}});
}

void DailyRewardPopup::setCard(const Card& card) {
    placeCard(card);
    // The old label is removed first so that two texts do not lie on top of each other.
    if (textLabel_ != nullptr) {
        textLabel_->removeFromParent();
    }
    const std::string level = cardLevelDisplayName(card.getCardType());
    textLabel_ = addText(formatText(localizedText("daily_reward_text"), {level}), 0.5f, 0.55f, 0.3f,
                         eng::Color3B{230, 199, 143}, 0.19f);
}

}  // namespace Bolo
