#include "state/CardEnhancerPopup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/events/Touch.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ScrollView.h"
#include "foundation/Date.h"
#include "foundation/LanguageManager.h"
#include "services/FlurryManager.h"
#include "services/LocalNotification.h"
#include "services/LocalNotificationsManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/ll/ResourceManager.h"
#include "shell/ll/ScreenLayer.h"
#include "state/CardInfoPopup.h"
#include "state/CardPicture.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kPlainTitleColour{228, 197, 141};
constexpr eng::Color3B kActiveTitleColour{47, 19, 26};
constexpr eng::Color3B kBonusColour{230, 199, 143};
constexpr eng::Color3B kPriceColour{233, 206, 154};
constexpr eng::Color3B kGreyed{150, 150, 150};
constexpr std::uint8_t kDimTitle = 100;
constexpr float kTitleScale = 0.4f;
constexpr float kTitleY = 0.985f;
// Half the title plate's height, in board units.
constexpr float kTitlePlateHalf = 45.0f;
// The share of the screen's height the board and the strip may take.
constexpr float kScreenShare = 0.98f;
constexpr float kPromptScale = 0.25f;
constexpr float kSlotScale = 0.9f;
constexpr float kSlotY = 0.61f;
constexpr float kSlotTilt = 15.0f;
constexpr float kButtonY = 0.32f;
constexpr float kStripScale = 0.9f;
constexpr float kStripHeightInCards = 1.1f;
// The strip's top lies this far below the enhance button's middle, in board units.
constexpr float kStripBelowButton = 50.0f;
constexpr float kCardTilt = 3.0f;
constexpr float kDeckStep = 0.1f;
constexpr float kDeckOverlap = 0.15f;
constexpr float kUnavailableDrop = 0.25f;
constexpr float kDragStart = 0.2f;
constexpr float kPairPreviewY = 0.63f;
constexpr float kStoredPreviewY = 0.65f;
constexpr float kFlightSeconds = 0.3f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kPopSeconds = 0.15f;
constexpr int kDraggedZ = 1000;
constexpr const char* kNotificationSound = "media/push_notification.wav";

std::string localized(const char* key) {
    return LL::LanguageManager::shared()->localizedString(key);
}

eng::Sprite* addSprite(eng::Node* parent, const char* frame, float x, float y,
                       const char* name = "") {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        // The sprite-frame cache has named the missing frame.
        sprite = eng::Sprite::create();
    }
    const eng::Size& size = parent->getContentSize();
    sprite->setPosition(size.width * x, size.height * y);
    parent->addChild(sprite, 0, name);
    return sprite;
}

std::string deckName(int level, int type, bool available) {
    char name[48];
    std::snprintf(name, sizeof name, "deck_%i_%i_%s", level, type, available ? "av" : "un");
    return name;
}

std::int64_t now() {
    return eng::Clock::current().nowSeconds();
}

// Catalogue types in their "ViewPriority" order.
std::vector<int> typesByPriority(const eng::ValueVector& catalogue) {
    std::vector<std::pair<int, int>> order;
    for (const eng::Value& entry : catalogue) {
        if (entry.getType() != eng::Value::Type::Map) {
            continue;
        }
        const eng::ValueMap& map = entry.asValueMap();
        const auto type = map.find("Type");
        const auto priority = map.find("ViewPriority");
        if (type == map.end()) {
            continue;
        }
        order.emplace_back(priority == map.end() ? 0 : priority->second.asInt(),
                           type->second.asInt());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> types;
    types.reserve(order.size());
    for (const auto& item : order) {
        types.push_back(item.second);
    }
    return types;
}

std::vector<int> levelCardTypes() {
    return typesByPriority(GameContext::shared()->getCardsRef());
}

std::vector<int> extraCardTypes() {
    std::vector<int> types;
    const int count = GameContext::shared()->getExtraCardTypesCount();
    for (int i = 0; i < count; ++i) {
        types.push_back(Card::kFirstExtraCardType + i);
    }
    return types;
}

// (type, level) -> the cards of that kind, in list order.
std::map<std::pair<int, int>, std::vector<Card>> byKind(const std::vector<Card>& cards) {
    std::map<std::pair<int, int>, std::vector<Card>> kinds;
    for (const Card& card : cards) {
        kinds[{card.getCardType(), card.getCardLevel()}].push_back(card);
    }
    return kinds;
}

}  // namespace

