// The run screen's prizes: the draw of what an opened box holds (gems, cakes or a card), the
// prize shown with its "tap to claim" pointer, and its flight into the header or onto the cards
// button, after which the next box is offered.
#include <cstdlib>

#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "shell/PushButton.h"
#include "state/CardsTimer.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

// Turns a tap on an opened box into a prize and then into a new box. tapOnPrize leads to
// openPrize, which shrinks the box and calls drawPrize; one of the three show methods credits the
// prize to the game context and hands its sprite to placePrize. A second tap leads to claimPrize,
// whose flights only bring the header or the cards button up to date, and prizeClaimed clears up
// and creates the next box. At most one of gemsPrize, energyPrize and cardPrize is set by a draw,
// and prizeAmount must be set before placePrize, which reads it.
constexpr float kPrizeFrameSeconds = 1.0f / 30.0f;
constexpr int kOpenedBoxesMissionType = 4;
constexpr int kCardsMissionType = 2;
// Every kind of card at level 5: sixteen level-1 cards' worth.
constexpr int kCompleteKindWorth = 16;
// A box whose drawn card keeps coming out empty gives gems after this many draws.
constexpr int kMaxDraws = 8;
constexpr int kFlyingIconZ = 100500;
// Above the gem's light, which is added to the same sprite at 2.
constexpr int kAmountBadgeZ = 10;
constexpr float kFlightSeconds = 0.4f;
// Icon i starts i times this late. With 5 icons the last one leaves after 0.32 s and lands after
// 0.72 s.
constexpr float kIconSpacingSeconds = 0.08f;
// The pointer's caption, over the pointer and under the messages above the prize.
constexpr float kClaimCaptionShare = 1.45f;

bool touches(const eng::Node* node, const eng::Vec2& location) {
    // A bounding box is given in the parent's space, so the touch is converted to that space
    // first. A node without a parent cannot be hit.
    return node != nullptr && node->getParent() != nullptr &&
           node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(location));
}

// `node`'s anchor point in the space of `space`.
eng::Vec2 positionIn(const eng::Node* space, const eng::Node* node) {
    return space->convertToNodeSpace(node->convertToWorldSpaceAR(eng::Vec2()));
}

eng::ActionInterval* pulse() {
    return eng::Sequence::create(scaleTo(0.1f, 1.2f), scaleTo(0.1f, 1.0f));
}

eng::ActionInterval* bezierTo(const eng::Vec2& control, const eng::Vec2& target) {
    // The same point serves as both control points of the curve, so the path bends towards one
    // side only.
    return eng::BezierTo::create(kFlightSeconds, eng::BezierConfig{control, control, target});
}

}  // namespace

// ---- Opening and the draw --------------------------------------------------------------------

void SelectLevelScreen::openPrize() {
    GameContext::shared()->addProgressToMission(kOpenedBoxesMissionType, 1, true);
    // The step moves on before the draw, because drawPrize and drawPrizeCard look for 3 and 6 to
    // give the tutorial's card: 2 becomes 3 and 5 becomes 6.
    if (tutorialStep == 2 || tutorialStep == 5) {
        handOut();
        setTutorialStep(tutorialStep + 1);
    }
    if (isTutorial) {
        isInputLocked = true;
    }
    // The draw waits until the box has shrunk. While this action runs, tapOnPrize ignores the box,
    // so it cannot be opened twice.
    prizeBox->runAction(
        eng::Sequence::create(scaleTo(0.2f, 0.0f), eng::CallFunc::create([this] { drawPrize(); })));
}

