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

eng::Node* LabelNode::createLabel(const std::string& line) {
    if (LL::LanguageManager::shared()->selectLanguageIsCharacters()) {
        const auto size =
            static_cast<int>(kCharacterFontSize * LL::ResourceManager::shared()->getBaseScale());
        return eng::Label::createWithSystemFont(line, kCharacterFont, static_cast<float>(size));
    }
    return eng::Label::createWithBMFont(kBitmapFont, line, eng::TextHAlignment::LEFT, 0.0f);
}

}  // namespace Bolo