CardEnhancerPopup* CardEnhancerPopup::create() {
    return eng::createObject<CardEnhancerPopup>();
}

CardEnhancerPopup::~CardEnhancerPopup() = default;

bool CardEnhancerPopup::init() {
    if (!Popup::init(false)) {
        return false;
    }
    setTag(LL::ScreenLayer::kCardEnhancerTag);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kPopupsSheet);
    frames->addSpriteFramesWithFile(PushButton::kButtonsSheet);
    frames->addSpriteFramesWithFile(kCardsSheet);

    board_ = eng::Sprite::createWithSpriteFrameName(kBackground);
    if (board_ == nullptr) {
        board_ = eng::Sprite::create();
    }
    eng::Node* frame = board_;
    const eng::Size& size = frame->getContentSize();
    PushButton* closeButton = PushButton::create("popups_close_button.png");
    closeButton->setPosition(size.width * 0.95f, size.height * 0.95f);
    closeButton->addClickEventListener([this](eng::Ref*) { close(); });
    frame->addChild(closeButton, 1);

    if (eng::Sprite* sample =
            eng::Sprite::createWithSpriteFrameName(GameContext::shared()->cardFileIconAtType(1))) {
        cardSize_ = sample->getContentSize();
    }
    buildTitles();
    buildSlots();
    buildEnhanceButton();
    makeScroll();
    fitOnScreen();
    scroll_->setPositionY(scroll_->getPositionY() - 2.0f * cardSize_.height);
    schedule([this](float) { updateTimer(); }, 1.0f, kTimerKey);
    openWithStoredUpgrade();
    return true;
}

// The board with the strip below it is taller than a wide screen: the popup's content is the
// board shrunk until the title's plate and the strip both show.
void CardEnhancerPopup::fitOnScreen() {
    const eng::Size& size = board_->getContentSize();
    const eng::Size screen = getContentSize();
    const float top = size.height * kTitleY + kTitlePlateHalf;
    const float bottom = scroll_->getPositionY();
    const float extent = top - bottom;
    const float scale = std::min(1.0f, screen.height * kScreenShare / extent);
    eng::Node* content = eng::Node::create();
    content->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    content->setContentSize(screen);
    board_->setScale(scale);
    // The middle of what shows, not of the board, goes to the middle of the screen.
    const float middle = (top + bottom) * 0.5f;
    board_->setPosition(screen.width * 0.5f,
                        screen.height * 0.5f + (size.height * 0.5f - middle) * scale);
    content->addChild(board_);
    setPopupNode(content);
}

void CardEnhancerPopup::buildTitles() {
    eng::Node* frame = board_;
    eng::Sprite* title = addSprite(frame, "card_popup_title_bg.png", 0.5f, kTitleY);
    LabelNode::createOn(title, localized("card enhancer"), eng::Vec2(0.5f, 0.5f), kTitleScale,
                        kPlainTitleColour);
    eng::Sprite* prompt = addSprite(frame, "card_popup_prompt_bg.png", 0.5f, 0.87f);
    LL::ResourceManager* resources = LL::ResourceManager::shared();
    const double baseScale = resources->getBaseScale();
    const bool large = baseScale >= 4.0;
    // Characters are drawn at a size that grows with the base scale: the big prompt is made
    // at half of it.
    if (large) {
        resources->setBaseScale(baseScale / 2.0);
    }
    LabelNode::createOn(prompt, localized("merge two identical cards"), eng::Vec2(0.5f, 0.5f),
                        large ? 2.0f * kPromptScale : kPromptScale, kBonusColour);
    if (large) {
        resources->setBaseScale(baseScale);
    }
}

void CardEnhancerPopup::buildSlots() {
    eng::Node* frame = board_;
    leftSlot_ = addSprite(frame, "card_popup_no_activ_card.png", 0.28f, kSlotY);
    leftSlot_->setRotation(-kSlotTilt);
    leftSlot_->setScale(kSlotScale);
    rightSlot_ = addSprite(frame, "card_popup_no_activ_card.png", 0.72f, kSlotY);
    rightSlot_->setRotation(kSlotTilt);
    rightSlot_->setScale(kSlotScale);
}

