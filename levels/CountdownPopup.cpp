/*
 * Runs a countdown on a repeating timer: init shows the first number and starts the timer, each
 * tick goes through countDown to showValue, and the tick that reaches zero stops the timer and
 * hides the popup.
 */
#include "levels/CountdownPopup.h"

#include <string>

#include "engine/actions/FadeOut.h"
#include "shell/LabelNode.h"

namespace Bolo {

CountdownPopup* CountdownPopup::create() {
    return eng::createObject<CountdownPopup>();
}

bool CountdownPopup::init() {
    if (!Popup::init(false)) {
        return false;
    }
    countdownValue_ = kFirstValue;
    countdownLabel_ = LabelNode::create("");
    if (countdownLabel_ != nullptr) {
        const eng::Size& size = getContentSize();
        countdownLabel_->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(countdownLabel_);
        showValue();
    }
    schedule([this](float) { countDown(); }, kStepSeconds, kScheduleKey);
    return true;
}

void CountdownPopup::showValue() {
    if (countdownLabel_ == nullptr) {
        return;
    }
    // A leftover fade would keep lowering the opacity that the next line restores.
    countdownLabel_->stopAllActions();
    countdownLabel_->setOpacity(255);
    countdownLabel_->setString(std::to_string(countdownValue_));
    countdownLabel_->runAction(eng::FadeOut::create(kFadeSeconds));
}

void CountdownPopup::countDown() {
    // Ticks at 1 and 2 s show 2 and 1; the tick at 3 s reaches 0, which is never shown.
    countdownValue_ -= 1;
    if (countdownValue_ != 0) {
        showValue();
        return;
    }
    unschedule(kScheduleKey);
    if (countdownLabel_ != nullptr) {
        countdownLabel_->removeFromParent();
        countdownLabel_ = nullptr;
    }
    hide(true);
}

void CountdownPopup::backKeyHandler() {}

}  // namespace Bolo
