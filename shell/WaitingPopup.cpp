/*
 * Builds a dimmed popup whose label sits on the layer itself rather than in the popup node, so the
 * pop-in motion does not touch it.
 */
#include "shell/WaitingPopup.h"

#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"

namespace Bolo {

WaitingPopup* WaitingPopup::create() {
    return eng::createObject<WaitingPopup>();
}

bool WaitingPopup::init() {
    if (!LL::Popup::init()) {
        return false;
    }
    waitingLabel_ = LabelNode::create(LL::LanguageManager::shared()->localizedString("waiting"));
    if (waitingLabel_ != nullptr) {
        waitingLabel_->setScale(0.3f);
        const eng::Size& size = getContentSize();
        waitingLabel_->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(waitingLabel_);
    }
    setCascadeOpacityEnabled(true);
    setOpacity(kOpacity);
    // coverablePopups() skips popups with this off, so a newer popup does not scale this one's
    // content away.
    setCanBeHidden(false);
    return true;
}

LabelNode* WaitingPopup::getWaitingLabel() const {
    return waitingLabel_;
}

void WaitingPopup::backKeyHandler() {}

}  // namespace Bolo