void SelectLevelScreen::drawPrize() {
    GameContext* context = GameContext::shared();
    context->playSound("prize_open", false);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("prizz_box.plist");
    cache->addSpriteFramesWithFile(CardsTimer::kCardsSheet);

    // The card being upgraded counts as collected while the collection is weighed.
    const eng::ValueVector upgrade = context->getUpgradeCard();
    const bool upgrading = CardsTimer::firstIntFromUpgradeCard(upgrade) != 0;
    if (upgrading) {
        // The card is added only for the sum below and taken off again right after it. Keep the
        // two calls paired, with no return between them, or the collection would keep an extra
        // card.
        context->pushBackCard(CardsTimer::createCard(upgrade));
    }
    int worth = 0;
    for (const Card& card : context->getCollectedCardsVector()) {
        // Each level doubles the worth: level 1 counts 1, level 3 counts 4 and level 5 counts 16.
        worth += 1 << (card.getCardLevel() - 1);
    }
    if (upgrading) {
        context->popBackCard();
    }
    // Only the sum counts, not how it is spread over the kinds. With 3 kinds the limit is 48,
    // which three level-5 cards reach.
    const bool incomplete = worth < kCompleteKindWorth * context->getLevelCardTypesCount();

    const bool freeBox = extraBoxCount == 0;
    // Shares while the collection is incomplete: a free box gives gems below 40, cakes up to 50
    // and a card above that, so 40, 10 and 50 percent. A paid box gives 20, 5 and 75 percent.
    const float gemsBelow = freeBox ? 40.0f : 20.0f;
    const float energyUpTo = freeBox ? 50.0f : 25.0f;
    const bool tutorialCard = tutorialStep == 3 || tutorialStep == 6;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        // With a complete collection the range ends at the cakes' upper limit, so r never gets
        // past it and no card is drawn. Both kinds of box then give gems in 80 percent of the
        // draws and cakes in the other 20.
        const float range = incomplete ? 100.0f : energyUpTo;
        const float r =
            tutorialCard ? 100.0f : range * static_cast<float>(lrand48()) / 2147483647.0f;
        if (r < gemsBelow) {
            break;
        }
        if (r <= energyUpTo) {
            showEnergyPrize();
            return;
        }
        const Card card = drawPrizeCard();
        // Type 0 marks an empty card. The loop then draws afresh, and the new draw may just as
        // well end in gems or cakes.
        if (card.getCardType() != 0) {
            showCardPrize(card);
            return;
        }
    }
    showGemsPrize();
}

Card SelectLevelScreen::drawPrizeCard() {
    if (tutorialStep == 3 || tutorialStep == 6) {
        return Card::createWithType(1);
    }
    // getUnpairedCard reads the decks as last built, so they are rebuilt from the current
    // collection first.
    makeDecks();
    const Card unpaired = getUnpairedCard();
    // When there is an unpaired card, it is given in half of the cases; otherwise the card is a
    // random one, which drawPrize still checks for being empty.
    if (unpaired.getCardType() != 0 && lrand48() % 100 < 50) {
        return unpaired;
    }
    return GameContext::shared()->getRandomCard();
}

void SelectLevelScreen::showGemsPrize() {
    GameContext* context = GameContext::shared();
    // A free box holds 5 to 9 gems, a paid one 8 to 24.
    prizeAmount = extraBoxCount == 0 ? 5 + static_cast<int>(lrand48() % 5)
                                     : 8 + static_cast<int>(lrand48() % 17);
    gemsPrize = eng::Sprite::createWithSpriteFrameName("gem_in_0001.png");
    if (gemsPrize != nullptr) {
        eng::Sprite* gem = gemsPrize;
        // The light is added only after the gem's entrance has played, and as its child, so it
        // moves, scales and disappears with the gem.
        playOnce(gem, "gem_in_%.4i.png", kPrizeFrameSeconds, eng::CallFunc::create([gem] {
                     eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                         "crystal_in_light_animation.plist");
                     eng::Sprite* light =
                         eng::Sprite::createWithSpriteFrameName("crystal_in_light_anim_0001.png");
                     eng::Animate* shine = eng::Animate::create(
                         frames("crystal_in_light_anim_%.4i.png", kPrizeFrameSeconds));
                     if (light == nullptr || shine == nullptr) {
                         return;
                     }
                     const eng::Size& size = gem->getContentSize();
                     light->setPosition(0.5f * size.width, 0.5f * size.height);
                     // This blend adds the light multiplied by what is already drawn: black parts
                     // of the light change nothing, bright parts make the gem brighter.
                     light->setBlendFunc(eng::BlendFunc{eng::blend::DST_COLOR, eng::blend::ONE});
                     light->runAction(eng::RepeatForever::create(shine));
                     gem->addChild(light, 2);
                 }));
    }
    setMessage("prise_box_gems");
    // The gems are credited here, before the claim. The flight later only counts the header up to
    // this total.
    context->setGemsCount(context->getGemsCount() + prizeAmount, false);
    placePrize(gemsPrize);
}

