// The cards' tutorial on the run screen: started by a new player's first boss win, it leads
// with pointing hands through two free boxes, a free extra box, the cards button and the card
// enhancer, where a hand shows dragging the two won cards onto the slots and the merge is
// sped up and collected. Closing the enhancer at the end finishes it for good.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "services/FlurryManager.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerPopup.h"
#include "state/DraggedCard.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

// Drawing order of a hand added inside another node, high so that it lies above that node's own
// children.
constexpr int kInnerHandZ = 100501;
constexpr int kHandZ = 100000;
constexpr float kHandLockSeconds = 0.3f;
constexpr const char* kHandFollowKey = "tutorialHandFollowsNode";

}  // namespace

// State 0 becomes 1 here and then falls through to the second check, so the first boss starts the
// tutorial at once. A stored state of 1 starts it again from step 2, while with any other state
// nothing changes.
void SelectLevelScreen::startTutorialIfFirstBoss() {
    GameContext* context = GameContext::shared();
    if (context->getTutorialState() == 0) {
        context->setTutorialState(1);
    }
    if (context->getTutorialState() == 1) {
        isTutorial = true;
        setTutorialStep(kFirstTutorialStep);
    }
}

// The step is what delayed callbacks and hand loops compare against, so changing it also makes
// those begun for an earlier step stop acting.
void SelectLevelScreen::setTutorialStep(int step) {
    tutorialStep = step;
    LL::FlurryManager::shared()->logEvent(numbered("tutorial_step_", step));
}

// The hand is only hidden when "out" ends. It stays attached and in `handAnimation` until the next
// hand replaces it.
void SelectLevelScreen::handOut() {
    if (handAnimation != nullptr) {
        handAnimation->playSequence("out", false);
    }
}

// `step` is fixed when the callback is made and compared with the current step on each call, so a
// hand left over from an earlier step is not put back into its loop.
std::function<void()> SelectLevelScreen::loopHandWhileStep(int step) {
    return [this, step] {
        // Called again at the end of every pass of the loop, which goes on by itself.
        if (tutorialStep != step || handAnimation == nullptr) {
            return;
        }
        // Without this check the end of each pass would start "cycle" again. After "start" the
        // sequence name differs, so the loop begins then.
        const bool cycling = handAnimation->isPlaying() && handAnimation->isLooped() &&
                             handAnimation->getSequenceName() == "cycle";
        if (!cycling) {
            handAnimation->playSequence("cycle", true);
        }
    };
}

// `node` must not be null. The reference held by the callback keeps it alive for the half second,
// and the parent check skips a node taken off the screen meanwhile.
void SelectLevelScreen::showCentreHandLater(eng::Node* node, const char* key) {
    eng::RefPtr<eng::Node> target(node);
    const int step = tutorialStep;
    scheduleOnce(
        [this, target, step](float) {
            if (tutorialStep == step && target->getParent() != nullptr) {
                showHandToTouchForNode(target.get(), nullptr, kCentreHand, loopHandWhileStep(step));
            }
        },
        0.5f, key);
}

// `innerNode` wins when both nodes are given. `onFinished` runs at the end of sequences other than
// "out", so it may be called many times for one hand.
void SelectLevelScreen::showHandToTouchForNode(eng::Node* node, eng::Node* innerNode,
                                               const std::string& animationFileName,
                                               std::function<void()> onFinished) {
    // Comes first because it may replace `innerNode` with the enhancer's close button, which the
    // code below must then use.
    prepareEnhancerForHand(innerNode);
    isInputLocked = true;
    if (node == nullptr && innerNode == nullptr) {
        return;
    }

    eng::GafAnimation* hand = eng::GafAnimation::create(animationFileName);
    if (handAnimation != nullptr) {
        handAnimation->removeFromParent();
    }
    // The previous hand's following must end here: a hand placed inside a node moves with that
    // node and needs no target.
    handTarget.reset();
    unschedule(kHandFollowKey);
    handAnimation = hand;
    if (hand != nullptr) {
        // On steps 3 and 6 the anchor is at 0.35 of the hand's height, which shifts the picture by
        // 0.15 of its height along y against the point it marks.
        const bool onCard = tutorialStep == 3 || tutorialStep == 6;
        hand->setAnchorPoint(eng::Vec2(0.5f, onCard ? 0.35f : 0.5f));
        if (innerNode != nullptr) {
            const eng::Size& size = innerNode->getContentSize();
            hand->setPosition(0.5f * size.width, 0.5f * size.height);
            innerNode->addChild(hand, kInnerHandZ);
        } else {
            getUILayer()->addChild(hand, kHandZ);
            // The buttons it points at may still be sliding into place.
            handTarget = node;
            // Places the hand right away, since the scheduled call only comes with a later update.
            followHandTarget();
            schedule([this](float) { followHandTarget(); }, kHandFollowKey);
        }
        // The hand may sit in a popup, which can outlive this screen.
        hand->setSequenceEndCallback(
            eng::tiedTo(this, [finished = std::move(onFinished)](eng::GafAnimation* animation,
                                                                 const std::string& sequence) {
                // The end of "out" does not reach `onFinished`, so a leaving hand is not sent back
                // into its cycle.
                if (sequence == "out") {
                    animation->setVisible(false);
                } else if (finished) {
                    finished();
                }
            }));
        hand->playSequence("start", false);
    }
    // Scheduled even when the animation could not be created, so that taps are accepted again
    // after 0.3 seconds either way.
    scheduleOnce(
        [this](float) {
            isInputLocked = false;
            unlockEnhancer();
        },
        kHandLockSeconds, "tutorialDisableAllButtons");
}

