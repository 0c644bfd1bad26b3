/*
 * Offers a flag button for each known language that has a string table. init reads the tables,
 * buildFlags lays out the buttons and records them by tag and by code, and clickFlagButton turns a
 * tapped button back into its code. That one method moves the check mark, stores the choice and
 * switches the string tables, and init uses it as well to mark the current language.
 */
#include "shell/LanguagesPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "foundation/LanguageManager.h"
#include "shell/PushButton.h"
#include "shell/ll/GridNode.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

// The sheet names its flags by language code: "ja" gives "language_popup_flag_ja.png". The buffer
// holds 63 characters, and snprintf cuts off what goes beyond.
std::string flagFrameName(const std::string& code) {
    char name[64];
    std::snprintf(name, sizeof name, "language_popup_flag_%s.png", code.c_str());
    return name;
}

}  // namespace

// buildFlags takes codes from the back of this list, so the last entry, "en", becomes the first
// flag when its table exists. A code added here needs a table in the languages file and a flag
// picture.
const std::vector<std::string>& LanguagesPopup::knownLanguages() {
    static const std::vector<std::string> kLanguages = {"ko", "zh-Hans", "ja", "pt-br", "pt", "es",
                                                        "de", "it",      "fr", "ru",    "en"};
    return kLanguages;
}

LanguagesPopup* LanguagesPopup::create() {
    return eng::createObject<LanguagesPopup>();
}

bool LanguagesPopup::init() {
    if (!Popup::init(true)) {
        return false;
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (eng::Sprite* iconBase = getIconBase()) {
        if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("language_popup_icon.png")) {
            const eng::Size& size = iconBase->getContentSize();
            icon->setPosition(size.width * 0.5f, size.height * 0.5f);
            iconBase->addChild(icon);
        }
    }
    // The tables must be read before buildFlags, which filters by them, and before a click, which
    // passes them on to the language manager.
    LL::LanguageManager::languagesStorage(kLanguagesFile, languages_);
    buildFlags();
    // Created before the click below, which hangs it on the current flag.
    checkMark_ = eng::Sprite::createWithSpriteFrameName("language_popup_chek.png");
    // A simulated click marks the current language; it also stores and selects it again. When that
    // language has no flag, no flag is marked and the selection stays as it was.
    if (PushButton* current = flagButton(GameContext::shared()->getSelectedLanguage())) {
        clickFlagButton(current);
    }
    return true;
}

void LanguagesPopup::buildFlags() {
    const eng::ValueMap& tables = languages_.asValueMap();
    std::vector<std::string> available;
    for (const std::string& code : knownLanguages()) {
        if (tables.count(code) != 0) {
            available.push_back(code);
        }
    }

    eng::Node* content = getPopupNode();
    const eng::Size& size = content->getContentSize();
    const eng::Size cell(0.2f * size.width, 0.2f * size.height);
    // The division rounds down and the loop includes rowCount: 11 languages give 2, so rows 0 to 2
    // hold 4, 4 and 3 flags.
    const int rowCount = static_cast<int>(available.size()) / kFlagsPerRow;
    int nextTag = 1;
    for (int row = 0; row <= rowCount; ++row) {
        // Flags already placed have been removed from the list, so its size is the number still to
        // place.
        const int columns = std::min<int>(kFlagsPerRow, static_cast<int>(available.size()));
        // A count that fills its rows exactly leaves no flag for the last one.
        if (columns == 0) {
            break;
        }
        LL::GridNode* grid = LL::GridNode::createWithRowsAndColumns(1, columns);
        if (grid == nullptr) {
            return;
        }
        grid->setContentSize(eng::Size(static_cast<float>(columns) * cell.width, cell.height));
        // The rows go down by a fifth of the popup's height, to 0.6, 0.4 and 0.2 of it for three
        // rows. Each grid is only as wide as its flags.
        grid->setPosition(0.5f * size.width,
                          0.6f * size.height - static_cast<float>(row) * cell.height);
        content->addChild(grid);
        for (int column = 0; column < columns; ++column) {
            // Each cell takes the last language still left.
            const std::string code = available.back();
            available.pop_back();
            PushButton* button = PushButton::create(flagFrameName(code));
            // The tag is the way back from a clicked button to its code, so it must be unique
            // within the popup and match the key in codesByTag_.
            button->setTag(nextTag);
            button->addClickEventListener([this](eng::Ref* sender) { clickFlagButton(sender); });
            grid->addNode(button, 0, column, eng::Vec2(0.5f, 0.5f));
            codesByTag_[nextTag] = code;
            buttonsByCode_[code] = button;
            ++nextTag;
        }
    }
}

PushButton* LanguagesPopup::flagButton(const std::string& code) const {
    const auto entry = buttonsByCode_.find(code);
    return entry == buttonsByCode_.end() ? nullptr : entry->second;
}

void LanguagesPopup::clickFlagButton(eng::Ref* sender) {
    auto* button = dynamic_cast<PushButton*>(sender);
    // A null sender or one of another type changes nothing, and neither does a tag without a code.
    if (button == nullptr) {
        return;
    }
    const auto entry = codesByTag_.find(button->getTag());
    if (entry == codesByTag_.end()) {
        return;
    }
    const std::string code = entry->second;
    if (checkMark_) {
        // A node can have only one parent, so the mark leaves its old flag before joining the new
        // one. The reference in checkMark_ keeps it alive in between.
        checkMark_->removeFromParent();
        // The mark goes on the button's picture when there is one, and its place is measured from
        // that same node.
        eng::Node* look = button->getClickedNode() != nullptr ? button->getClickedNode() : button;
        const eng::Size& size = look->getContentSize();
        checkMark_->setPosition(0.8f * size.width, 0.2f * size.height);
        look->addChild(checkMark_.get());
    }
    GameContext::shared()->setSelectedLanguage(code);
    LL::LanguageManager::shared()->selectLanguage(code, languages_);
}

void LanguagesPopup::close() {
    // The same call as the frame's close button makes, so all these ways out behave alike.
    hide(true);
}

void LanguagesPopup::backKeyHandler() {
    close();
}

void LanguagesPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
