// The game's button: one held at a time, its sound and ripple, clicks only for its own press.
#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "flow/MainScreen.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Drives buttons on the launched main screen with simulated touches and checks clicks, sounds,
// ripple sprites, the enabled look and the touched flag in the shared GameContext. The fixture
// puts two buttons on the screen's UI layer, each adding to its own click counter. Tests send
// touches through the harness, then read the buttons, the counters and effectsPlayed. The flag is
// shared by the buttons, so a hold has to end on release, when the held button leaves the stage
// and when a menu screen enters; otherwise other buttons would stay blocked.
class PushButtonTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        eng::Layer* ui = screen<Bolo::MainScreen>()->getUILayer();
        left_ = makeButton(ui, 0.3f, leftClicks_);
        right_ = makeButton(ui, 0.7f, rightClicks_);
        // Launching may already have played sounds. The tests compare the whole list of effects,
        // so it has to start empty here, after the launch and the button setup.
        clearSounds();
    }

    Bolo::PushButton* makeButton(eng::Layer* ui, float x, int& clicks) {
        Bolo::PushButton* button = Bolo::PushButton::create("universal_button.png");
        const eng::Size& size = ui->getContentSize();
        button->setPosition(x * size.width, 0.5f * size.height);
        // The listener keeps a reference to the counter, so the counter must outlive the button.
        // Passing a fixture member meets this; a local variable of a test helper would not.
        button->addClickEventListener([&clicks](eng::Ref*) { ++clicks; });
        ui->addChild(button);
        return button;
    }

    // Looks up the four circle frames in order and keeps the sprites whose direct parent is the
    // given button, which tells one button's ripple from the other's. With one sprite per frame,
    // index 3 is circle_4.png. The result is a snapshot of raw pointers, so call it again after
    // time has passed rather than reading old entries.
    std::vector<eng::Sprite*> ripple(Bolo::PushButton* button) {
        std::vector<eng::Sprite*> circles;
        for (const char* frame : {"circle_1.png", "circle_2.png", "circle_3.png", "circle_4.png"}) {
            for (eng::Sprite* sprite : harness().findBySpriteFrame(frame)) {
                if (sprite->getParent() == button) {
                    circles.push_back(sprite);
                }
            }
        }
        return circles;
    }

    Bolo::PushButton* left_ = nullptr;
    Bolo::PushButton* right_ = nullptr;
    int leftClicks_ = 0;
    int rightClicks_ = 0;
};

// Accepts either tap file, so a test does not depend on which of the two a press played.
bool isTapSound(const std::string& file) {
    return file == "universal_tap_1.ogg" || file == "universal_tap_2.ogg";
}

TEST_F(PushButtonTest, ASecondButtonDoesNothingWhileTheFirstIsHeld) {
    harness().touchDown(0, left_);
    harness().touchDown(1, right_);
    ASSERT_EQ(effectsPlayed().size(), 1u);
    EXPECT_TRUE(isTapSound(effectsPlayed().front()));
    EXPECT_EQ(ripple(left_).size(), 4u);
    EXPECT_TRUE(ripple(right_).empty());
    EXPECT_TRUE(left_->getIsButtonTouched());
    EXPECT_FALSE(right_->getIsButtonTouched());

    // The second finger lifts first, while the left button is still held. Its press was never
    // taken, so it must give no click and must not end the other button's hold.
    harness().touchUp(1);
    EXPECT_EQ(rightClicks_, 0);
    harness().touchUp(0);
    EXPECT_EQ(leftClicks_, 1);
    EXPECT_FALSE(Bolo::GameContext::shared()->getIsSomeButtonTouched());

    // Free again: the other button takes the next press.
    harness().tap(right_);
    EXPECT_EQ(rightClicks_, 1);
}

TEST_F(PushButtonTest, ReleasingOutsideGivesNoClickAndFreesTheOthers) {
    harness().touchDown(0, left_);
    // The left button is centred at 0.3 of the layer's width and half its height, so a point near
    // the corner serves as a place outside it.
    harness().touchMove(0, eng::Vec2(5.0f, 5.0f));
    harness().touchUp(0);
    EXPECT_EQ(leftClicks_, 0);
    EXPECT_FALSE(left_->getIsButtonTouched());
    EXPECT_FALSE(Bolo::GameContext::shared()->getIsSomeButtonTouched());
    harness().tap(right_);
    EXPECT_EQ(rightClicks_, 1);
}

