/*
 * Lays out a ribbon of numbered holders and dots edge to edge, outwards from one selected item
 * that acts as the anchor. Adding an item, selecting one or resizing the bar sets the anchor's
 * place or an item's scale first, then calls recalculateItems() to put the neighbours against it.
 * An animated selection moves and scales just two items, while a scheduled recalculation makes the
 * rest follow. Each item switches its own frame, number and icon.
 */
#include "flow/NumbersSlideBar.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/media/SpriteFrameCache.h"
#include "shell/LabelNode.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kNumberColour{233, 206, 154};
constexpr float kNumberScale = 0.7f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kMoveSeconds = 0.2f;
constexpr float kGrowSeconds = 0.3f;

// Half the item's width as drawn.
float halfWidth(const eng::Node& item) {
    // The scale counts, so a holder 80 wide at scale 0.5 gives 20. Positions worked out from this
    // must be redone whenever a scale changes.
    return item.getContentSize().width * item.getScaleX() / 2.0f;
}

}  // namespace

// ---- SlideBarItem ----------------------------------------------------------------------------

SlideBarItem* SlideBarItem::create() {
    return eng::createObject<SlideBarItem>();
}

bool SlideBarItem::init() {
    if (!eng::Sprite::init()) {
        return false;
    }
    textLabel = LabelNode::create("");
    if (textLabel == nullptr) {
        return false;
    }
    textLabel->setScale(kNumberScale);
    textLabel->setColor(kNumberColour);
    addChild(textLabel.get(), 1);
    // Needs the label in place, since setIsDot() uses it without a null check.
    setIsDot(false);
    return true;
}

eng::Vec2 SlideBarItem::centre() const {
    const eng::Size& size = getContentSize();
    return eng::Vec2(size.width / 2.0f, size.height / 2.0f);
}

bool SlideBarItem::getIsDot() const {
    return isDot;
}

void SlideBarItem::setIsDot(bool dot) {
    isDot = dot;
    if (dot) {
        textLabel->setVisible(false);
        if (iconNode != nullptr) {
            iconNode->setVisible(false);
        }
        setSpriteFrame(kDotFrame);
        return;
    }
    setSpriteFrame(kHolderFrame);
    // centre() is read after the frame is set, so that it goes by the holder's size and not the
    // dot's.
    textLabel->setPosition(centre());
    textLabel->setVisible(true);
    if (iconNode != nullptr) {
        iconNode->setVisible(false);
        iconNode->setPosition(centre());
    }
}

int SlideBarItem::getNumber() const {
    return number;
}

void SlideBarItem::setNumber(int value) {
    // Only the text changes here, not its visibility: a dot or an item covered by an icon keeps
    // its number hidden.
    number = value;
    textLabel->setString(std::to_string(value));
}

eng::Node* SlideBarItem::getIconNode() const {
    return iconNode.get();
}

void SlideBarItem::setIconNode(eng::Node* node) {
    if (iconNode != nullptr) {
        // The old icon leaves the node tree before its reference is replaced; otherwise it would
        // stay on as a child beside the new one.
        iconNode->removeFromParent();
    }
    iconNode = node;
    if (node == nullptr) {
        textLabel->setVisible(true);
        return;
    }
    node->setPosition(centre());
    addChild(node, 2);
    textLabel->setVisible(false);
}

LabelNode* SlideBarItem::getTextLabel() const {
    return textLabel.get();
}

// ---- NumbersSlideBar -------------------------------------------------------------------------

NumbersSlideBar* NumbersSlideBar::create() {
    return eng::createObject<NumbersSlideBar>();
}

