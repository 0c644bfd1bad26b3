#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/PageView.h"
#include "shell/UIScreenLayer.h"

namespace eng {
class GafAnimation;
}  // namespace eng

namespace Bolo {

class PushButton;

// The kids-mode choice: one page per item of the kids-mode sequence, each a picture with the
// level's help animation and description; pressing it plays that level without a clock. The
// page last turned to is stored, so the choice reopens there.
class KidsModeLevelsScreen : public UIScreenLayer {
public:
    static constexpr const char* kBackgroundSheet = "kids_mode_bg.plist";
    static constexpr const char* kBackground = "kids_mode_bg.png";
    static constexpr const char* kPagePicture = "universal_help_image.png";

    static KidsModeLevelsScreen* create();

    bool init() override;
    // A page turn: the new page's animation cycles, the others show their first frame.
    void pageViewEvent(eng::Ref* sender, eng::PageView::EventType eventType);
    void goToMainScreen();
    void backKeyHandler() override;

    eng::PageView* getPageView() const { return pageView_; }
    const std::vector<eng::RefPtr<eng::GafAnimation>>& getHelpAnimations() const {
        return helpAnimations_;
    }
    // The page buttons in page order.
    const std::vector<PushButton*>& getPageButtons() const { return pageButtons_; }
    PushButton* getBackButton() const { return backButton_; }
    int getCurrentPage() const { return currentPage_; }

    KidsModeLevelsScreen() = default;

private:
    void buildTitle();
    void buildPages();
    void addPage(int index);
    void startLevel(int index);

    eng::PageView* pageView_ = nullptr;
    std::vector<eng::RefPtr<eng::GafAnimation>> helpAnimations_;
    std::vector<PushButton*> pageButtons_;
    PushButton* backButton_ = nullptr;
    int currentPage_ = -1;
};

}  // namespace Bolo
