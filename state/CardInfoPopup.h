#pragma once

#include "state/CardPopupBase.h"

namespace Bolo {

// One card described: its picture, its name, and what it gives (the time bonus of a level
// card, the boost of an extra card).
class CardInfoPopup : public CardPopupBase {
public:
    static CardInfoPopup* create();

    using CardPopupBase::init;
    bool init() override;
    void setCard(const Card& card);

    // The value an extra card's description is filled with.
    static int extraCardAmount(const Card& card);

    LabelNode* getNameLabel() const { return nameLabel_; }
    LabelNode* getLevelLabel() const { return levelLabel_; }
    LabelNode* getBonusLabel() const { return bonusLabel_; }
    LabelNode* getDescriptionLabel() const { return descriptionLabel_; }

    CardInfoPopup() = default;

private:
    void clearTexts();

    LabelNode* nameLabel_ = nullptr;
    LabelNode* levelLabel_ = nullptr;
    LabelNode* bonusLabel_ = nullptr;
    LabelNode* descriptionLabel_ = nullptr;
};

}  // namespace Bolo