void SelectLevelScreen::showEnergyPrize() {
    GameContext* context = GameContext::shared();
    // Gives 5 to 7 cakes, whatever the box cost.
    prizeAmount = 5 + static_cast<int>(lrand48() % 3);
    energyPrize = eng::Sprite::createWithSpriteFrameName("cake_prize_anim_0001.png");
    if (energyPrize != nullptr) {
        playOnce(energyPrize, "cake_prize_anim_%.4i.png", kPrizeFrameSeconds, nullptr);
    }
    setMessage("prise_box_energy");
    // As with the gems, the total already includes the prize while it waits to be claimed.
    context->setEnergyCount(context->getEnergyCount() + prizeAmount, false);
    placePrize(energyPrize);
}

void SelectLevelScreen::showCardPrize(const Card& card) {
    GameContext* context = GameContext::shared();
    context->addCard(card);
    context->saveCardsToParse();
    context->addProgressToMission(kCardsMissionType, 1, true);
    // Zero keeps placePrize from putting an amount badge on the card.
    prizeAmount = 0;
    if (tutorialStep == 3) {
        setMessage("prise_box_card_tutorial_1");
    } else if (tutorialStep == 6) {
        setMessage("prise_box_card_tutorial_2");
    } else {
        setMessage("prise_box_card");
    }

    const int type = card.getCardType();
    cardPrize = eng::Sprite::createWithSpriteFrameName(context->cardFileIconAtType(type));
    if (cardPrize == nullptr) {
        return;
    }
    const eng::Size& cardSize = cardPrize->getContentSize();
    const float w = cardSize.width;
    const float h = cardSize.height;
    const float lineHeight = 0.16f * getContentSize().height;
    // Hidden until its entrance has played. tapOnPrize skips an invisible prize, so the card
    // cannot be claimed before that.
    cardPrize->setVisible(false);
    cardPrize->setCascadeOpacityEnabled(true);
    if (eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(
            numbered("card_label_", card.getCardLevel(), ".png"))) {
        plate->setPosition(0.85f * w, 0.9f * h);
        LabelNode::createOn(plate, std::to_string(card.getCardLevel()), eng::Vec2(0.5f, 0.5f),
                            0.18f, kTextColour);
        cardPrize->addChild(plate);
    }
    // The texts stand beside the card, not on it.
    eng::Node* captions = eng::Node::create();
    captions->setContentSize(cardSize);
    captions->setCascadeOpacityEnabled(true);
    cardPrize->addChild(captions);
    // Places one line of text to the right of the card, its left edge at 1.1 card widths. The
    // left-middle anchor lets long texts grow away from the card instead of over it.
    auto addText = [&](const std::string& text, float y, float scale, const eng::Color3B& colour) {
        LabelNode* label = textLabel(text, scale, colour);
        if (label == nullptr) {
            return;
        }
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        label->setAlignment(LL::LabelNode::TextAlignment::Left);
        label->setLineHeight(lineHeight);
        label->setPosition(1.1f * w, y * h);
        captions->addChild(label);
    };
    addText(localized(context->cardNameAtType(type)), 0.7f, 0.35f, kCardNameColour);
    addText("\"" + localized(context->nameAtLevelName(context->cardLevelNameAtType(type))) + "\"",
            0.5f, 0.25f, kCardTextColour);
    addText(bonusText(context->getIncreaseCardTime(card)), 0.35f, 0.25f, kCardTextColour);
    cardGlow = eng::Sprite::createWithSpriteFrameName("card_glow.png");
    if (cardGlow != nullptr) {
        cardGlow->setPosition(0.5f * w, 0.5f * h);
        cardGlow->runAction(eng::Sequence::create(wait(0.38f), eng::FadeOut::create(0.2f)));
        // The order of -1 puts the glow behind the card. As a child it goes when the card's
        // children are removed, so flyCardPrize has to clear the pointer too.
        cardPrize->addChild(cardGlow, -1);
    }

    // Read now, because placePrize removes the box at the end of this method.
    const eng::Vec2 at = prizeBox != nullptr ? prizeBox->getPosition() : eng::Vec2();
    eng::Sprite* cardIn = eng::Sprite::createWithSpriteFrameName("card_in_0001.png");
    if (cardIn != nullptr) {
        cardIn->setPosition(at);
        addChild(cardIn, kPrizeZ);
        playOnce(cardIn, "card_in_%.4i.png", kPrizeFrameSeconds,
                 eng::Sequence::create(eng::CallFunc::create([this] {
                                           // The member is read when the entrance ends, not when
                                           // it starts, so it may have been cleared by then.
                                           if (cardPrize == nullptr) {
                                               return;
                                           }
                                           cardPrize->setVisible(true);
                                           cardPrize->setScale(1.05f);
                                           // The card settles from 1.05 through 0.97 to its full
                                           // size.
                                           cardPrize->runAction(eng::Sequence::create(
                                               scaleTo(0.2f, 0.97f), easeOut(scaleTo(0.2f, 1.0f))));
                                           if (tutorialStep == 3 || tutorialStep == 6) {
                                               showHandToTouchForNode(
                                                   cardPrize, nullptr, kCentreHand,
                                                   loopHandWhileStep(tutorialStep));
                                           }
                                       }),
                                       eng::RemoveSelf::create()));
    } else {
        // Without an entrance nothing else would show the card, and it could not be claimed.
        cardPrize->setVisible(true);
    }
    if (eng::Sprite* lines = eng::Sprite::createWithSpriteFrameName("card_speedlins0001.png")) {
        lines->setPosition(at);
        lines->setVisible(false);
        addChild(lines, kPrizeZ);
        eng::Animate* animate =
            eng::Animate::create(frames("card_speedlins%.4i.png", kPrizeFrameSeconds));
        if (animate != nullptr) {
            // The lines wait hidden for 0.2 s, play once and remove themselves.
            lines->runAction(eng::Sequence::create(wait(0.2f), eng::Show::create(), animate,
                                                   eng::RemoveSelf::create()));
        }
    }
    // The card shows itself once its entrance has played.
    placePrize(cardPrize);
}

