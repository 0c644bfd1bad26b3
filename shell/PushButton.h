#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace Bolo {

class LabelNode;

// The game's button: its look shrinks while pressed, a random tap sound plays, a ripple of
// four circles spreads from the finger, and a click is reported only for the press this
// button accepted. Only one button in the whole game can be held at a time; the game
// context keeps the flag.
class PushButton : public eng::Widget {
public:
    static constexpr const char* kTapSoundPattern = "universal_tap_%i";
    static constexpr const char* kButtonsSheet = "universal_buttons.plist";
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.05f;

    // The look is the frame of that name in the sprite-frame cache.
    static PushButton* create(const std::string& frameName);
    // The look is the picture file of that name.
    static PushButton* createWithFileName(const std::string& fileName);
    // Null when initialisation fails.
    static PushButton* createWithClickedNode(eng::Node* clickedNode, eng::Node* disabledNode);

    bool init() override;

    virtual eng::Node* getClickedNode() const;
    virtual eng::Node* getDisabledNode() const;
    virtual LabelNode* getTitleLabel() const;
    virtual bool getIsButtonTouched() const;
    virtual void setIsButtonTouched(bool touched);
    virtual bool initWithClickedNode(eng::Node* clickedNode, eng::Node* disabledNode);

    void setEnabled(bool enabled) override;

    // One of the two tap sounds, drawn at random; a press plays it unless that is switched off.
    static void playTapSound();
    bool getTapSoundOnPress() const { return tapSoundOnPress_; }
    void setTapSoundOnPress(bool on) { tapSoundOnPress_ = on; }
    bool getRippleOnPress() const { return rippleOnPress_; }
    void setRippleOnPress(bool on) { rippleOnPress_ = on; }

    std::string describe() const override;

    PushButton();
    ~PushButton() override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

private:
    // Clears this button's hold; answers whether it held one.
    bool releaseHold();
    void throwRipple();
    void placeTitleOn(eng::Node* look);

    eng::RefPtr<eng::Node> clickedNode_;
    eng::RefPtr<eng::Node> disabledNode_;
    eng::RefPtr<LabelNode> titleLabel_;
    bool tapSoundOnPress_ = true;
    bool rippleOnPress_ = true;
    bool buttonTouched_ = false;
};

}  // namespace Bolo