// Going through world space lets the hand follow movement of the target's ancestors too. Once the
// target has left its parent, or the hand is no longer on the UI layer, the following ends itself.
void SelectLevelScreen::followHandTarget() {
    eng::Layer* ui = getUILayer();
    if (handAnimation == nullptr || handTarget == nullptr || handTarget->getParent() == nullptr ||
        handAnimation->getParent() != ui) {
        handTarget.reset();
        unschedule(kHandFollowKey);
        return;
    }
    const eng::Size& size = handTarget->getContentSize();
    handAnimation->setPosition(ui->convertToNodeSpace(
        handTarget->convertToWorldSpace(eng::Vec2(0.5f * size.width, 0.5f * size.height))));
}

void SelectLevelScreen::prepareEnhancerForHand(eng::Node*& innerNode) {
    if (enhancerPopup == nullptr) {
        return;
    }
    enhancerPopup->setIsTutorial(true);
    PushButton* close = enhancerPopup->getCloseButton();
    // Both cards dragged and the merge collected: what is left is to close the enhancer.
    const eng::Node* deck = enhancerPopup->deckNode(1, 1, true);
    const bool deckEmpty = deck == nullptr || deck->getChildrenCount() == 0;
    // The merge can be over before all the speed-ups are used. At step 11, for example, a hand
    // meant for the enhance button is redirected to the close button if the enhancer is idle and
    // the deck is empty.
    if ((tutorialStep == 11 || tutorialStep == 12) &&
        enhancerPopup->getEnhancerState() == CardEnhancerPopup::kIdle && deckEmpty &&
        close != nullptr) {
        close->setEnabled(true);
        innerNode = close;
    }
    // Released by `unlockEnhancer` when the hand's 0.3 seconds are over.
    enhancerPopup->setTouchLock(true);
}

void SelectLevelScreen::unlockEnhancer() {
    if (enhancerPopup != nullptr) {
        enhancerPopup->setTouchLock(false);
    }
}

void SelectLevelScreen::enhancerShown() {
    if (GameContext::shared()->getTutorialState() != 1 || enhancerPopup == nullptr) {
        return;
    }
    // The end of the hand's "start" sequence hands over to `dragCardsActions`, which repeats the
    // drag from then on.
    showHandToTouchForNode(nullptr, enhancerPopup, kDropHand, [this] { dragCardsActions(); });
    if (eng::Node* card = topCardOfFirstDeck(); card != nullptr && handAnimation != nullptr) {
        // The hand is a child of the enhancer, so the card's centre is converted into the
        // enhancer's space.
        handAnimation->setPosition(centreIn(enhancerPopup, card));
    }
    if (PushButton* close = enhancerPopup->getCloseButton()) {
        // Keeps the player in the enhancer until `speedUpPressed` reaches step 13 or
        // `prepareEnhancerForHand` finds the merge collected.
        close->setEnabled(false);
    }
}

