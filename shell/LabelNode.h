#pragma once

#include <string>

#include "shell/ll/LabelNode.h"

namespace Bolo {

// The game's text: the bitmap font, or for languages written in characters the TrueType
// face at a size that grows with the screen.
class LabelNode : public LL::LabelNode {
public:
    static constexpr const char* kBitmapFont = "Khand_bolo3.fnt";
    static constexpr const char* kCharacterFont = "fonts/Arial Narrow Bold.ttf";
    static constexpr float kCharacterFontSize = 42.0f;

    // Null when the node cannot be initialised.
    static LabelNode* create(const std::string& text);
    // A text of that scale and colour added to `parent` at `at`, a fraction of the parent's
    // size; null when it cannot be made.
    static LabelNode* createOn(eng::Node* parent, const std::string& text, const eng::Vec2& at,
                               float scale, const eng::Color3B& colour, int localZOrder = 1);

    eng::Node* createLabel(const std::string& line) override;
    // When `label` is in the font `createLabel` would choose now.
    bool updateLabel(eng::Node* label, const std::string& line) override;

    LabelNode() = default;
};

}  // namespace Bolo
