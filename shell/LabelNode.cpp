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
    const eng::Size& size = parent->getContentSize();
    label->setPosition(size.width * at.x, size.height * at.y);
    label->setScale(scale);
    label->setColor(colour);
    parent->addChild(label, localZOrder);
    return label;
}

eng::Node* LabelNode::createLabel(const std::string& line) {
    if (LL::LanguageManager::shared()->selectLanguageIsCharacters()) {
        const auto size =
            static_cast<int>(kCharacterFontSize * LL::ResourceManager::shared()->getBaseScale());
        return eng::Label::createWithSystemFont(line, kCharacterFont, static_cast<float>(size));
    }
    return eng::Label::createWithBMFont(kBitmapFont, line, eng::TextHAlignment::LEFT, 0.0f);
}

}  // namespace Bolo
