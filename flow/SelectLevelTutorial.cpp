// The cards' tutorial on the run screen: started by a new player's first boss win, it leads
// with pointing hands through two free boxes, a free extra box, the cards button and the card
// enhancer, where a hand shows dragging the two won cards onto the slots and the merge is
// sped up and collected. Closing the enhancer at the end finishes it for good.
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Layer.h"
#include "flow/SelectLevelScreen.h"
#include "flow/SelectLevelScreenParts.h"
#include "services/FlurryManager.h"
#include "shell/PushButton.h"
#include "state/CardEnhancerPopup.h"
#include "state/GameContext.h"

namespace Bolo {

using namespace runscreen;

namespace {

constexpr int kInnerHandZ = 100501;
constexpr int kHandZ = 100000;
constexpr float kHandLockSeconds = 0.3f;
constexpr const char* kHandFollowKey = "tutorialHandFollowsNode";

}  // namespace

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

void SelectLevelScreen::setTutorialStep(int step) {
    tutorialStep = step;
    LL::FlurryManager::shared()->logEvent(numbered("tutorial_step_", step));
}

void SelectLevelScreen::handOut() {
    if (handAnimation != nullptr) {
        handAnimation->playSequence("out", false);
    }
}

std::function<void()> SelectLevelScreen::loopHandWhileStep(int step) {
    return [this, step] {
        if (tutorialStep == step && handAnimation != nullptr) {
            handAnimation->playSequence("cycle", true);
        }
    };
}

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

void SelectLevelScreen::showHandToTouchForNode(eng::Node* node, eng::Node* innerNode,
                                               const std::string& animationFileName,
                                               std::function<void()> onFinished) {
    prepareEnhancerForHand(innerNode);
    isInputLocked = true;
    if (node == nullptr && innerNode == nullptr) {
        return;
    }

    eng::GafAnimation* hand = eng::GafAnimation::create(animationFileName);
    if (handAnimation != nullptr) {
        handAnimation->removeFromParent();
    }
    handTarget.reset();
    unschedule(kHandFollowKey);
    handAnimation = hand;
    if (hand != nullptr) {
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
            followHandTarget();
            schedule([this](float) { followHandTarget(); }, kHandFollowKey);
        }
        hand->setSequenceEndCallback(
            [finished = std::move(onFinished)](eng::GafAnimation* animation,
                                               const std::string& sequence) {
                if (sequence == "out") {
                    animation->setVisible(false);
                } else if (finished) {
                    finished();
                }
            });
        hand->playSequence("start", false);
    }
    scheduleOnce(
        [this](float) {
            isInputLocked = false;
            unlockEnhancer();
        },
        kHandLockSeconds, "tutorialDisableAllButtons");
}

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

void SelectLevelScreen::prepareEnhancerForHand(eng::Node*& /*innerNode*/) {}

void SelectLevelScreen::unlockEnhancer() {}

void SelectLevelScreen::enhancerShown() {}

void SelectLevelScreen::dragCardsActions() {}

void SelectLevelScreen::speedUpPressed() {}

}  // namespace Bolo
