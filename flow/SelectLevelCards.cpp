// The run screen's cards: the next level's card bonus, the decks that find pairs, and the card
// enhancer opened from the cards button.
#include "engine/actions/CallFunc.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "levels/TimeProgressBar.h"
#include "services/FlurryManager.h"
#include "shell/PushButton.h"
#include "state/CardDecks.h"
#include "state/CardEnhancerPopup.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

// Keeps the card picture on the run screen, and the time it adds, in step with the cards the
// player holds. showCard asks the game context for the best card for levelName, stores it in
// levelCard and its bonus in cardTimeBonus, then redraws; updateCard compares that stored card
// with the current best one. cardsPressed opens the enhancer, and enhancerClosed comes back
// through updateCard because the best card may differ by then. The decks are a separate cache:
// makeDecks fills it, and getUnpairedCard reads whatever was built last.
constexpr int kTopLevel = 5;

// A turn and a scale together, eased out.
eng::ActionInterval* turnAndScale(float degrees, float scale) {
    return easeOut(eng::Spawn::create(scaleTo(0.1f, scale), eng::RotateTo::create(0.1f, degrees)));
}

}  // namespace

void SelectLevelScreen::showCard() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(CardsTimer::kCardsSheet);
    GameContext* context = GameContext::shared();
    if (cardSprite == nullptr) {
        const eng::Size& size = getContentSize();
        cardSprite = eng::Sprite::createWithSpriteFrameName("card_unknown.png");
        if (cardSprite == nullptr) {
            return;
        }
        cardSprite->setPosition(0.85f * size.width, 0.5f * size.height);
        addChild(cardSprite, kCardZ);
    }
    // With no card for the level, the sprite returns to the unknown picture, the bonus to zero and
    // the time label to the plain progress time, so nothing of an earlier card stays on show.
    if (!context->isCardForLevel(levelName)) {
        cardSprite->setSpriteFrame("card_unknown.png");
        cardSprite->removeAllChildren();
        if (spriteCardValueHolder != nullptr) {
            spriteCardValueHolder->removeAllChildren();
        }
        cardTimeBonus = 0.0f;
        if (timeBar != nullptr) {
            timeBar->formatTimerLabel(context->getProgressTime());
        }
        return;
    }
    if (cardFrame == nullptr || spriteCardValueHolder == nullptr) {
        buildCardForLevel();
    }
    levelCard = context->bestCardForLevel(levelName);
    // The best card may have changed since the pictures were made.
    cardFrame = eng::Sprite::createWithSpriteFrameName(
        context->cardFileIconAtType(levelCard.getCardType()));
    spriteCardValueHolder = eng::Sprite::createWithSpriteFrameName(
        numbered("card_label_", levelCard.getCardLevel(), ".png"));
    // Only the picture is taken from cardFrame. cardSprite itself stays in the scene and keeps its
    // place.
    if (cardFrame != nullptr) {
        cardSprite->setSpriteFrame(cardFrame->getSpriteFrame());
    }
    // The plate and caption of an earlier call are children of the sprite; without this they would
    // pile up.
    cardSprite->removeAllChildren();
    const eng::Size& card = cardSprite->getContentSize();
    if (spriteCardValueHolder != nullptr) {
        spriteCardValueHolder->removeAllChildren();
        spriteCardValueHolder->setPosition(0.85f * card.width, 0.9f * card.height);
        cardSprite->addChild(spriteCardValueHolder.get());
        // From level 5 on the plate shows an asterisk instead of the number, with a y of 0.35
        // instead of 0.5.
        const bool top = levelCard.getCardLevel() >= kTopLevel;
        const float lowered = top ? 0.15f : 0.0f;
        LabelNode::createOn(spriteCardValueHolder.get(),
                            top ? "*" : std::to_string(levelCard.getCardLevel()),
                            eng::Vec2(0.5f, 0.5f - lowered), 0.18f, kTextColour);
    }

    cardTimeBonus = context->getIncreaseCardTime(levelCard);
    // The bonus stands under the card, not on it.
    eng::Node* caption = eng::Node::create();
    // The empty node takes the card's size so that the label's y of -0.07 falls just below the
    // card's lower edge.
    caption->setContentSize(card);
    cardSprite->addChild(caption);
    LabelNode::createOn(caption, bonusText(cardTimeBonus), eng::Vec2(0.5f, -0.07f), 0.25f,
                        kCardTextColour);

    // A call during the previous animation would find the card half turned and its callback still
    // pending, so both are dropped and the pose is reset before the new sequence starts.
    cardSprite->stopAllActions();
    cardSprite->setScale(0.9f);
    cardSprite->setRotation(0.0f);
    context->playSound("cards_bonus", false);
    cardSprite->runAction(eng::Sequence::create(
        wait(0.2f), turnAndScale(-8.2f, 1.05f), eng::CallFunc::create([this] {
            // Runs 0.3 s in, after the 0.2 s wait and the 0.1 s turn. The bonus is added only to
            // the value given to the label; the context's progress time is not written.
            GameContext* game = GameContext::shared();
            game->playSound("cards_bonus_add", false);
            if (timeBar != nullptr) {
                timeBar->formatTimerLabel(game->getProgressTime() + cardTimeBonus);
                timeBar->animTimerLabel();
            }
        }),
        eng::Spawn::create(scaleTo(0.1f, 1.0f), eng::RotateTo::create(0.1f, 5.8f)),
        eng::RotateTo::create(0.1f, -4.0f), easeOut(eng::RotateTo::create(0.1f, 0.0f))));
}

