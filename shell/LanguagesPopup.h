#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "shell/Popup.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace Bolo {

class PushButton;

// The flags of the languages present in the string tables, in rows of four; a tap on a
// flag makes its language current and stores it. Texts already on screen stay as they are;
// the opener learns of the change through the did-hide callback.
class LanguagesPopup : public Popup {
public:
    static constexpr const char* kLanguagesFile = "Languages.plist";
    static constexpr const char* kSheet = "language.plist";
    static constexpr int kFlagsPerRow = 4;

    // The codes the game knows, in the order they are offered.
    static const std::vector<std::string>& knownLanguages();

    static LanguagesPopup* create();

    using Popup::init;
    bool init() override;
    void clickFlagButton(eng::Ref* sender);
    void close();
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;

    // The flag of that code, or null when its language is not offered.
    PushButton* flagButton(const std::string& code) const;
    eng::Sprite* getCheckMark() const { return checkMark_.get(); }

    LanguagesPopup() = default;

private:
    void buildFlags();

    eng::Value languages_;
    std::map<std::string, PushButton*> buttonsByCode_;
    std::map<int, std::string> codesByTag_;
    eng::RefPtr<eng::Sprite> checkMark_;
};

}  // namespace Bolo