eng::Node* SelectLevelScreen::topCardOfFirstDeck() const {
    eng::Node* deck = enhancerPopup != nullptr ? enhancerPopup->deckNode(1, 1, true) : nullptr;
    if (deck == nullptr || deck->getChildrenCount() == 0) {
        return nullptr;
    }
    // The card on top: the highest z order, the later one of equals.
    eng::Node* top = nullptr;
    for (const auto& child : deck->getChildren()) {
        if (top == nullptr || child->getLocalZOrder() >= top->getLocalZOrder()) {
            top = child.get();
        }
    }
    return top;
}

// Shows one drag and ends by calling itself, so deck and slots are read anew each round. A round
// lasts 2.4 seconds: four waits of 0.35 and two moves of 0.5. A card dragged by the player during
// a round is therefore noticed only when the next one starts.
void SelectLevelScreen::dragCardsActions() {
    if (tutorialStep != 9 || enhancerPopup == nullptr || handAnimation == nullptr) {
        return;
    }
    eng::Node* card = topCardOfFirstDeck();
    if (card == nullptr) {
        // The player has dragged both cards: the merge is next.
        handAnimation->stopAllActions();
        // Must precede the new hand and the callback: the loop made for step 10 and
        // `speedUpPressed` both check the current step.
        setTutorialStep(10);
        enhancerPopup->enhancePressedCallback =
            eng::tiedTo(this, [this](CardEnhancerPopup*) { speedUpPressed(); });
        showHandToTouchForNode(nullptr, enhancerPopup->getEnhanceButton(), kCentreHand,
                               loopHandWhileStep(10));
        return;
    }
    // The left slot is shown until it holds a card, then the right one. Without a slot the hand
    // taps in place.
    eng::Node* slot = enhancerPopup->getLeftCard() == nullptr ? enhancerPopup->getLeftSlot()
                                                              : enhancerPopup->getRightSlot();
    const eng::Vec2 from = centreIn(handAnimation->getParent(), card);
    const eng::Vec2 to = slot != nullptr ? centreIn(handAnimation->getParent(), slot) : from;
    eng::GafAnimation* hand = handAnimation.get();
    // Otherwise the end of "tap" or "untap" would call `dragCardsActions` through the old callback
    // and start a second round beside the running one.
    hand->setSequenceEndCallback(nullptr);
    hand->setPosition(from);
    hand->runAction(eng::Sequence::create(
        eng::CallFunc::create([hand] { hand->playSequence("tap", false); }), wait(0.35f),
        easeOut(eng::MoveTo::create(0.5f, to)), wait(0.35f),
        eng::CallFunc::create([hand] { hand->playSequence("untap", false); }), wait(0.35f),
        easeIn(eng::MoveTo::create(0.5f, from)), wait(0.35f),
        eng::CallFunc::create(eng::tiedTo(this, [this] { dragCardsActions(); }))));
}

// Each accepted press of the enhance button moves one step on, from 10 up to 13. Presses during a
// lock do not count.
void SelectLevelScreen::speedUpPressed() {
    if (isInputLocked || enhancerPopup == nullptr || enhancerPopup->getTouchLock() ||
        tutorialStep < 10 || tutorialStep > 12) {
        return;
    }
    handOut();
    setTutorialStep(tutorialStep + 1);
    // One key per step, chosen after the step was raised: the first press, from 10 to 11, uses
    // "speed_up1".
    const char* key = tutorialStep == 11   ? "speed_up1"
                      : tutorialStep == 12 ? "speed_up2"
                                           : "speed_up3";
    if (tutorialStep == 13) {
        if (PushButton* close = enhancerPopup->getCloseButton()) {
            close->setEnabled(true);
        }
    } else {
        // The lock spans the 0.3 seconds until the next hand and is renewed by that hand for
        // another 0.3, so the next press counts after about 0.6 seconds.
        enhancerPopup->setTouchLock(true);
    }
    const int step = tutorialStep;
    scheduleOnce(
        [this, step](float) {
            // The enhancer may have gone or the step moved on during the delay, and then no hand
            // is wanted.
            if (enhancerPopup == nullptr || tutorialStep != step) {
                return;
            }
            // At step 13 only closing is left. For steps 11 and 12 the enhance button is a first
            // choice that `prepareEnhancerForHand` may still override.
            eng::Node* target = step == 13
                                    ? static_cast<eng::Node*>(enhancerPopup->getCloseButton())
                                    : enhancerPopup->getEnhanceButton();
            showHandToTouchForNode(nullptr, target, kCentreHand, loopHandWhileStep(step));
        },
        0.3f, key);
}

}  // namespace Bolo
