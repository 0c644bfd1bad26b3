// Screens and popups: the back key, stacking, closing and the scene a screen lives in.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "flow/MainScreen.h"
#include "foundation/LanguageManager.h"
#include "shell/LabelNode.h"
#include "shell/Popup.h"
#include "shell/PushButton.h"
#include "shell/WaitingPopup.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// A menu screen that counts the back key.
class CountingScreen : public Bolo::UIScreenLayer {
public:
    static CountingScreen* create() { return eng::createObject<CountingScreen>(); }
    bool init() override { return initWithBackgroundFileName(""); }
    // Neither handler calls the base class, so the count is all that a key press or language
    // change leaves behind on this screen.
    void backKeyHandler() override { ++backKeys; }
    void languageIsChanged() override { ++languageChanges; }
    int backKeys = 0;
    int languageChanges = 0;
};

// A framed popup that closes on the back key, animated or at once.
class CountingPopup : public Bolo::Popup {
public:
    // The flag is set once the object exists. That is early enough because only backKeyHandler()
    // reads it, and a press cannot come before the popup is shown.
    static CountingPopup* create(bool closeAtOnce = false) {
        CountingPopup* popup = eng::createObject<CountingPopup>();
        popup->closeAtOnce_ = closeAtOnce;
        return popup;
    }
    using Bolo::Popup::init;
    // Overriding init() alone would hide the base's init(bool) inside this class; the
    // using-declaration above keeps the base overloads callable.
    bool init() override { return Bolo::Popup::init(true); }
    void backKeyHandler() override {
        ++backKeys;
        // hide() takes "animated", the opposite of the flag: closeAtOnce true gives hide(false),
        // and the default false gives hide(true).
        hide(!closeAtOnce_);
    }
    int backKeys = 0;

private:
    bool closeAtOnce_ = false;
};

class PopupsTest : public ShellScenario {
protected:
    // Launches the usual way first, then swaps the main screen's scene for the counting screen's
    // and runs a frame on it. The returned pointer owns nothing: it is good only while that scene
    // stays with the director.
    CountingScreen* openCountingScreen() {
        launchToMainScreen();
        CountingScreen* counting = CountingScreen::create();
        harness().director().replaceScene(counting->scene());
        step();
        return counting;
    }
};

TEST_F(PopupsTest, TheBackKeyClosesOnlyTheTopPopupThenReachesTheScreen) {
    CountingScreen* counting = openCountingScreen();
    eng::Scene* scene = counting->scene();
    // The RefPtr keeps a popup alive after the scene drops it, so its parent and its count can
    // still be read once it has closed.
    eng::RefPtr<CountingPopup> first = CountingPopup::create();
    eng::RefPtr<CountingPopup> second = CountingPopup::create();
    first->show(scene, true);
    second->show(scene, true);
    // Lets both pop-in animations finish, so that the presses below meet popups at rest.
    advance(0.4);
    EXPECT_GT(second->getLocalZOrder(), first->getLocalZOrder());

    harness().pressBack();
    EXPECT_EQ(second->backKeys, 1);
    EXPECT_EQ(first->backKeys, 0);
    EXPECT_EQ(counting->backKeys, 0);
    // The press only starts the close. A frame has to pass before the popup leaves its scene and
    // the next press can go to the one below.
    step();
    EXPECT_EQ(second->getParent(), nullptr);

    harness().pressBack();
    step();
    EXPECT_EQ(first->backKeys, 1);
    EXPECT_EQ(first->getParent(), nullptr);
    // Two presses closed two popups and none leaked through; only the third, with no popup left,
    // is counted by the screen.
    EXPECT_EQ(counting->backKeys, 0);

    harness().pressBack();
    EXPECT_EQ(counting->backKeys, 1);
}

TEST_F(PopupsTest, APopupThatClosesAtOnceTakesTheWholePress) {
    CountingScreen* counting = openCountingScreen();
    // With hide(false) the top popup closes inside its own key handler, while the press is still
    // being handled. The counts below show that the same press does not then go on to the popup or
    // the screen underneath.
    eng::RefPtr<CountingPopup> first = CountingPopup::create(true);
    eng::RefPtr<CountingPopup> second = CountingPopup::create(true);
    first->show(counting->scene(), false);
    second->show(counting->scene(), false);

    harness().pressBack();
    EXPECT_EQ(second->backKeys, 1);
    EXPECT_EQ(first->backKeys, 0);
    EXPECT_EQ(counting->backKeys, 0);
    harness().pressBack();
    EXPECT_EQ(first->backKeys, 1);
    EXPECT_EQ(counting->backKeys, 0);
}