void SelectLevelScreen::placePrize(eng::Sprite* prize) {
    if (prize != nullptr) {
        // The prize takes over the box's place, so the position is copied before the box is
        // removed below.
        if (prizeBox != nullptr) {
            prize->setPosition(prizeBox->getPosition());
        }
        addChild(prize, kPrizeZ);
        // Gems and cakes pop up from nothing with a slight overshoot. The card is left alone,
        // since its scale belongs to the entrance set up in showCardPrize.
        if (prize != cardPrize) {
            prize->setScale(0.0f);
            prize->runAction(eng::EaseBackOut::create(scaleTo(0.2f, 1.0f)));
        }
        showTapToClaim(prize);
        if (prizeAmount > 0) {
            if (eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("prize_gems_bg.png")) {
                const eng::Size& size = prize->getContentSize();
                badge->setPosition(0.9f * size.width, 0.1f * size.height);
                LabelNode::createOn(badge, std::to_string(prizeAmount), eng::Vec2(0.5f, 0.5f),
                                    0.25f, kTextColour);
                prize->addChild(badge, kAmountBadgeZ);
            }
        }
    }
    removeAndClear(prizeBox);
}

void SelectLevelScreen::showTapToClaim(eng::Sprite* sprite) {
    // The tag finds the pointer of an earlier prize, so no more than one is on screen.
    removeChildByTag(kClaimPointerTag);
    eng::Sprite* pointer = eng::Sprite::createWithSpriteFrameName("universal_pointer.png");
    if (pointer == nullptr || sprite == nullptr) {
        return;
    }
    const bool english = LL::LanguageManager::shared()->getCurrentLanguage() == "en";
    const eng::Size& size = getContentSize();
    const float width = sprite->getContentSize().width;
    // Measured from the middle of the screen by the prize's width, not from the prize's own
    // position. On a screen 1000 wide, a prize 200 wide puts the pointer at 320 in English and at
    // 310 in other languages.
    pointer->setPosition(0.5f * size.width - (english ? 0.9f : 0.95f) * width, 0.5f * size.height);
    pointer->setCascadeOpacityEnabled(true);
    if (LabelNode* caption = textLabel(localized("tap to claim"), 0.25f)) {
        const eng::Size& pointerSize = pointer->getContentSize();
        caption->setLineHeight(0.16f * size.height);
        caption->setPosition((english ? 0.0f : -0.1f) * pointerSize.width,
                             kClaimCaptionShare * pointerSize.height);
        pointer->addChild(caption);
    }
    addChild(pointer, kHelpZ, kClaimPointerTag);
    pointer->setScale(0.0f);
    // The caption fades in with the pointer, because the pointer's opacity cascades to its
    // children.
    pointer->setOpacity(0);
    pointer->runAction(eng::Spawn::create(eng::EaseBackOut::create(scaleTo(0.5f, 1.0f)),
                                          eng::FadeIn::create(0.5f)));
}

