/*
 * Shows one card in the shared popup: init sets the look, then setCard puts up the picture, the
 * name and either level and bonus texts or a description. setCard can be called again for another
 * card, because the old texts are taken down first.
 */
#include "state/CardInfoPopup.h"

#include <algorithm>

#include "shell/LabelNode.h"
#include "shell/TextFormat.h"
#include "state/Card.h"
#include "state/CardPicture.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kNameColour{255, 201, 69};
constexpr eng::Color3B kTextColour{230, 199, 143};
constexpr int kEnergyCardType = 100;
constexpr int kEnergyCardAmount = 5;

const char* descriptionKey(int type) {
    switch (type) {
        case 100:
            return "android_energy_card_description";
        case 101:
            return "extra_energy_card_description";
        case 102:
            return "craft_time_card_description";
        default:
            return "rank_boost_card_description";
    }
}

}  // namespace

CardInfoPopup* CardInfoPopup::create() {
    return eng::createObject<CardInfoPopup>();
}

bool CardInfoPopup::init() {
    return initWithLook({"watch_video_popup_bg.png", 0.88f, 0.73f, "universal_button.png", 0.05f,
                         "ok", 0.45f, eng::Color3B{235, 194, 146}});
}

// The energy card gives 5 at any level. Other types give 5 per level, with the level held between
// 1 and kMaxCardLevel, so level 0 still gives 5.
int CardInfoPopup::extraCardAmount(const Card& card) {
    if (card.getCardType() == kEnergyCardType) {
        return kEnergyCardAmount;
    }
    return kEnergyCardAmount * std::clamp(card.getCardLevel(), 1, Card::kMaxCardLevel);
}

void CardInfoPopup::clearTexts() {
    // The addresses are listed so that the members themselves become null; a level card leaves the
    // description unset, and the getters must not return a removed label.
    for (LabelNode** label : {&nameLabel_, &levelLabel_, &bonusLabel_, &descriptionLabel_}) {
        if (*label != nullptr) {
            (*label)->removeFromParent();
            *label = nullptr;
        }
    }
}

void CardInfoPopup::setCard(const Card& card) {
    clearTexts();
    placeCard(card);
    GameContext* context = GameContext::shared();
    const int type = card.getCardType();
    nameLabel_ =
        addText(localizedText(context->cardNameAtType(type)), 0.5f, 0.6f, 0.35f, kNameColour);
    if (type < Card::kFirstExtraCardType) {
        levelLabel_ =
            addText("\"" + cardLevelDisplayName(type) + "\"", 0.5f, 0.5f, 0.25f, kTextColour);
        bonusLabel_ = addText(cardBonusText(context->getIncreaseCardTime(card)), 0.5f, 0.4f, 0.25f,
                              kTextColour);
        return;
    }
    const std::string text =
        formatText(localizedText(descriptionKey(type)), {std::to_string(extraCardAmount(card))});
    descriptionLabel_ = addText(text, 0.5f, 0.55f, 0.25f, kTextColour, 0.18f);
    // Anchored at its top edge, so a longer text grows downwards, away from the name.
    if (descriptionLabel_ != nullptr) {
        descriptionLabel_->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    }
}

}  // namespace Bolo
