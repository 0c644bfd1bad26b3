/*
 * Turns a single touch into a tap that opens a card's info or a drag that carries a card between
 * the deck strip and the two slots. onTouchBegan picks the card, onTouchMoved starts the drag once
 * the finger has gone far enough, and onTouchEnded or onTouchCancelled settles where the card
 * goes. picked_, pickedFromSlot_ and dragging_ carry the gesture between these calls. A picked
 * deck card leaves draggable_ at once, so a touch without a drag has to put it back. After a drag,
 * judgePair works out the button, the preview and state_ from the slots.
 */
#include "state/CardEnhancerPopup.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerLayout.h"
#include "state/CardInfoPopup.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace enhancer;

// ---- Touches --------------------------------------------------------------------------------

eng::Vec2 CardEnhancerPopup::popupPoint(const eng::Vec2& world) const {
    return board_->convertToNodeSpace(world);
}

bool CardEnhancerPopup::isOverSlot(const eng::Sprite* slot, const eng::Vec2& world) const {
    return slot != nullptr && slot->getBoundingBox().containsPoint(popupPoint(world));
}

void CardEnhancerPopup::forgetDraggable(DraggedCard* card) {
    draggable_.erase(std::remove(draggable_.begin(), draggable_.end(), card), draggable_.end());
}

void CardEnhancerPopup::setScrollTouches(bool enabled) {
    if (scroll_ != nullptr) {
        scroll_->setTouchEnabled(enabled);
    }
}

DraggedCard* CardEnhancerPopup::pickAt(const eng::Vec2& world) {
    // Cards scrolled out of view still have a bounding box, so deck cards count only while the
    // point lies over the visible strip.
    const bool overStrip = scroll_->getBoundingBox().containsPoint(popupPoint(world));
    if (overStrip) {
        for (DraggedCard* card : draggable_) {
            eng::Node* parent = card->getParent();
            if (parent != nullptr &&
                card->getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) {
                // Erasing invalidates the loop's iterators, so the method has to return right
                // after this.
                forgetDraggable(card);
                pickedFromSlot_ = false;
                return card;
            }
        }
    }
    for (const eng::RefPtr<DraggedCard>* slot : {&leftCard_, &rightCard_}) {
        DraggedCard* card = slot->get();
        if (card != nullptr && card->getBoundingBox().containsPoint(popupPoint(world))) {
            pickedFromSlot_ = true;
            return card;
        }
    }
    return nullptr;
}

bool CardEnhancerPopup::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    // A second finger is claimed here but not stored, so the move and end handlers drop it when it
    // fails to match activeTouch_.
    if (touchLock_ || activeTouch_ || isHiding()) {
        return true;
    }
    if (enhanceButton_->isEnabled() && state_ == kPairPlaced && tutorial_) {
        return true;
    }
    activeTouch_ = touch;
    dragging_ = false;
    touchStart_ = touch->getLocation();
    lastTouch_ = touchStart_;
    picked_ = pickAt(touch->getLocation());
    return true;
}

void CardEnhancerPopup::startDragging(const eng::Vec2& world) {
    GameContext::shared()->playSound("cards_drag", false);
    eng::RefPtr<DraggedCard> card = picked_;
    if (pickedFromSlot_) {
        // The card leaves its slot now, so dropPicked finds that slot empty if the card comes
        // straight back to it.
        if (leftCard_ == card) {
            leftCard_ = nullptr;
        }
        if (rightCard_ == card) {
            rightCard_ = nullptr;
        }
    }
    card->removeFromParentAndCleanup(false);
    card->setScale(0.9f);
    card->setRotation(0.0f);
    card->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    card->setPosition(popupPoint(world));
    board_->addChild(card.get(), kDraggedZ);
    dragging_ = true;
    reorderScroll(false);
    setScrollTouches(false);
    if (scroll_->getInnerContainerPosition().x > 0.0f) {
        scroll_->jumpToLeft();
    }
}

void CardEnhancerPopup::onTouchMoved(eng::Touch* touch, eng::Event* /*event*/) {
    if (touch != activeTouch_.get() || !picked_) {
        return;
    }
    const eng::Vec2 location = touch->getLocation();
    if (!dragging_) {
        // Dividing by the popup's scale gives a distance in its own units: 30 on screen at scale
        // 0.5 counts as 60.
        const float distance = location.distance(touchStart_) / getScale();
        if (distance < kDragStart * cardSize_.width) {
            return;
        }
        // States ordered after kPairPlaced allow taps but no new drag, so the order of the enum
        // values matters.
        if (state_ > kPairPlaced) {
            return;
        }
        if (!pickedFromSlot_) {
            eng::Node* deck = picked_->getParent();
            // The deck's name must end in "_av" with something before it; the size check also
            // keeps size() - 3 from wrapping below zero.
            const bool available =
                deck != nullptr && deck->getName().size() > 3 &&
                deck->getName().compare(deck->getName().size() - 3, 3, "_av") == 0;
            // Inside the strip the movement still belongs to scrolling, so a deck card comes loose
            // only once the finger has left it.
            const bool overStrip = scroll_->getBoundingBox().containsPoint(popupPoint(location));
            if (!available || overStrip) {
                return;
            }
        }
        startDragging(location);
        lastTouch_ = location;
        return;
    }
    const eng::Vec2 from = popupPoint(lastTouch_);
    const eng::Vec2 to = popupPoint(location);
    picked_->setPosition(picked_->getPosition() + (to - from));
    lastTouch_ = location;
}

