/*
 * Lays out the strip of cards below the board and makes the card pictures used on it and in the
 * preview. Every type and level has a fixed node in the content, found by a name built from level,
 * type and availability, and cards are added to these nodes as children. makeScroll creates the
 * nodes and fills them from the context, and reorderScroll then places the ones that hold cards,
 * so it has to run after a deck changes. addCardToDeck brings in a newly collected card by the
 * same path.
 */
#include "state/CardEnhancerPopup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/ScrollView.h"
#include "shell/LabelNode.h"
#include "state/CardDecks.h"
#include "state/CardEnhancerLayout.h"
#include "state/CardPicture.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace enhancer;

namespace {

// Level 3 of type 12 that is not available gives "deck_3_12_un". The buffer has room for two
// integers of full length, so the name is not cut.
std::string deckName(int level, int type, bool available) {
    char name[48];
    std::snprintf(name, sizeof name, "deck_%i_%i_%s", level, type, available ? "av" : "un");
    return name;
}

}  // namespace

// ---- The strip ------------------------------------------------------------------------------

std::vector<std::vector<Card>> CardEnhancerPopup::makeDecks(const std::vector<Card>& cards,
                                                            const std::vector<Card>& extraCards) {
    return makeCardDecks(cards, extraCards);
}

// Groups the card lists held by the popup, so both must be filled before the call.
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
    const std::vector<int> types = levelCardTypesByPriority();
    // Both passes go through types and levels in the same order, so equal indexes in the two lists
    // mean the same type and level. reorderScroll relies on this to find a deck's twin.
    for (bool available : {true, false}) {
        for (int type : types) {
            for (int level = Card::kMaxCardLevel; level >= 1; --level) {
                eng::Node* node = eng::Node::create();
                content_->addChild(node, 0, deckName(level, type, available));
                (available ? availableNodes_ : unavailableNodes_).push_back(node);
            }
        }
    }
    // These types get unavailable nodes only. They are appended after the twins, which makes that
    // list the longer one without shifting the shared indexes.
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
            // A card without a node or a picture is left out of the strip, and the rest are still
            // shown.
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
    // The position is the strip's lower edge, so its own height is subtracted to keep the top at
    // the fixed distance below the button.
    scroll_->setPosition(0.0f, size.height * kButtonY - kStripBelowButton - height);
    // The lowered decks hang below the others: the strip's content sits above them.
    content_->setPosition(0.0f, (height - cardSize_.height * kStripScale) * 0.5f +
                                    kUnavailableDrop * cardSize_.width * kStripScale * 0.5f);
    scroll_->addChild(content_);
    board_->addChild(scroll_, 1);
    // Called once scroll_ is set, so that the scrolling width is computed along with the
    // positions.
    reorderScroll(false);
}

// Places the decks from left to right, available ones first. With moveSingles it first settles
// each available deck holding exactly one card: a single card waiting in the twin joins it to make
// a pair, otherwise the lone card moves to the twin.
void CardEnhancerPopup::reorderScroll(bool moveSingles) {
    const float w = cardSize_.width;
    if (moveSingles) {
        // Stops at the shorter list, so the extra types, which have no available twin, are not
        // touched.
        for (std::size_t i = 0; i < availableNodes_.size() && i < unavailableNodes_.size(); ++i) {
            eng::Node* available = availableNodes_[i];
            eng::Node* twin = unavailableNodes_[i];
            if (available->getChildrenCount() != 1) {
                continue;
            }
            if (twin->getChildrenCount() == 1) {
                // The reference keeps the card alive between leaving one parent and joining the
                // other.
                eng::RefPtr<DraggedCard> waiting(
                    dynamic_cast<DraggedCard*>(twin->getChildren().front()));
                if (waiting == nullptr) {
                    continue;
                }
                twin->removeChild(waiting.get(), false);
                Card card = waiting->getCard();
                // State 0 is what the deck names count as available, so the card's own record has
                // to change along with its node.
                card.setCardState(0);
                waiting->setCard(card);
                available->addChild(waiting.get());
                // The card may already be listed from makeScroll or addCardToDeck; a second entry
                // would make it appear twice among the draggable cards.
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
        // An empty deck takes no room, so its neighbours close up.
        if (count == 0) {
            return;
        }
        node->setPosition(x, y);
        std::size_t j = 0;
        for (const auto& child : node->getChildren()) {
            child->setPosition(static_cast<float>(j) * kDeckStep * w, 0.0f);
            child->setColor(eng::Color3B::WHITE);
            // Only the top card of a deck shows its level: the others' plates lie under it.
            if (eng::Node* plate = child->getChildByName(kCardPlateName)) {
                plate->setVisible(j + 1 == count);
            }
            ++j;
        }
        // Each deck covers the edge of the one before by a twentieth of a card's width. With a
        // width of 100 and three cards, the top card ends at 120 and the next deck starts at 100 +
        // 30 - 15 = 115.
        x += w + static_cast<float>(count) * kDeckStep * w - kDeckOverlap * w;
    };
    for (eng::Node* node : availableNodes_) {
        place(node, 0.0f);
    }
    for (eng::Node* node : unavailableNodes_) {
        place(node, -kUnavailableDrop * w);
    }
    // x is measured before the content's scale, so the inner width below multiplies it by
    // kStripScale. That width is at least the view's, even with few cards.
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
    // With the anchor in the lower left corner, the positions set in reorderScroll are the cards'
    // left edges, which its spacing counts on.
    sprite->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    // lrand48 gives 0 up to 2^31 - 1, so unit is at least 0 and below 1, and the tilt falls
    // between -3 and 3 degrees.
    const double unit = static_cast<double>(lrand48()) / 2147483648.0;
    sprite->setRotation(static_cast<float>(unit * 2.0 - 1.0) * kCardTilt);
    addCardLevelPlate(sprite, card.getCardLevel());
    return sprite;
}

// Makes the outline of the card a merge would give, from one of the cards merged. The plate shows
// the next level, held at the highest one, and the two texts compare the bonus now and after.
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
        // showUpgradingCard hides both texts by these names once the new card covers them.
        now->setName("bonus_now");
    }
    // Scales the bonus in proportion to the level: 10 at level 2 becomes 10 / 2 * 3 = 15. Level 0
    // gives 0 instead of dividing by zero.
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
    // The card swells to 1.1 and settles back to its normal size, so the player sees where it
    // landed.
    sprite->runAction(
        eng::Sequence::create(eng::EaseOut::create(eng::ScaleTo::create(kPopSeconds, 1.1f), 2.0f),
                              eng::EaseBackOut::create(eng::ScaleTo::create(kPopSeconds, 1.0f))));
    draggable_.push_back(sprite);
    reorderScroll(false);
}

}  // namespace Bolo
