#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "shell/Popup.h"
#include "state/Card.h"

namespace eng {
class Event;
class Node;
class ScrollView;
class Sprite;
class Touch;
}  // namespace eng

namespace Bolo {

class DraggedCard;
class LabelNode;
class PushButton;

// The card enhancer: the collected cards lie in decks on a strip; two equal cards dragged onto
// the two slots merge into one of the next level after a real-time upgrade, which gems can
// shorten. The upgrade lives in the game context's upgrade slot, so it goes on while the popup
// is closed and across launches; reopening finds it running or ready to collect.
class CardEnhancerPopup : public Popup {
public:
    enum State { kIdle = 0, kPairPlaced = 1, kUpgrading = 2, kReady = 3 };

    static constexpr const char* kCardsSheet = "cards.plist";
    static constexpr const char* kAnimationSheet = "cards_enhancer.plist";
    static constexpr const char* kBackground = "popups_bg_tall.png";
    static constexpr const char* kTimerKey = "update_timer";
    static constexpr const char* kPreviewName = "shadow_card";
    static constexpr const char* kNotificationName = "Card ready";
    static constexpr int kEnhancedCardMissionType = 7;
    static constexpr int kCardMissionType = 2;

    static CardEnhancerPopup* create();

    using Popup::init;
    bool init() override;
    // The show callback: the sound, and the strip rising into place.
    void willShowed() override;

    void makeScroll();
    // Decks of the collected cards, in the order the strip shows them.
    static std::vector<std::vector<Card>> makeDecks(const std::vector<Card>& cards,
                                                    const std::vector<Card>& extraCards);
    void makeDecks();
    void reorderScroll(bool moveSingles);
    DraggedCard* makeCard(const Card& card);
    eng::Sprite* makeShadowCard(const Card& card);
    void addCardToDeck(const Card& card);
    void updateTimer();
    void enhanceButtonAction(eng::Ref* sender);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

    void close();
    void backKeyHandler() override;
    PushButton* getCloseButton() const override { return closeButton_; }

    // Runs after every press of the enhance button that the enhancer took (the run screen's
    // card tutorial follows the presses with it).
    std::function<void(CardEnhancerPopup*)> enhancePressedCallback;

    eng::Node* getCardsScroll() const { return content_; }
    // The popup's board, which holds the slots, the button and the strip.
    eng::Sprite* getBoard() const { return board_; }
    eng::ScrollView* getScrollView() const { return scroll_; }
    DraggedCard* getLeftCard() const { return leftCard_.get(); }
    DraggedCard* getRightCard() const { return rightCard_.get(); }
    eng::Sprite* getLeftSlot() const { return leftSlot_; }
    eng::Sprite* getRightSlot() const { return rightSlot_; }
    PushButton* getEnhanceButton() const { return enhanceButton_; }
    eng::Sprite* getHighlight() const { return highlight_; }
    LabelNode* getPriceLabel() const { return priceLabel_; }
    LabelNode* getTimerLabel() const { return timerLabel_; }
    const std::vector<DraggedCard*>& getDraggableCards() const { return draggable_; }
    const std::vector<std::vector<Card>>& getDecks() const { return decks_; }
    int getEnhancerState() const { return state_; }
    // The card a running or finished upgrade makes.
    Card getNewCard() const;
    // Width and height of a card of the strip, before the strip's scale.
    const eng::Size& getCardSize() const { return cardSize_; }
    // The deck node "deck_<level>_<type>_av" or "_un"; null when there is none.
    eng::Node* deckNode(int level, int type, bool available) const;

    // Set by the run screen's card tutorial. While the touch lock is set neither touches nor
    // the enhance button do anything.
    void setTouchLock(bool locked) { touchLock_ = locked; }
    bool getTouchLock() const { return touchLock_; }
    void setIsTutorial(bool tutorial) { tutorial_ = tutorial; }
    bool getIsTutorial() const { return tutorial_; }

    CardEnhancerPopup() = default;
    ~CardEnhancerPopup() override;

private:
    void fitOnScreen();
    void buildTitles();
    void buildSlots();
    void buildEnhanceButton();
    void openWithStoredUpgrade();

    void setButton(bool enabled, bool highlighted);
    void setButtonIdle();
    void setButtonCollect();
    void showPriceNode(int price);
    void showUpgradingCard(bool animated);
    void judgePair();
    void merge();
    void speedUp();
    void collect();
    void finishUpgrade();
    void planNotification(std::int64_t seconds);

    DraggedCard* pickAt(const eng::Vec2& world);
    void startDragging(const eng::Vec2& world);
    void dropPicked(const eng::Vec2& world);
    void returnPicked();
    eng::Vec2 popupPoint(const eng::Vec2& world) const;
    bool isOverSlot(const eng::Sprite* slot, const eng::Vec2& world) const;
    void forgetDraggable(DraggedCard* card);
    void setScrollTouches(bool enabled);
    // Minutes of the upgrade that makes `card`, with the craft-time card's share.
    float upgradeMinutes(const Card& card) const;

    eng::Sprite* board_ = nullptr;
    PushButton* closeButton_ = nullptr;
    eng::ScrollView* scroll_ = nullptr;
    eng::Node* content_ = nullptr;
    std::vector<eng::Node*> availableNodes_;
    std::vector<eng::Node*> unavailableNodes_;
    std::vector<DraggedCard*> draggable_;
    std::vector<std::vector<Card>> decks_;
    std::vector<Card> cards_;
    std::vector<Card> extraCards_;

    eng::Sprite* leftSlot_ = nullptr;
    eng::Sprite* rightSlot_ = nullptr;
    eng::RefPtr<DraggedCard> leftCard_;
    eng::RefPtr<DraggedCard> rightCard_;
    PushButton* enhanceButton_ = nullptr;
    eng::Sprite* highlight_ = nullptr;
    LabelNode* priceLabel_ = nullptr;
    LabelNode* timerLabel_ = nullptr;
    int shownPrice_ = 0;

    eng::RefPtr<DraggedCard> picked_;
    eng::RefPtr<eng::Touch> activeTouch_;
    bool pickedFromSlot_ = false;
    bool dragging_ = false;
    eng::Vec2 touchStart_;
    eng::Vec2 lastTouch_;
    eng::Size cardSize_;

    int state_ = kIdle;
    int newType_ = 0;
    int newLevel_ = 0;
    bool touchLock_ = false;
    bool tutorial_ = false;
};

}  // namespace Bolo
