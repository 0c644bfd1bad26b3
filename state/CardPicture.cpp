/*
 * Makes the parts that card views share: a picture with its level plate, the level's name and the
 * bonus text. makeCardPicture looks up the icon by card type and has addCardLevelPlate hang the
 * plate on it.
 */
#include "state/CardPicture.h"

#include <algorithm>
#include <cstdio>

#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "state/Card.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr float kPlateX = 0.85f;
constexpr float kPlateY = 0.9f;
constexpr float kPlateTextScale = 0.18f;
// The star sits lower on its plate than a digit.
constexpr float kStarDrop = 0.15f;

}  // namespace

std::string cardLevelText(int level) {
    return level >= Card::kMaxCardLevel ? "*" : std::to_string(level);
}

eng::Sprite* addCardLevelPlate(eng::Node* card, int level) {
    // Only the picture number is held in range, so level 0 takes card_label_1.png.
    const int plateLevel = std::clamp(level, 1, Card::kMaxCardLevel);
    char frame[32];
    std::snprintf(frame, sizeof frame, "card_label_%i.png", plateLevel);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(frame);
    if (plate == nullptr) {
        return nullptr;
    }
    const eng::Size& size = card->getContentSize();
    plate->setPosition(size.width * kPlateX, size.height * kPlateY);
    card->addChild(plate, 0, kCardPlateName);
    // The star goes to 0.5 - 0.15 = 0.35 of the plate's height.
    const float y = level >= Card::kMaxCardLevel ? 0.5f - kStarDrop : 0.5f;
    LabelNode::createOn(plate, cardLevelText(level), eng::Vec2(0.5f, y), kPlateTextScale,
                        eng::Color3B::WHITE);
    return plate;
}

eng::Sprite* makeCardPicture(const Card& card) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(
        GameContext::shared()->cardFileIconAtType(card.getCardType()));
    // Callers get an empty sprite without a plate, so they can use the result without a null
    // check.
    if (picture == nullptr) {
        return eng::Sprite::create();
    }
    addCardLevelPlate(picture, card.getCardLevel());
    return picture;
}

std::string cardLevelDisplayName(int type) {
    GameContext* context = GameContext::shared();
    return LL::LanguageManager::shared()->localizedString(
        context->nameAtLevelName(context->cardLevelNameAtType(type)));
}

std::string cardBonusText(float seconds) {
    char text[64];
    // The cast drops the fraction, so 0.25 seconds give "+250" and 0.0019 give "+1"; snprintf cuts
    // the text to fit.
    std::snprintf(text, sizeof text, "+%i %s", static_cast<int>(seconds * 1000.0f),
                  LL::LanguageManager::shared()->localizedString("ms").c_str());
    return text;
}

}  // namespace Bolo
