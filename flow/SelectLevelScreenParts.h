#pragma once

// What the run screen's source files share: its text style and the short forms of the actions
// its animations are made of.

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Math.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/ll/ResourceManager.h"

namespace Bolo::runscreen {

inline constexpr eng::Color3B kTextColour{233, 206, 154};
inline constexpr eng::Color3B kEnergyTextColour{228, 197, 147};
inline constexpr eng::Color3B kCardNameColour{255, 201, 69};
inline constexpr eng::Color3B kCardTextColour{230, 199, 143};
inline constexpr float kEaseRate = 2.0f;
inline constexpr int kHelpZ = 3;
inline constexpr int kCardZ = 2;
inline constexpr int kPrizeZ = 2;
inline constexpr int kFlyingZ = 5;

inline std::string localized(const std::string& key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

// A name with a number in it, as "prefix%isuffix" prints it.
inline std::string numbered(const char* prefix, int value, const char* suffix = "") {
    return prefix + std::to_string(value) + suffix;
}

// A label in `colour`; null when it cannot be made.
inline LabelNode* textLabel(const std::string& text, float scale,
                            const eng::Color3B& colour = kTextColour) {
    LabelNode* label = LabelNode::create(text);
    if (label != nullptr) {
        label->setColor(colour);
        label->setScale(scale);
        label->setCascadeOpacityEnabled(true);
    }
    return label;
}

// "+%i %s" of a card's time bonus in whole milliseconds and the localised "ms".
inline std::string bonusText(float seconds) {
    return "+" + std::to_string(static_cast<int>(seconds * 1000.0f)) + " " + localized("ms");
}

// The frames of `pattern` from 1 on, `delay` seconds each.
inline eng::Animation* frames(const char* pattern, float delay) {
    return LL::ResourceManager::shared()->animationWithPattern(pattern, delay, 1, -1);
}

// The animation played once on `sprite`, then `then`.
inline void playOnce(eng::Sprite* sprite, const char* pattern, float delay,
                     eng::FiniteTimeAction* then) {
    eng::Animate* animate = eng::Animate::create(frames(pattern, delay));
    if (animate == nullptr) {
        return;
    }
    sprite->runAction(then != nullptr
                          ? static_cast<eng::Action*>(eng::Sequence::create(animate, then))
                          : static_cast<eng::Action*>(animate));
}

// The middle of `node` in the space of `space`.
inline eng::Vec2 centreIn(const eng::Node* space, const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return space->convertToNodeSpace(
        node->convertToWorldSpace(eng::Vec2(0.5f * size.width, 0.5f * size.height)));
}

// Takes `node` off the screen and forgets it.
template <class T>
void removeAndClear(T*& node) {
    if (node != nullptr) {
        node->removeFromParent();
        node = nullptr;
    }
}

inline eng::ActionInterval* easeIn(eng::ActionInterval* action) {
    return eng::EaseIn::create(action, kEaseRate);
}

inline eng::ActionInterval* easeOut(eng::ActionInterval* action) {
    return eng::EaseOut::create(action, kEaseRate);
}

inline eng::ActionInterval* scaleTo(float seconds, float scale) {
    return eng::ScaleTo::create(seconds, scale);
}

inline eng::ActionInterval* wait(float seconds) {
    return eng::DelayTime::create(seconds);
}

}  // namespace Bolo::runscreen