void CardEnhancerPopup::buildEnhanceButton() {
    eng::Node* frame = board_;
    enhanceButton_ = PushButton::createWithClickedNode(
        eng::Sprite::createWithSpriteFrameName("universal_button.png"),
        eng::Sprite::createWithSpriteFrameName("card_popup_no_activ_button.png"));
    const eng::Size& size = frame->getContentSize();
    enhanceButton_->setPosition(size.width * 0.5f, size.height * kButtonY);
    frame->addChild(enhanceButton_, 1);
    highlight_ = addSprite(enhanceButton_, "rate_popup_button.png", 0.5f, 0.5f);
    highlight_->setVisible(false);
    if (eng::Node* look = enhanceButton_->getClickedNode()) {
        // The highlight lies over the normal look, under the title.
        highlight_->removeFromParent();
        look->addChild(highlight_, -1);
        highlight_->setPosition(look->getContentSize().width * 0.5f,
                                look->getContentSize().height * 0.5f);
    }
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setScale(kTitleScale);
    }
    enhanceButton_->addClickEventListener(
        [this](eng::Ref* sender) { enhanceButtonAction(sender); });
    setButtonIdle();
}

void CardEnhancerPopup::setButtonIdle() {
    enhanceButton_->setEnabled(false);
    highlight_->setVisible(false);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("enhance"));
        title->setColor(kPlainTitleColour);
        title->setOpacity(kDimTitle);
    }
}

void CardEnhancerPopup::setButtonCollect() {
    enhanceButton_->setEnabled(true);
    highlight_->setVisible(true);
    enhanceButton_->removeChildByName("base_node");
    enhanceButton_->removeChildByName("clock");
    priceLabel_ = nullptr;
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("collect"));
        title->setColor(kActiveTitleColour);
        title->setOpacity(255);
    }
}

void CardEnhancerPopup::showPriceNode(int price) {
    enhanceButton_->removeChildByName("base_node");
    enhanceButton_->removeChildByName("clock");
    eng::Node* base = eng::Node::create();
    const eng::Size& size = enhanceButton_->getContentSize();
    base->setContentSize(size);
    enhanceButton_->addChild(base, 2, "base_node");
    eng::Sprite* gem = addSprite(base, "gem_icon.png", 0.38f, 0.5f);
    priceLabel_ = LabelNode::createOn(base, std::to_string(price), eng::Vec2(0.5f, 0.5f), 0.45f,
                                      kPriceColour);
    if (priceLabel_ != nullptr) {
        priceLabel_->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        priceLabel_->setPositionX(gem->getPositionX() + gem->getContentSize().width * 0.6f);
    }
    shownPrice_ = price;
    eng::Sprite* clock = addSprite(enhanceButton_, "clock_button.png", 0.0f, 1.0f, "clock");
    clock->setLocalZOrder(3);
}

Card CardEnhancerPopup::getNewCard() const {
    Card card = Card::createWithType(newType_);
    card.setCardLevel(newLevel_);
    return card;
}

float CardEnhancerPopup::upgradeMinutes(const Card& card) const {
    GameContext* context = GameContext::shared();
    return static_cast<float>(context->getUpgradeCardTime(card)) *
           context->getCraftTimeMultiplayer();
}

// ---- The strip ------------------------------------------------------------------------------

std::vector<std::vector<Card>> CardEnhancerPopup::makeDecks(const std::vector<Card>& cards,
                                                            const std::vector<Card>& extraCards) {
    std::vector<std::vector<Card>> decks;
    std::vector<std::vector<Card>> singles;
    const auto kinds = byKind(cards);
    for (int type : levelCardTypes()) {
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            const auto found = kinds.find({type, level});
            if (found == kinds.end()) {
                continue;
            }
            (found->second.size() == 1 ? singles : decks).push_back(found->second);
        }
    }
    decks.insert(decks.end(), singles.begin(), singles.end());
    const auto extraKinds = byKind(extraCards);
    for (int type : extraCardTypes()) {
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            const auto found = extraKinds.find({type, level});
            if (found == extraKinds.end()) {
                continue;
            }
            std::vector<Card> deck = found->second;
            for (Card& card : deck) {
                card.setCardState(1);
            }
            decks.push_back(std::move(deck));
        }
    }
    return decks;
}

void CardEnhancerPopup::makeDecks() {
    decks_ = makeDecks(cards_, extraCards_);
}