TEST_F(PushButtonTest, ThePressShrinksTheLookAndTheRippleSpreadsThenGoes) {
    harness().touchDown(0, left_);
    // Taken before any time passes: the four circles already exist but are still hidden, and they
    // sit at the touch point converted into the button's own space.
    const std::vector<eng::Sprite*> circles = ripple(left_);
    ASSERT_EQ(circles.size(), 4u);
    for (eng::Sprite* circle : circles) {
        EXPECT_FALSE(circle->isVisible());
        EXPECT_EQ(circle->getBlendFunc(), (eng::BlendFunc{0x0306, 1}));
        EXPECT_EQ(circle->getPosition(), left_->convertToNodeSpace(left_->getTouchBeganPosition()));
    }
    // After 0.1 seconds the clicked node, not the button itself, has shrunk to 0.9, and the last
    // circle has become visible.
    advance(0.1);
    EXPECT_FLOAT_EQ(left_->getClickedNode()->getScale(), 0.9f);
    EXPECT_TRUE(circles[3]->isVisible());

    harness().touchUp(0);
    advance(0.1);
    EXPECT_FLOAT_EQ(left_->getClickedNode()->getScale(), 1.0f);
    // The ripple outlives the release, so more time is needed before it is gone. The search is
    // then made afresh, because the pointers in circles may no longer be valid.
    advance(0.5);
    EXPECT_TRUE(ripple(left_).empty());
}

TEST_F(PushButtonTest, SoundAndRippleCanBeSwitchedOff) {
    left_->setTapSoundOnPress(false);
    left_->setRippleOnPress(false);
    harness().tap(left_);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(ripple(left_).empty());
    EXPECT_EQ(leftClicks_, 1);
}

TEST_F(PushButtonTest, WithSoundsOffThePressIsSilent) {
    Bolo::GameContext::shared()->setSoundEnabled(false);
    harness().tap(left_);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(leftClicks_, 1);
}

TEST_F(PushButtonTest, ADisabledButtonShowsItsDisabledLookWithTheTitle) {
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("universal_button.png");
    eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName("title_bg.png");
    // This button is never added to the stage. It is checked through its nodes alone: it takes its
    // content size from the normal look, and its title starts as a child of that look.
    Bolo::PushButton* button = Bolo::PushButton::createWithClickedNode(normal, disabled);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), normal->getContentSize());
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_EQ(button->getTitleLabel()->getParent(), normal);

    // Disabling swaps which look is visible and moves the title under the disabled one. The
    // position is in the parent's space, so it has to be set again to the middle of the new
    // parent, whose size may differ.
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    EXPECT_EQ(button->getTitleLabel()->getParent(), disabled);
    EXPECT_EQ(
        button->getTitleLabel()->getPosition(),
        eng::Vec2(disabled->getContentSize().width / 2, disabled->getContentSize().height / 2));

    button->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_EQ(button->getTitleLabel()->getParent(), normal);
}

TEST_F(PushButtonTest, ADisabledButtonWithoutADisabledLookKeepsItsTitleAndTakesNoClick) {
    // The fixture's buttons are made from a frame name alone and have no second look to swap to,
    // so the title must stay on the clicked node.
    left_->setEnabled(false);
    EXPECT_EQ(left_->getTitleLabel()->getParent(), left_->getClickedNode());
    harness().tap(left_);
    EXPECT_EQ(leftClicks_, 0);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(PushButtonTest, AMenuScreenEnteringFreesAStuckHold) {
    // The flag is set directly with no button behind it, so no release can clear it. The entering
    // main screen has to do that, and the step lets the scene change take place.
    Bolo::GameContext::shared()->setIsSomeButtonTouched(true);
    harness().director().replaceScene(Bolo::MainScreen::create()->scene());
    step();
    EXPECT_FALSE(Bolo::GameContext::shared()->getIsSomeButtonTouched());
}

TEST_F(PushButtonTest, AButtonLeavingTheStageWhileHeldFreesTheHold) {
    harness().touchDown(0, left_);
    // The layer may have held the last reference, so left_ is not used after this. The late
    // touchUp must find no button to click; the counter belongs to the fixture and can still be
    // read.
    left_->removeFromParent();
    EXPECT_FALSE(Bolo::GameContext::shared()->getIsSomeButtonTouched());
    harness().touchUp(0);
    EXPECT_EQ(leftClicks_, 0);
}

}  // namespace
}  // namespace scenario
