/*
 * Builds text nodes whose font follows the selected language. The create functions make a node and
 * place it, while createLabel and updateLabel supply the label inside it. Both of these use the
 * same font rule, so a label is reused just when a new one would look the same.
 */
#include "shell/LabelNode.h"

#include <new>

#include "engine/nodes/Label.h"
#include "foundation/LanguageManager.h"
#include "shell/ll/ResourceManager.h"

namespace Bolo {

LabelNode* LabelNode::create(const std::string& text) {
    auto* node = new (std::nothrow) LabelNode();
    if (node == nullptr) {
        return nullptr;
    }
    if (!node->init()) {
        // The node is not in the autorelease pool yet, so a failed one is deleted directly.
        delete node;
        return nullptr;
    }
    node->setString(text);
    node->autorelease();
    return node;
}

LabelNode* LabelNode::createOn(eng::Node* parent, const std::string& text, const eng::Vec2& at,
                               float scale, const eng::Color3B& colour, int localZOrder) {
    LabelNode* label = create(text);
    if (label == nullptr) {
        return nullptr;
    }
    // The fractions become the parent's own coordinates: in a parent of 200 by 100, (0.5, 0.25)
    // gives (100, 25).
    const eng::Size& size = parent->getContentSize();
    label->setPosition(size.width * at.x, size.height * at.y);
    label->setScale(scale);
    label->setColor(colour);
    parent->addChild(label, localZOrder);
    return label;
}

namespace {

// The size of the font for languages written in characters, in whole points.
float characterFontSize() {
    // The cast cuts the fraction off: a base scale of 1.3 gives 54.6 and so 54. Because
    // updateLabel gets its size here too, its exact comparison of floats holds until the scale
    // changes.
    return static_cast<float>(static_cast<int>(LabelNode::kCharacterFontSize *
                                               LL::ResourceManager::shared()->getBaseScale()));
}

}  // namespace

eng::Node* LabelNode::createLabel(const std::string& line) {
    if (LL::LanguageManager::shared()->selectLanguageIsCharacters()) {
        return eng::Label::createWithSystemFont(line, kCharacterFont, characterFontSize());
    }
    return eng::Label::createWithBMFont(kBitmapFont, line, eng::TextHAlignment::LEFT, 0.0f);
}

bool LabelNode::updateLabel(eng::Node* node, const std::string& line) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (label == nullptr) {
        return false;
    }
    const bool sameFont = LL::LanguageManager::shared()->selectLanguageIsCharacters()
                              ? label->getFontKind() != eng::Label::FontKind::Bitmap &&
                                    label->getFontName() == kCharacterFont &&
                                    label->getFontSize() == characterFontSize()
                              : label->getFontKind() == eng::Label::FontKind::Bitmap &&
                                    label->getFontName() == kBitmapFont;
    // The label is left untouched, and false tells the caller that it needs a new one from
    // createLabel.
    if (!sameFont) {
        return false;
    }
    label->setString(line);
    return true;
}

}  // namespace Bolo