eng::Node* CardEnhancerPopup::deckNode(int level, int type, bool available) const {
    return content_ == nullptr ? nullptr
                               : content_->getChildByName(deckName(level, type, available));
}

void CardEnhancerPopup::makeScroll() {
    GameContext* context = GameContext::shared();
    cards_ = context->getCollectedCardsVector();
    extraCards_ = context->getCollectedExtraCardsVector();
    makeDecks();

    content_ = eng::Node::create();
    content_->setScale(kStripScale);
    const std::vector<int> types = levelCardTypes();
    for (bool available : {true, false}) {
        for (int type : types) {
            for (int level = Card::kMaxCardLevel; level >= 1; --level) {
                eng::Node* node = eng::Node::create();
                content_->addChild(node, 0, deckName(level, type, available));
                (available ? availableNodes_ : unavailableNodes_).push_back(node);
            }
        }
    }
    for (int type : extraCardTypes()) {
        for (int level = Card::kMaxCardLevel; level >= 1; --level) {
            eng::Node* node = eng::Node::create();
            content_->addChild(node, 0, deckName(level, type, false));
            unavailableNodes_.push_back(node);
        }
    }
    for (const std::vector<Card>& deck : decks_) {
        for (const Card& card : deck) {
            eng::Node* node =
                deckNode(card.getCardLevel(), card.getCardType(), card.getCardState() == 0);
            DraggedCard* sprite = makeCard(card);
            if (node == nullptr || sprite == nullptr) {
                continue;
            }
            node->addChild(sprite);
            draggable_.push_back(sprite);
        }
    }

    const eng::Size& size = board_->getContentSize();
    const float height = kStripHeightInCards * cardSize_.height * kStripScale;
    scroll_ = eng::ScrollView::create();
    scroll_->setDirection(eng::ScrollView::Direction::HORIZONTAL);
    scroll_->setContentSize(eng::Size(size.width, height));
    scroll_->setPosition(0.0f, size.height * kButtonY - kStripBelowButton - height);
    // The lowered decks hang below the others: the strip's content sits above them.
    content_->setPosition(0.0f, (height - cardSize_.height * kStripScale) * 0.5f +
                                    kUnavailableDrop * cardSize_.width * kStripScale * 0.5f);
    scroll_->addChild(content_);
    board_->addChild(scroll_, 1);
    reorderScroll(false);
}

void CardEnhancerPopup::reorderScroll(bool moveSingles) {
    const float w = cardSize_.width;
    if (moveSingles) {
        for (std::size_t i = 0; i < availableNodes_.size() && i < unavailableNodes_.size(); ++i) {
            eng::Node* available = availableNodes_[i];
            eng::Node* twin = unavailableNodes_[i];
            if (available->getChildrenCount() != 1) {
                continue;
            }
            if (twin->getChildrenCount() == 1) {
                eng::RefPtr<DraggedCard> waiting(
                    dynamic_cast<DraggedCard*>(twin->getChildren().front()));
                if (waiting == nullptr) {
                    continue;
                }
                twin->removeChild(waiting.get(), false);
                Card card = waiting->getCard();
                card.setCardState(0);
                waiting->setCard(card);
                available->addChild(waiting.get());
                if (std::find(draggable_.begin(), draggable_.end(), waiting.get()) ==
                    draggable_.end()) {
                    draggable_.push_back(waiting.get());
                }
            } else {
                eng::RefPtr<eng::Node> single(available->getChildren().front());
                available->removeChild(single.get(), false);
                twin->addChild(single.get());
            }
        }
    }
    float x = 0.0f;
    auto place = [&](eng::Node* node, float y) {
        const std::size_t count = node->getChildrenCount();
        if (count == 0) {
            return;
        }
        node->setPosition(x, y);
        std::size_t j = 0;
        for (const auto& child : node->getChildren()) {
            child->setPosition(static_cast<float>(j) * kDeckStep * w, 0.0f);
            child->setColor(eng::Color3B::WHITE);
            ++j;
        }
        x += w + static_cast<float>(count) * kDeckStep * w - kDeckOverlap * w;
    };
    for (eng::Node* node : availableNodes_) {
        place(node, 0.0f);
    }
    for (eng::Node* node : unavailableNodes_) {
        place(node, -kUnavailableDrop * w);
    }
    content_->setContentSize(eng::Size(x, cardSize_.height));
    if (scroll_ != nullptr) {
        const eng::Size& view = scroll_->getContentSize();
        scroll_->setInnerContainerSize(
            eng::Size(std::max(view.width, x * kStripScale), view.height));
    }
}