bool NumbersSlideBar::init() {
    if (!eng::ClipRectNode::init()) {
        return false;
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

eng::Vec2 NumbersSlideBar::centre() const {
    const eng::Size& size = getContentSize();
    return eng::Vec2(size.width / 2.0f, size.height / 2.0f);
}

SlideBarItem* NumbersSlideBar::addItem(ItemType type) {
    SlideBarItem* item = SlideBarItem::create();
    if (item == nullptr) {
        return nullptr;
    }
    item->setIsDot(type == ItemType::Dot);
    // The list holds a counted reference, which keeps the plain selectedItem pointer valid.
    items.emplace_back(item);
    addChild(item);
    // The first item stays at full scale and gives the layout its anchor. Later holders are shrunk
    // before the layout below, which reads their scale.
    if (items.size() == 1) {
        selectedItem = item;
        selectedIndex = 0;
        item->setPosition(centre());
    } else if (type == ItemType::Number) {
        item->setScale(kSmallScale);
    }
    recalculateItems();
    return item;
}

void NumbersSlideBar::recalculateItems() {
    if (items.empty() || selectedItem == nullptr) {
        return;
    }
    const int count = static_cast<int>(items.size());
    // Each item is placed from the neighbour nearer the selection, so the loops must run outwards.
    // With holders 80 wide, a selected one at x 100 and scale 1 puts a half-size one at 100 + 40 +
    // 20 = 160. The selected item itself is never moved here.
    for (int i = selectedIndex + 1; i < count; ++i) {
        const SlideBarItem& previous = *items[i - 1];
        SlideBarItem& item = *items[i];
        item.setPosition(previous.getPositionX() + halfWidth(previous) + halfWidth(item),
                         previous.getPositionY());
    }
    for (int i = selectedIndex - 1; i >= 0; --i) {
        const SlideBarItem& next = *items[i + 1];
        SlideBarItem& item = *items[i];
        item.setPosition(next.getPositionX() - halfWidth(next) - halfWidth(item),
                         next.getPositionY());
    }
}

void NumbersSlideBar::selectItem(int index, bool animated) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    SlideBarItem* previous = selectedItem;
    selectedIndex = index;
    selectedItem = items[index].get();

    if (!animated) {
        // Shrinking comes before growing so that selecting the current item again still leaves it
        // at full size.
        if (previous != nullptr) {
            previous->setScale(kSmallScale);
        }
        selectedItem->setScale(1.0f);
        selectedItem->setPosition(centre());
        recalculateItems();
        return;
    }

    // A quick second selection takes over from the first: the items involved drop what they
    // were doing so that two animations never pull one item apart.
    if (previous != nullptr) {
        previous->stopAllActions();
    }
    selectedItem->stopAllActions();
    // The neighbours have no actions of their own; repeating the layout while the two scales and
    // the anchor's position change keeps the edges touching.
    schedule([this](float) { recalculateItems(); }, kRecalculateKey);
    if (previous != nullptr) {
        previous->runAction(eng::ScaleTo::create(kShrinkSeconds, kSmallScale));
    }
    // The move (0.2 s) runs alongside the previous item's shrink, and growth (0.3 s) follows,
    // about 0.5 s in all. The ease overshoots full size briefly before settling.
    selectedItem->runAction(
        eng::Sequence::create(eng::MoveTo::create(kMoveSeconds, centre()),
                              eng::EaseBackOut::create(eng::ScaleTo::create(kGrowSeconds, 1.0f)),
                              eng::CallFunc::create([this] {
                                  // The last layout uses the final scale and position. If a newer
                                  // selection stops this sequence, this callback never runs, and
                                  // the newer one's callback ends the repeated layout instead.
                                  unschedule(kRecalculateKey);
                                  recalculateItems();
                              })));
}

void NumbersSlideBar::setContentSize(const eng::Size& size) {
    eng::ClipRectNode::setContentSize(size);
    // The region is in the bar's own coordinates: a width of 200 clips from x -100 to 500, one bar
    // width beyond each side, and from the bottom edge up to twice the height.
    setClippingRegion(eng::Rect(-0.5f * size.width, 0.0f, 3.0f * size.width, 2.0f * size.height));
    // The centre has moved with the size, so the anchor is put back on it before the others are
    // laid out. An empty bar skips both steps.
    if (selectedItem != nullptr) {
        selectedItem->setPosition(centre());
    }
    recalculateItems();
}

}  // namespace Bolo
