/*
 * Builds the quit question on its board and turns each answer into an action. init() hangs the
 * frog, the question and the buttons on the popup node, and each way of saying no (the no button,
 * the close button, the back key) runs close(), which just hides the popup. Yes runs quit(), which
 * does the saving first and then asks the director to end.
 */
#include "flow/QuitPopup.h"

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "flow/MenuPopupParts.h"
#include "foundation/ProfileManager.h"
#include "shell/PushButton.h"
#include "shell/RefreshLocalNotifications.h"
#include "state/GameContext.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kCaptionColour{230, 199, 143};
constexpr float kQuestionLineShare = 0.16f;

}  // namespace

QuitPopup* QuitPopup::create() {
    return eng::createObject<QuitPopup>();
}

bool QuitPopup::init() {
    if (!initWithPictureFile(kBoardPicture)) {
        return false;
    }
    eng::Node* board = getPopupNode();

    addBoardPicture(board, "something_went_watching_popup_frog.png", eng::Vec2(0.5f, 0.5f),
                    eng::Vec2(0.5f, 0.92f));
    closeButton_ = addBoardCloseButton(board, [this] { close(); });
    questionLabel_ = addBoardMessage(*this, board, "quit dialog text", eng::Vec2(0.5f, 0.5f),
                                     kQuestionLineShare);
    yesButton_ = addCaptionedButton(board, "universal_button.png", "yes", eng::Vec2(0.3f, 0.15f),
                                    kCaptionColour, [this] { quit(); });
    noButton_ = addCaptionedButton(board, "universal_button.png", "no", eng::Vec2(0.7f, 0.15f),
                                   kCaptionColour, [this] { close(); });
    return true;
}

void QuitPopup::quit() {
    // A second tap while the application winds down changes nothing.
    if (isHiding() || eng::Director::getInstance()->isEndRequested()) {
        return;
    }
    RefreshLocalNotifications();
    // With no application instance this step is skipped, and the flush and the end below still
    // run.
    if (eng::Application* application = eng::Application::getInstance()) {
        application->applicationDidEnterBackground();
    }
    // Whatever the record setting, nothing the player did is lost on the way out.
    if (LL::ProfileManager* profile = GameContext::shared()->getProfileManager()) {
        profile->flush();
    }
    // The end is asked for last, once the reminders, the background step and the flush are done.
    // The check at the top of quit() asks the same director, so the steps are not run again after
    // it.
    eng::Director::getInstance()->end();
}

void QuitPopup::close() {
    hide(true);
}

void QuitPopup::backKeyHandler() {
    close();
}

void QuitPopup::onEnterTransitionDidFinish() {
    Popup::onEnterTransitionDidFinish();
    GameContext::shared()->playSound("popup_in", false);
}

}  // namespace Bolo