DraggedCard* CardEnhancerPopup::makeCard(const Card& card) {
    DraggedCard* sprite = DraggedCard::createWithSpriteFrameName(
        GameContext::shared()->cardFileIconAtType(card.getCardType()));
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setCard(card);
    sprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    const double unit = static_cast<double>(lrand48()) / 2147483648.0;
    sprite->setRotation(static_cast<float>(unit * 2.0 - 1.0) * kCardTilt);
    addCardLevelPlate(sprite, card.getCardLevel());
    return sprite;
}

eng::Sprite* CardEnhancerPopup::makeShadowCard(const Card& card) {
    eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName("card_outline.png");
    if (shadow == nullptr) {
        shadow = eng::Sprite::create();
    }
    shadow->setScale(0.9f);
    const int level = card.getCardLevel();
    addCardLevelPlate(shadow, std::min(level + 1, Card::kMaxCardLevel));
    const float bonus = GameContext::shared()->getIncreaseCardTime(card);
    LabelNode* now = LabelNode::createOn(shadow, cardBonusText(bonus), eng::Vec2(0.5f, 0.58f),
                                         0.25f, kBonusColour);
    if (now != nullptr) {
        now->setOpacity(128);
        now->setName("bonus_now");
    }
    const float after =
        level > 0 ? bonus / static_cast<float>(level) * static_cast<float>(level + 1) : 0.0f;
    if (LabelNode* next = LabelNode::createOn(shadow, cardBonusText(after), eng::Vec2(0.5f, 0.42f),
                                              0.25f, kBonusColour)) {
        next->setName("bonus_next");
    }
    return shadow;
}

void CardEnhancerPopup::addCardToDeck(const Card& card) {
    eng::Node* node = deckNode(card.getCardLevel(), card.getCardType(), card.getCardState() == 0);
    DraggedCard* sprite = makeCard(card);
    if (node == nullptr || sprite == nullptr) {
        return;
    }
    node->addChild(sprite);
    sprite->runAction(
        eng::Sequence::create(eng::EaseOut::create(eng::ScaleTo::create(kPopSeconds, 1.1f), 2.0f),
                              eng::EaseBackOut::create(eng::ScaleTo::create(kPopSeconds, 1.0f))));
    draggable_.push_back(sprite);
    reorderScroll(false);
}

// ---- Opening and showing --------------------------------------------------------------------

void CardEnhancerPopup::openWithStoredUpgrade() {
    const eng::ValueVector upgrade = GameContext::shared()->getUpgradeCard();
    const int type = upgrade.empty() ? 0 : upgrade[0].asInt();
    if (type == 0 || upgrade.size() < 3) {
        return;
    }
    newType_ = type;
    newLevel_ = upgrade[1].asInt();
    const std::int64_t left = upgrade[2].asInt64() - now();
    if (left <= 0) {
        state_ = kReady;
        setButtonCollect();
        showUpgradingCard(false);
        return;
    }
    state_ = kUpgrading;
    enhanceButton_->setEnabled(true);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString("");
    }
    showPriceNode(static_cast<int>(left / 60 + 1));
    showUpgradingCard(true);
    updateTimer();
}

