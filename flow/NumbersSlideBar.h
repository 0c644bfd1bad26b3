#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/ClipRectNode.h"
#include "engine/nodes/Sprite.h"

namespace Bolo {

class LabelNode;

// One item of the level ribbon: a numbered holder, optionally showing an icon instead of its
// number, or the dot between two holders.
class SlideBarItem : public eng::Sprite {
public:
    static constexpr const char* kDotFrame = "level_ribbon_dot.png";
    static constexpr const char* kHolderFrame = "level_ribbon_holder_big.png";

    static SlideBarItem* create();

    bool init() override;

    virtual bool getIsDot() const;
    // A dot hides the number and the icon; a holder shows the number unless it has an icon.
    virtual void setIsDot(bool isDot);
    virtual int getNumber() const;
    virtual void setNumber(int number);
    virtual eng::Node* getIconNode() const;
    // Replaces the icon, which covers the number; null brings the number back.
    virtual void setIconNode(eng::Node* node);
    virtual LabelNode* getTextLabel() const;

    SlideBarItem() = default;

private:
    eng::Vec2 centre() const;

    eng::RefPtr<LabelNode> textLabel;
    bool isDot = false;
    int number = 0;
    eng::RefPtr<eng::Node> iconNode;
};

// The level ribbon: a row of holders and dots laid edge to edge around the selected item,
// which sits at the bar's centre at full size while the other holders are half size. The bar
// clips to a band three times its width; selecting another item slides it to the centre.
class NumbersSlideBar : public eng::ClipRectNode {
public:
    enum class ItemType { Dot = 0, Number = 1 };

    static constexpr const char* kSheet = "level_ribbon.plist";
    static constexpr const char* kRecalculateKey = "recalculateItems";
    static constexpr float kSmallScale = 0.5f;

    static NumbersSlideBar* create();

    bool init() override;

    // Appends an item; the first becomes the selected one, at the centre.
    SlideBarItem* addItem(ItemType type);
    // Out-of-range indices change nothing.
    void selectItem(int index, bool animated);
    void setContentSize(const eng::Size& size) override;
    // Lays the items out from the selected one outwards.
    void recalculateItems();

    const std::vector<eng::RefPtr<SlideBarItem>>& getItems() const { return items; }
    SlideBarItem* getSelectedItem() const { return selectedItem; }
    int getSelectedIndex() const { return selectedIndex; }

    NumbersSlideBar() = default;

private:
    eng::Vec2 centre() const;

    std::vector<eng::RefPtr<SlideBarItem>> items;
    SlideBarItem* selectedItem = nullptr;
    int selectedIndex = 0;
};

}  // namespace Bolo