// ---- Claiming --------------------------------------------------------------------------------

eng::Sprite* SelectLevelScreen::getPrize() const {
    // Checks the prizes in the same order as claimPrize, so both mean the same one. Returns null
    // when no prize is out.
    if (gemsPrize != nullptr) {
        return gemsPrize;
    }
    return energyPrize != nullptr ? energyPrize : cardPrize;
}

bool SelectLevelScreen::tapOnPrize(const eng::Vec2& location) {
    // The box opens only when neither the gems button nor the video button is there and no action
    // is running on it; otherwise the tap falls through to the prize check.
    if (prizeBox != nullptr && gemsButton == nullptr && videoButton == nullptr &&
        prizeBox->getNumberOfRunningActions() == 0 && touches(prizeBox, location)) {
        openPrize();
        return true;
    }
    eng::Sprite* prize = getPrize();
    // isPrizeTaken stays set from the claim until prizeClaimed, so further taps during the flight
    // do not claim again.
    if (prize != nullptr && !isPrizeTaken && prize->isVisible() && touches(prize, location)) {
        claimPrize();
        return true;
    }
    return false;
}

void SelectLevelScreen::claimPrize() {
    isPrizeTaken = true;
    removeChildByTag(kClaimPointerTag);
    eng::Layer* ui = getUILayer();
    const eng::Size& size = getContentSize();
    if (gemsPrize != nullptr) {
        gemsToFly = prizeAmount;
        eng::Sprite* icon = getGemIconSprite();
        // The icons fly in the UI layer, so the gem icon's place is converted to that layer's
        // space.
        const eng::Vec2 target = icon != nullptr ? positionIn(ui, icon) : eng::Vec2();
        flyCurrency("gem_icon.png", 1.0f, eng::Vec2(0.7f * size.width, 0.5f * size.height), target,
                    true);
    } else if (energyPrize != nullptr) {
        cakesToFly = prizeAmount;
        // Without an energy button the cakes fly to the top left corner. With one, they aim at the
        // middle of a button of its size standing in that corner.
        eng::Vec2 target(0.0f, size.height);
        if (PushButton* energy = getButtonEnergy()) {
            const eng::Size& button = energy->getContentSize();
            target = eng::Vec2(0.5f * button.width, size.height - 0.5f * button.height);
        }
        flyCurrency("cake_prize.png", 0.4f, eng::Vec2(0.3f * size.width, 0.5f * size.height),
                    target, false);
    } else if (cardPrize != nullptr) {
        flyCardPrize();
    }
}