// The preview holding the card the upgrade makes: greyed with the animation and the timer
// while it runs, white once it is ready.
void CardEnhancerPopup::showUpgradingCard(bool running) {
    eng::Node* frame = board_;
    eng::Node* shadow = frame->getChildByName(kPreviewName);
    if (shadow == nullptr) {
        Card source = getNewCard();
        source.setCardLevel(newLevel_ - 1);
        shadow = makeShadowCard(source);
        const eng::Size& size = frame->getContentSize();
        shadow->setPosition(size.width * 0.5f, size.height * kStoredPreviewY);
        frame->addChild(shadow, 2, kPreviewName);
    }
    // The card covers the bonus texts of the preview.
    for (const char* name : {"bonus_now", "bonus_next"}) {
        if (eng::Node* text = shadow->getChildByName(name)) {
            text->setVisible(false);
        }
    }
    shadow->removeChildByName("timer");
    timerLabel_ = nullptr;
    eng::Node* card = shadow->getChildByName("card");
    if (card == nullptr) {
        card = makeCardPicture(getNewCard());
        const eng::Size& size = shadow->getContentSize();
        card->setPosition(size.width * 0.5f, size.height * 0.5f);
        shadow->addChild(card, 1, "card");
    }
    if (!running) {
        card->setColor(eng::Color3B::WHITE);
        shadow->removeChildByName("anim");
        return;
    }
    card->setColor(kGreyed);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAnimationSheet);
    if (eng::Animation* animation = LL::ResourceManager::shared()->animationWithPattern(
            "card_enhancer%.4i.png", 1.0f / 30.0f, 1, -1)) {
        eng::Sprite* anim = eng::Sprite::create();
        const eng::Size& size = shadow->getContentSize();
        anim->setPosition(size.width * 0.5f, size.height * 0.5f);
        shadow->addChild(anim, 2, "anim");
        anim->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    }
    eng::Sprite* plate = addSprite(shadow, "cards_timer_bg.png", 0.5f, 0.0f, "timer");
    plate->setLocalZOrder(3);
    timerLabel_ = LabelNode::createOn(plate, "", eng::Vec2(0.5f, 0.5f), 0.2f, eng::Color3B::WHITE);
}

void CardEnhancerPopup::willShowed() {
    Popup::willShowed();
    GameContext::shared()->playSound("popup_in", false);
    scroll_->runAction(eng::EaseBackOut::create(
        eng::MoveBy::create(kRiseSeconds, eng::Vec2(0.0f, 2.0f * cardSize_.height))));
}

// ---- The button -----------------------------------------------------------------------------

void CardEnhancerPopup::enhanceButtonAction(eng::Ref* /*sender*/) {
    if (isHiding()) {
        return;
    }
    switch (state_) {
        case kPairPlaced:
            merge();
            break;
        case kUpgrading:
            speedUp();
            break;
        case kReady:
            collect();
            break;
        default:
            break;
    }
}

void CardEnhancerPopup::merge() {
    if (!leftCard_ || !rightCard_) {
        return;
    }
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("cards_popup_enhance");
    context->addProgressToMission(kEnhancedCardMissionType, 1, true);
    state_ = kUpgrading;
    enhanceButton_->setEnabled(false);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString("");
    }
    highlight_->setVisible(false);
    const Card left = leftCard_->getCard();
    newType_ = left.getCardType();
    newLevel_ = left.getCardLevel() + 1;
    context->removeCard(left);
    context->removeCard(rightCard_->getCard());
    const float minutes = upgradeMinutes(getNewCard());
    showPriceNode(static_cast<int>(minutes));
    const auto seconds = static_cast<std::int64_t>(minutes * 60.0f);
    context->startUpgradeCard(getNewCard(), now() + seconds);
    // Planned at once: a popup closed during the cards' flight still reminds the player.
    planNotification(seconds);

    eng::Node* shadow = board_->getChildByName(kPreviewName);
    const eng::Vec2 target = shadow != nullptr ? shadow->getPosition() : eng::Vec2();
    auto flight = [target] {
        return eng::Spawn::create(eng::MoveTo::create(kFlightSeconds, target),
                                  eng::RotateTo::create(kFlightSeconds, 0.0f));
    };
    leftCard_->runAction(eng::Sequence::create(flight(), eng::RemoveSelf::create()));
    rightCard_->runAction(eng::Sequence::create(flight(), eng::CallFunc::create([this] {
                                                    eng::RefPtr<CardEnhancerPopup> alive(this);
                                                    showUpgradingCard(true);
                                                    enhanceButton_->setEnabled(true);
                                                    updateTimer();
                                                }),
                                                eng::RemoveSelf::create()));
    leftCard_ = nullptr;
    rightCard_ = nullptr;
}

void CardEnhancerPopup::planNotification(std::int64_t seconds) {
    LL::LocalNotificationsManager* notifications = LL::LocalNotificationsManager::shared();
    notifications->cancelLocalNotificationByName(kNotificationName);
    LL::LocalNotification* notification = LL::LocalNotification::create();
    if (notification == nullptr) {
        return;
    }
    notification->setBudgeNumber(1);
    notification->setNotificationText(localized("notification card ready"));
    notification->setName(kNotificationName);
    notification->setSoundName(kNotificationSound);
    notification->setFireDate(LL::Date::createWithTimeIntervalSinceNow(seconds));
    notifications->launchLocalNotification(notification);
}

