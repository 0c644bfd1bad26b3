#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Math.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"

// The card enhancer's measures and small helpers, shared by its source files.
namespace Bolo::enhancer {

inline constexpr eng::Color3B kPlainTitleColour{228, 197, 141};
inline constexpr eng::Color3B kActiveTitleColour{47, 19, 26};
inline constexpr eng::Color3B kBonusColour{230, 199, 143};
inline constexpr eng::Color3B kPriceColour{233, 206, 154};
inline constexpr eng::Color3B kGreyed{150, 150, 150};
inline constexpr std::uint8_t kDimTitle = 100;
inline constexpr float kTitleScale = 0.4f;
inline constexpr float kTitleY = 0.985f;
// Half the title plate's height, in board units.
inline constexpr float kTitlePlateHalf = 45.0f;
// The share of the screen's height the board and the strip may take.
inline constexpr float kScreenShare = 0.98f;
inline constexpr float kPromptScale = 0.25f;
inline constexpr float kSlotScale = 0.9f;
inline constexpr float kSlotY = 0.61f;
inline constexpr float kSlotTilt = 15.0f;
inline constexpr float kButtonY = 0.32f;
inline constexpr float kStripScale = 0.9f;
inline constexpr float kStripHeightInCards = 1.1f;
// The strip's top lies this far below the enhance button's middle, in board units.
inline constexpr float kStripBelowButton = 75.0f;
inline constexpr float kCardTilt = 3.0f;
inline constexpr float kDeckStep = 0.1f;
inline constexpr float kDeckOverlap = 0.15f;
inline constexpr float kUnavailableDrop = 0.25f;
inline constexpr float kDragStart = 0.2f;
// The preview of the card a merge makes, for a pair placed and for a stored upgrade alike: any
// higher and it covers the prompt.
inline constexpr float kPreviewY = 0.63f;
inline constexpr float kFlightSeconds = 0.3f;
inline constexpr float kRiseSeconds = 0.3f;
inline constexpr float kPopSeconds = 0.15f;
inline constexpr int kDraggedZ = 1000;

inline std::string localized(const char* key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

inline eng::Sprite* addSprite(eng::Node* parent, const char* frame, float x, float y,
                              const char* name = "") {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        // The sprite-frame cache has named the missing frame.
        sprite = eng::Sprite::create();
    }
    const eng::Size& size = parent->getContentSize();
    sprite->setPosition(size.width * x, size.height * y);
    parent->addChild(sprite, 0, name);
    return sprite;
}

inline std::int64_t now() {
    return eng::Clock::current().nowSeconds();
}

}  // namespace Bolo::enhancer