TEST_F(PopupsTest, ACoveredPopupGivesWayAndComesBackWithThePopIn) {
    CountingScreen* counting = openCountingScreen();
    eng::RefPtr<CountingPopup> first = CountingPopup::create();
    first->show(counting->scene(), true);
    advance(0.4);
    // Full size before the second popup opens, so the 0 read below can only come from being
    // covered.
    ASSERT_FLOAT_EQ(first->getPopupNode()->getScale(), 1.0f);

    eng::RefPtr<CountingPopup> second = CountingPopup::create();
    second->show(counting->scene(), true);
    // No frame runs between show() and this check: the covered popup's content is shrunk to
    // nothing at once, not faded out over time.
    EXPECT_FLOAT_EQ(first->getPopupNode()->getScale(), 0.0f);
    // Its dimming stays.
    EXPECT_TRUE(first->isVisible());
    advance(0.4);

    second->hide(true);
    // Uncovering puts the content at the start of the pop-in within the hide() call itself: scale
    // 0.7, turned by -10 degrees. The animation then brings it to 1 and 0 within 0.35 s.
    EXPECT_FLOAT_EQ(first->getPopupNode()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(first->getPopupNode()->getRotation(), -10.0f);
    advance(0.35);
    EXPECT_FLOAT_EQ(first->getPopupNode()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(first->getPopupNode()->getRotation(), 0.0f);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(PopupsTest, TheWaitingPopupStaysInSightAndCannotBeClosedByTheBackKey) {
    CountingScreen* counting = openCountingScreen();
    eng::RefPtr<Bolo::WaitingPopup> waiting = Bolo::WaitingPopup::create();
    waiting->show(counting->scene(), false);
    EXPECT_EQ(waiting->getOpacity(), 180);
    eng::RefPtr<CountingPopup> over = CountingPopup::create();
    over->show(counting->scene(), false);
    // Unlike the covered CountingPopup in the test above, whose content goes to scale 0, the
    // waiting popup keeps its size under another popup.
    EXPECT_FLOAT_EQ(waiting->getPopupNode()->getScale(), 1.0f);

    // The upper popup has to go first, otherwise it would take the press and the waiting popup
    // would never be asked.
    over->hide(false);
    harness().pressBack();
    step();
    EXPECT_EQ(waiting->getParent(), counting->scene());
    // The waiting popup uses the press up without acting on it: it stays on the scene, and the
    // screen below hears nothing.
    EXPECT_EQ(counting->backKeys, 0);
    EXPECT_EQ(waiting->getWaitingLabel()->getString(),
              LL::LanguageManager::shared()->localizedString("waiting"));
}

TEST_F(PopupsTest, TheCardEnhancerTagKeepsTheBackKeyFromTheScreen) {
    CountingScreen* counting = openCountingScreen();
    // A plain node is enough: what holds the key back is the tag on a child of the scene, not the
    // node's class. Once the node is removed, the next press reaches the screen.
    eng::Node* enhancer = eng::Node::create();
    enhancer->setTag(782323);
    counting->scene()->addChild(enhancer, 5);
    harness().pressBack();
    EXPECT_EQ(counting->backKeys, 0);
    enhancer->removeFromParent();
    harness().pressBack();
    EXPECT_EQ(counting->backKeys, 1);
}

TEST_F(PopupsTest, CallbacksRunInOrderAndTheDidHideCallbackOnce) {
    CountingScreen* counting = openCountingScreen();
    eng::RefPtr<CountingPopup> popup = CountingPopup::create();
    std::vector<std::string> calls;
    popup->willShowCallback = [&calls](LL::Popup*) { calls.push_back("will show"); };
    popup->didShowCallback = [&calls](LL::Popup*) { calls.push_back("did show"); };
    popup->willHideCallback = [&calls](LL::Popup*) { calls.push_back("will hide"); };
    popup->didHideCallback = [&calls](LL::Popup*) { calls.push_back("did hide"); };
    popup->show(counting->scene(), true);
    // Only the first callback runs inside show(); "did show" has to wait for the pop-in to end.
    EXPECT_EQ(calls, std::vector<std::string>{"will show"});
    advance(0.35);
    EXPECT_EQ(calls, (std::vector<std::string>{"will show", "did show"}));

    popup->hide(true);
    // The second call comes while the first close is still under way and must not announce it
    // again: the list grows from two entries to three, not four.
    popup->hide(true);
    EXPECT_EQ(calls.size(), 3u);
    // With no hide animation, the close completes on the next frame.
    step();
    // Hiding a popup that has already closed adds nothing either. The three frames leave time for
    // a repeated "did hide" to turn up.
    popup->hide(true);
    step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"will show", "did show", "will hide", "did hide"}));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupsTest, APopupSwallowsTouchesMeantForTheScreenBelow) {
    CountingScreen* counting = openCountingScreen();
    Bolo::PushButton* below = counting->getGemsHolder();
    int clicks = 0;
    below->addClickEventListener([&clicks](eng::Ref*) { ++clicks; });
    harness().tap(below);
    // Proves that the button answers when uncovered, so that an unchanged count after the next tap
    // means the popup took the touch.
    ASSERT_EQ(clicks, 1);

    eng::RefPtr<CountingPopup> popup = CountingPopup::create();
    popup->show(counting->scene(), false);
    harness().tap(below);
    EXPECT_EQ(clicks, 1);

    // The close button on it still works.
    harness().tap(popup->getCloseButton());
    // As with the back key, the popup leaves the scene on the frame after the tap, and only then
    // does the button below get touches again.
    step();
    EXPECT_EQ(popup->getParent(), nullptr);
    harness().tap(below);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PopupsTest, APopupSitsAboveEverythingAndEqualDepthsGoToTheFirst) {
    CountingScreen* counting = openCountingScreen();
    eng::Scene* scene = counting->scene();
    eng::RefPtr<CountingPopup> first = CountingPopup::create();
    first->show(scene, false);
    // Automatic depth lands just above the screen's own nodes: the screen stands at 1 and its UI
    // layer at 2, so the first popup gets 3.
    EXPECT_EQ(first->getLocalZOrder(), 3);
    EXPECT_EQ(first->getPosition(),
              eng::Vec2(scene->getContentSize().width / 2, scene->getContentSize().height / 2));
    EXPECT_TRUE(first->isCurrentPopupOnTop());

    eng::RefPtr<CountingPopup> second = CountingPopup::create();
    // With automatic depth on, the second popup would be placed above the first. Switching it off
    // lets both stand at 3 and makes the tie that is tested here.
    second->setAutoZOrder(false);
    second->setLocalZOrder(3);
    second->show(scene, false);
    EXPECT_TRUE(first->isCurrentPopupOnTop());
    EXPECT_FALSE(second->isCurrentPopupOnTop());
}