void CardEnhancerPopup::speedUp() {
    GameContext* context = GameContext::shared();
    if (context->getGemsCount() < shownPrice_) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("cards_popup_speedup_gems");
    if (shownPrice_ > 0) {
        context->subGems(shownPrice_);
    }
    finishUpgrade();
    context->startUpgradeCard(getNewCard(), now());
    LL::LocalNotificationsManager::shared()->cancelLocalNotificationByName(kNotificationName);
}

void CardEnhancerPopup::finishUpgrade() {
    state_ = kReady;
    setButtonCollect();
    showUpgradingCard(false);
}

void CardEnhancerPopup::collect() {
    GameContext* context = GameContext::shared();
    LL::FlurryManager::shared()->logEvent("cards_popup_collect");
    state_ = kIdle;
    setButtonIdle();
    const Card card = getNewCard();
    context->addCard(card);
    context->saveCardsToParse();
    context->addProgressToMission(kCardMissionType, 1, true);
    addCardToDeck(card);
    reorderScroll(true);
    board_->removeChildByName(kPreviewName);
    timerLabel_ = nullptr;
    context->startUpgradeCard(Card::createWithType(0), 0);
    newType_ = 0;
    newLevel_ = 0;
}

void CardEnhancerPopup::updateTimer() {
    if (state_ != kUpgrading) {
        return;
    }
    GameContext* context = GameContext::shared();
    const eng::ValueVector upgrade = context->getUpgradeCard();
    if (upgrade.size() < 3 || upgrade[0].asInt() == 0) {
        return;
    }
    const std::int64_t left = upgrade[2].asInt64() - now();
    if (left < 1) {
        finishUpgrade();
        return;
    }
    if (timerLabel_ == nullptr) {
        return;
    }
    shownPrice_ = context->getTutorialState() == 1 ? 0 : static_cast<int>((left - 1) / 60 + 1);
    if (priceLabel_ != nullptr) {
        priceLabel_->setString(std::to_string(shownPrice_));
    }
    timerLabel_->setString(GameContext::secondsToTimeString(left));
}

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
    const bool overStrip = scroll_->getBoundingBox().containsPoint(popupPoint(world));
    if (overStrip) {
        for (DraggedCard* card : draggable_) {
            eng::Node* parent = card->getParent();
            if (parent != nullptr &&
                card->getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) {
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
        const float distance = location.distance(touchStart_) / getScale();
        if (distance < kDragStart * cardSize_.width) {
            return;
        }
        if (state_ > kPairPlaced) {
            return;
        }
        if (!pickedFromSlot_) {
            eng::Node* deck = picked_->getParent();
            const bool available =
                deck != nullptr && deck->getName().size() > 3 &&
                deck->getName().compare(deck->getName().size() - 3, 3, "_av") == 0;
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
    enhanceButton_->setEnabled(true);
    highlight_->setVisible(true);
    if (LabelNode* title = enhanceButton_->getTitleLabel()) {
        title->setString(localized("enhance"));
        title->setOpacity(255);
        title->setColor(kActiveTitleColour);
    }
    frame->removeChildByName(kPreviewName);
    const Card left = leftCard_->getCard();
    eng::Sprite* shadow = makeShadowCard(left);
    const eng::Size& size = frame->getContentSize();
    shadow->setPosition(size.width * 0.5f, size.height * kPairPreviewY);
    frame->addChild(shadow, 2, kPreviewName);
    Card next = left;
    next.setCardLevel(left.getCardLevel() + 1);
    eng::Sprite* plate = addSprite(shadow, "cards_timer_bg.png", 0.5f, 0.0f, "timer");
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

// ---- Closing --------------------------------------------------------------------------------

void CardEnhancerPopup::close() {
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("cards_popup_close");
    hide(true);
}

void CardEnhancerPopup::backKeyHandler() {
    const int tutorial = GameContext::shared()->getTutorialState();
    if (tutorial == 0 || tutorial == 14) {
        close();
    }
}

}  // namespace Bolo
