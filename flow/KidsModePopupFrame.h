#pragma once

#include <vector>

#include "shell/Popup.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace Bolo {

class LabelNode;
class PushButton;

// What the two kids-mode popups share: the tall board with its close button, the title plate
// and the kids-mode picture, the sound as it appears, and a close that never runs the
// opener's will-hide callback, so that closing leaves the mode as it was.
class KidsModePopupFrame : public Popup {
public:
    static constexpr const char* kBackground = "popups_bg_tall.png";
    static constexpr const char* kPicture = "kids_mode_image.png";

    // Hides the popup, animated; the will-hide callback is dropped first.
    virtual void close();
    void backKeyHandler() override;
    void onEnterTransitionDidFinish() override;
    PushButton* getCloseButton() const override { return closeButton_; }
    eng::Sprite* getPicture() const { return picture_; }
    // The board, inside the popup node that centres it on the screen.
    eng::Node* getBoard() const { return board_; }

protected:
    // The board as popup node with its close button, title and the picture at `pictureY` of
    // its height; false when the popup base cannot be set up.
    bool initFrame(float pictureY);
    // The popup's texts stacked between the top of the buttons at `buttonsTop` and the
    // picture's bottom edge, shrunk where a translation would reach either.
    void placeTexts(const std::vector<LabelNode*>& texts, float buttonsTop);

private:
    eng::Node* board_ = nullptr;
    PushButton* closeButton_ = nullptr;
    eng::Sprite* picture_ = nullptr;
};

}  // namespace Bolo