void CardEnhancerPopup::returnPicked() {
    // This reference keeps the card alive after picked_ and the parent let go, because its Card
    // value is still needed below.
    eng::RefPtr<DraggedCard> card = picked_;
    picked_ = nullptr;
    if (card->getParent() != nullptr) {
        card->removeFromParent();
    }
    addCardToDeck(card->getCard());
}

void CardEnhancerPopup::dropPicked(const eng::Vec2& world) {
    eng::RefPtr<DraggedCard> card = picked_;
    eng::RefPtr<DraggedCard>* slot = nullptr;
    eng::Sprite* slotSprite = nullptr;
    if (isOverSlot(leftSlot_, world)) {
        slot = &leftCard_;
        slotSprite = leftSlot_;
    } else if (isOverSlot(rightSlot_, world)) {
        slot = &rightCard_;
        slotSprite = rightSlot_;
    }
    if (slot == nullptr) {
        returnPicked();
        return;
    }
    GameContext::shared()->playSound("cards_drop", false);
    if (*slot) {
        eng::RefPtr<DraggedCard> previous = *slot;
        previous->removeFromParent();
        *slot = nullptr;
        addCardToDeck(previous->getCard());
    }
    card->setPosition(slotSprite->getPosition());
    card->setRotation(slotSprite->getRotation());
    card->setScale(kSlotScale);
    *slot = card;
    picked_ = nullptr;
}

// Accepts two equal cards below the top level, so the level + 1 used for the preview stays within
// kMaxCardLevel. It must also run after a card has left a slot, to take down the preview and put
// the button and state_ back to idle.
void CardEnhancerPopup::judgePair() {
    eng::Node* frame = board_;
    const bool pair = leftCard_ && rightCard_ && leftCard_->getCard() == rightCard_->getCard() &&
                      leftCard_->getCard().getCardLevel() < Card::kMaxCardLevel;
    if (!pair) {
        frame->removeChildByName(kPreviewName);
        setButtonIdle();
        state_ = kIdle;
        return;
    }
    setButton(true, true);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("enhance"));
        title->setOpacity(255);
        title->setColor(kActiveTitleColour);
    }
    frame->removeChildByName(kPreviewName);
    const Card left = leftCard_->getCard();
    eng::Sprite* shadow = makeShadowCard(left);
    const eng::Size& size = frame->getContentSize();
    shadow->setPosition(size.width * 0.5f, size.height * kPreviewY);
    frame->addChild(shadow, 2, kPreviewName);
    Card next = left;
    next.setCardLevel(left.getCardLevel() + 1);
    eng::Sprite* plate = addSprite(shadow, "cards_timer_bg.png", 0.5f, 0.0f, "timer");
    // The time is that of the card to be gained; 1.5 minutes become 90 seconds.
    const auto seconds = static_cast<std::int64_t>(upgradeMinutes(next) * 60.0f);
    LabelNode::createOn(plate, GameContext::secondsToTimeString(seconds), eng::Vec2(0.5f, 0.5f),
                        0.24f, eng::Color3B::WHITE);
    state_ = kPairPlaced;
}

void CardEnhancerPopup::onTouchEnded(eng::Touch* touch, eng::Event* /*event*/) {
    if (touch != activeTouch_.get()) {
        return;
    }
    activeTouch_ = nullptr;
    if (!picked_) {
        return;
    }
    if (!dragging_) {
        eng::RefPtr<DraggedCard> card = picked_;
        picked_ = nullptr;
        if (!pickedFromSlot_) {
            // pickAt took the card off the list, so a tap must put it back or it could not be
            // picked again.
            draggable_.push_back(card.get());
        }
        if (!tutorial_) {
            if (CardInfoPopup* info = CardInfoPopup::create()) {
                info->setCard(card->getCard());
                info->show(getScene(), true);
            }
        }
        return;
    }
    dragging_ = false;
    dropPicked(touch->getLocation());
    judgePair();
    setScrollTouches(true);
}

void CardEnhancerPopup::onTouchCancelled(eng::Touch* touch, eng::Event* /*event*/) {
    if (touch != activeTouch_.get()) {
        return;
    }
    activeTouch_ = nullptr;
    if (picked_) {
        if (dragging_) {
            // A cancelled drag sends the card to the deck even if it came from a slot, and the
            // pair is judged again because that slot is now empty.
            returnPicked();
            judgePair();
        } else if (!pickedFromSlot_) {
            draggable_.push_back(picked_.get());
        }
    }
    picked_ = nullptr;
    dragging_ = false;
    setScrollTouches(true);
}

}  // namespace Bolo
