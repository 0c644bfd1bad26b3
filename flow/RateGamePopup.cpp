/*
 * Builds the rating prompt and takes one answer from it. init() hangs the frog, the message, the
 * close button and the rate button on the popup node; rate() and close() each log an event, hide
 * the popup and leave their own mark in the game context, a flag that the button was pressed or a
 * fresh visit count.
 */
#include "flow/RateGamePopup.h"

#include "flow/MenuPopupParts.h"
#include "services/FlurryManager.h"
#include "services/GameCenterManager.h"
#include "shell/BuildSettings.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kRateCaptionColour{47, 19, 26};
constexpr float kMessageLineShare = 0.19f;

}  // namespace

RateGamePopup* RateGamePopup::create() {
    return eng::createObject<RateGamePopup>();
}

bool RateGamePopup::init() {
    if (!initWithPictureFile(kBoardPicture)) {
        return false;
    }
    eng::Node* board = getPopupNode();

    addBoardPicture(board, "rate_popup_frog.png", eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 0.95f));
    closeButton_ = addBoardCloseButton(board, [this] { close(); });
    messageLabel_ =
        addBoardMessage(*this, board, "rate_us", eng::Vec2(0.5f, 0.45f), kMessageLineShare);
    rateButton_ = addCaptionedButton(board, "rate_popup_button.png", "rate", eng::Vec2(0.5f, 0.15f),
                                     kRateCaptionColour, [this] { rate(); });
    return true;
}

void RateGamePopup::rate() {
    // The closing popup has answered already.
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("rate_the_game_OK");
    hide(true);
    // The flag is set before the store is asked for, so the answer is on record by then.
    GameContext::shared()->setRateButtonPressed(true);
    LL::GameCenterManager::shared()->rateIt(BuildSettings::packageId());
}

void RateGamePopup::close() {
    // rate() hides the popup too, so the back key or a tap on close during the hiding cannot log a
    // cancel or restart the visit count.
    if (isHiding()) {
        return;
    }
    LL::FlurryManager::shared()->logEvent("rate_the_game_cancel");
    hide(true);
    GameContext::shared()->setCountToRate(kVisitsAfterCancel);
}

void RateGamePopup::backKeyHandler() {
    close();
}

void RateGamePopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