TEST_F(PopupsTest, AScreenHasOneSceneWithItsUiLayerAbove) {
    launchToMainScreen();
    Bolo::MainScreen* fresh = Bolo::MainScreen::create();
    eng::Scene* scene = fresh->scene();
    // scene() hands back the same scene on a second call, so it may be used as a plain getter, as
    // the tests above do.
    EXPECT_EQ(fresh->scene(), scene);
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(fresh->getLocalZOrder(), 1);
    EXPECT_EQ(fresh->getUILayer()->getParent(), scene);
    EXPECT_EQ(fresh->getUILayer()->getLocalZOrder(), 2);
}

TEST_F(PopupsTest, AScreenTakesNoTouchesUntilItsInitAllowsThem) {
    CountingScreen* counting = openCountingScreen();
    // CountingScreen's init never asks for touches, which leaves the listener present but
    // disabled.
    EXPECT_FALSE(counting->getTouchListener()->isEnabled());
    EXPECT_EQ(counting->getTouchListener()->getType(), eng::EventListener::Type::TOUCH_ONE_BY_ONE);
    // One call does two things: it enables touches and changes the kind of listener.
    counting->setMultiTouch(true);
    EXPECT_TRUE(counting->getTouchListener()->isEnabled());
    EXPECT_EQ(counting->getTouchListener()->getType(), eng::EventListener::Type::TOUCH_ALL_AT_ONCE);
    // Touches, keys and the language change.
    EXPECT_EQ(harness().eventDispatcher().getEventListenersForTarget(counting).size(), 3u);
}

TEST_F(PopupsTest, AScreenHearsTheLanguageChangeAsLongAsItLives) {
    CountingScreen* counting = openCountingScreen();
    harness().eventDispatcher().dispatchCustomEvent("ChangeLanguageEvent");
    EXPECT_EQ(counting->languageChanges, 1);

    // Counted while the counting screen is alive. The main screen that follows brings a listener
    // of its own, so an equal number afterwards means that one came and one went.
    const std::size_t listeners =
        harness().eventDispatcher().getCustomEventListenerCount("ChangeLanguageEvent");
    // From here on the counting pointer must not be used, as replacing the scene lets the screen
    // go.
    harness().director().replaceScene(Bolo::MainScreen::create()->scene());
    step(2);
    // The screen is gone, and its listener with it.
    EXPECT_EQ(harness().eventDispatcher().getCustomEventListenerCount("ChangeLanguageEvent"),
              listeners);
    // There is nothing to compare here: a listener left behind would call into the destroyed
    // screen during this dispatch.
    harness().eventDispatcher().dispatchCustomEvent("ChangeLanguageEvent");
}

}  // namespace
}  // namespace scenario