void SelectLevelScreen::updateCard() {
    GameContext* context = GameContext::shared();
    // Redraws, with sound and animation, only when the best card is no longer the one showCard
    // stored and the help animation is on screen.
    if (!(levelCard == context->bestCardForLevel(levelName)) && helpAnimation != nullptr &&
        helpAnimation->isVisible()) {
        showCard();
    }
}

void SelectLevelScreen::makeDecks() {
    GameContext* context = GameContext::shared();
    decks = makeLevelCardDecks(context->getCardsCatalogue(), context->getCollectedCards());
}

bool SelectLevelScreen::isPairedCards() {
    // The decks are rebuilt first, so the answer reflects the cards collected at this moment.
    makeDecks();
    return hasPairedDeck(decks);
}

Card SelectLevelScreen::getUnpairedCard() {
    // Does not rebuild the decks: call makeDecks first, as drawPrizeCard does, or the answer comes
    // from an older collection.
    return unpairedCard(decks);
}

// ---- The enhancer ----------------------------------------------------------------------------

void SelectLevelScreen::cardsPressed() {
    eng::Scene* running = getScene();
    // The tag tells that an enhancer is already in the scene, so a second press does not open
    // another.
    if (running != nullptr && running->getChildByTag(kCardEnhancerTag) != nullptr) {
        return;
    }
    if (tutorialStep == 8) {
        setTutorialStep(9);
        handOut();
    }
    LL::FlurryManager::shared()->logEvent("level_select_cards_button_tap");
    // Without an enhancer (its creation names what is missing) the badge and the scene stay.
    CardEnhancerPopup* popup = CardEnhancerPopup::create();
    if (popup == nullptr) {
        return;
    }
    cardsTimer->makeCardTimer(false);
    enhancerPopup = popup;
    // Both callbacks are set before show, so that neither end of the popup's life is missed.
    popup->didShowCallback = eng::tiedTo(this, [this](LL::Popup*) { enhancerShown(); });
    popup->didHideCallback = eng::tiedTo(this, [this](LL::Popup*) { enhancerClosed(); });
    popup->show(scene(), true);
}

void SelectLevelScreen::enhancerClosed() {
    enhancerPopup = nullptr;
    cardsTimer->makeCardTimer(true);
    updateCard();
    // Closing the enhancer during steps 3 to 13 ends the tutorial; step 9, set by cardsPressed, is
    // one of them. Outside that range there is nothing more to do.
    if (tutorialStep < 3 || tutorialStep > 13) {
        return;
    }
    showHeplInfo();
    setTutorialStep(kTutorialDone);
    LL::FlurryManager::shared()->logEvent("tutorial_done");
    isTutorial = false;
    for (PushButton* button : {homeButton, getGemsHolder()}) {
        if (button != nullptr) {
            button->setEnabled(true);
        }
    }
    GameContext::shared()->setTutorialState(kTutorialDone);
}

}  // namespace Bolo
