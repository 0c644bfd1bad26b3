/*
 * Draws a random four-digit code, shows it as words and hides the popup once the number buttons
 * have been pressed in that order. The code must be drawn before the labels are built, because
 * their words come from it. Each button passes its own number to action(), which compares it with
 * the digit at codeProgress_, the count of correct presses so far.
 */
#include "flow/KidsModeExitPopup.h"

#include <cstdlib>
#include <string>

#include "services/FlurryManager.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "shell/TextFormat.h"

namespace Bolo {

namespace {

constexpr eng::Color3B kTextColour{235, 194, 146};
constexpr eng::Color3B kCodeColour{255, 201, 69};
constexpr float kTextScale = 0.35f;
constexpr float kDigitScale = 0.4f;
// The positions are shares of the board's width, 0.16 apart and symmetrical about the middle; a
// different code length needs a new row here.
constexpr float kButtonXs[KidsModeExitPopup::kCodeLength] = {0.26f, 0.42f, 0.58f, 0.74f};

}  // namespace

KidsModeExitPopup* KidsModeExitPopup::create() {
    return eng::createObject<KidsModeExitPopup>();
}

bool KidsModeExitPopup::init() {
    LL::FlurryManager::shared()->logEvent("kids_mode_back_to_normal_game_popup");
    for (int& digit : exitCode_) {
        // The remainder is 0 to 3, so a digit is 1 to 4 and has a button. Digits may repeat within
        // a code.
        digit = 1 + static_cast<int>(lrand48() % 4);
    }
    codeProgress_ = 0;
    if (!initFrame(0.65f)) {
        return false;
    }
    eng::Node* board = getBoard();
    LabelNode* prompt = LabelNode::createOn(board, localizedText("kids_mode_exit"),
                                            eng::Vec2(0.5f, 0.36f), kTextScale, kTextColour);
    std::vector<std::string> words;
    for (int digit : exitCode_) {
        words.push_back(localizedText("label_" + std::to_string(digit)));
    }
    // The format has four places, one for each of the kCodeLength words.
    codeLabel_ = LabelNode::createOn(board, formatText("%s, %s, %s, %s", words),
                                     eng::Vec2(0.5f, 0.28f), kTextScale, kCodeColour);
    buildNumberButtons(board);
    const float buttonsTop = numberButtons_.empty()
                                 ? 0.05f * board->getContentSize().height
                                 : numberButtons_.front()->getBoundingBox().getMaxY();
    placeTexts({prompt, codeLabel_}, buttonsTop);
    return true;
}

void KidsModeExitPopup::buildNumberButtons(eng::Node* board) {
    const eng::Size& size = board->getContentSize();
    for (unsigned k = 0; k < kCodeLength; ++k) {
        const int number = static_cast<int>(k) + 1;
        PushButton* button = PushButton::create("exit_kids_mode_button.png");
        if (button == nullptr) {
            continue;
        }
        button->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        button->setPosition(kButtonXs[k] * size.width, 0.05f * size.height);
        // The number is captured by value rather than taken from the position in numberButtons_,
        // which shifts when a button could not be created.
        button->addClickEventListener([this, number](eng::Ref*) { action(number); });
        board->addChild(button);
        LabelNode::createOn(button, std::to_string(number), eng::Vec2(0.5f, 0.5f), kDigitScale,
                            kTextColour);
        numberButtons_.push_back(button);
    }
}

// With the code 3, 1, 4, 2, the presses 3, 3 take the progress to 1 and back to 0, and the entry
// has to begin again with 3. Presses during the hide animation are ignored, so hide() is not
// called again.
void KidsModeExitPopup::action(int number) {
    if (isHiding()) {
        return;
    }
    // A wrong press starts the entry again; it does not count as the code's first digit.
    if (codeProgress_ < kCodeLength && number == exitCode_[codeProgress_]) {
        ++codeProgress_;
    } else {
        codeProgress_ = 0;
    }
    if (codeProgress_ == kCodeLength) {
        hide(true);
    }
}

}  // namespace Bolo