void SelectLevelScreen::flyCurrency(const std::string& frameName, float scale,
                                    const eng::Vec2& control, const eng::Vec2& target, bool gems) {
    eng::Layer* ui = getUILayer();
    eng::Sprite* prize = getPrize();
    const eng::Vec2 from = positionIn(ui, prize);
    for (int i = 0; i < prizeAmount; ++i) {
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frameName);
        if (icon == nullptr) {
            continue;
        }
        // The last icon has two extra jobs: its start makes the prize shrink and hide, and its
        // landing ends the claim through currencyArrived.
        const bool last = i == prizeAmount - 1;
        icon->setScale(scale);
        icon->setPosition(from);
        // Hidden until its turn, so that the waiting icons do not lie stacked on the prize.
        icon->setVisible(false);
        ui->addChild(icon, kFlyingIconZ, i);
        icon->runAction(eng::Sequence::create(
            wait(static_cast<float>(i) * kIconSpacingSeconds), eng::Show::create(),
            eng::CallFunc::create([prize, last, gems] {
                if (last) {
                    prize->runAction(eng::Sequence::create(scaleTo(0.1f, gems ? 0.5f : 0.4f),
                                                           eng::Hide::create()));
                }
            }),
            bezierTo(control, target),
            eng::CallFunc::create([this, gems, last] { currencyArrived(gems, last); }),
            eng::RemoveSelf::create()));
    }
    // With no icons to fly, no landing would end the claim, so it is ended here.
    if (prizeAmount <= 0) {
        prizeClaimed();
    }
}

void SelectLevelScreen::currencyArrived(bool gems, bool last) {
    GameContext* context = GameContext::shared();
    if (gems) {
        context->playSound("prize_gems_claim", false);
        if (eng::Sprite* icon = getGemIconSprite()) {
            icon->runAction(pulse());
        }
        gemsToFly -= 1;
        // The total already holds the whole prize, so what is still in the air is taken off. With
        // 100 gems and a prize of 5, the total is 105: the first landing passes 101 and the last
        // passes 105.
        changeGemsCount(context->getGemsCount() - gemsToFly);
    } else {
        context->playSound("prize_energy_claim", false);
        if (PushButton* energy = getButtonEnergy()) {
            energy->runAction(pulse());
        }
        cakesToFly -= 1;
        // Cakes count the same way: a prize of 6 on top of 20 passes 21 first and 26 at the end.
        changeEnergyCountValue(context->getEnergyCount() - cakesToFly);
    }
    if (last) {
        prizeClaimed();
    }
}

void SelectLevelScreen::flyCardPrize() {
    // Claiming the tutorial's card moves step 3 to 4 or step 6 to 7, after the pointing hand is
    // taken away.
    if (tutorialStep == 3 || tutorialStep == 6) {
        handOut();
        setTutorialStep(tutorialStep + 1);
    }
    const eng::Size& size = getContentSize();
    // Without a cards button the card flies to the bottom right corner.
    const eng::Vec2 target =
        cardsButton != nullptr ? positionIn(this, cardsButton) : eng::Vec2(size.width, 0.0f);
    // The plate, texts and glow would otherwise shrink and spin along with the card. The glow is
    // one of these children, so its pointer is cleared with them.
    cardPrize->removeAllChildren();
    cardGlow = nullptr;
    cardPrize->runAction(eng::Sequence::create(
        eng::Spawn::create(scaleTo(kFlightSeconds, 0.2f),
                           bezierTo(eng::Vec2(0.8f * size.width, 0.8f * size.height), target),
                           eng::RotateBy::create(kFlightSeconds, 360.0f)),
        eng::CallFunc::create([this] {
            GameContext::shared()->playSound("cards_drop", false);
            if (cardsButton != nullptr) {
                cardsButton->runAction(pulse());
            }
            // This removes the card whose action is running, so nothing after it may use
            // cardPrize.
            prizeClaimed();
            // The badge is made only when the button does not carry one already.
            if (cardsButton != nullptr &&
                cardsButton->getChildByName(CardsTimer::kBadgeName) == nullptr) {
                cardsTimer->makeCardTimer(true);
            }
        })));
}

void SelectLevelScreen::prizeClaimed() {
    removeAndClear(gemsPrize);
    removeAndClear(energyPrize);
    removeAndClear(cardPrize);
    // The next box comes after the old prize is gone, so placing and tapping start again with no
    // prize out.
    createBox(kExtraBoxPrice);
    // Cleared last, which lets the next prize be claimed.
    isPrizeTaken = false;
}

}  // namespace Bolo
