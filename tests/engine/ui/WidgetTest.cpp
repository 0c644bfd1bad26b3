/*
 * Checks how a widget turns fingers into press states, reports and clicks, and who else gets to
 * see those touches. The tests place a 40 by 40 button, drive it with down, moveTo, up and cancel,
 * and compare the lines in the shared log. A takeLog whose result is ignored throws away the lines
 * of the earlier steps, so that the next check covers one step alone. Several tests loop over a
 * table of cases and remove their button at the end of each round, because all the buttons share
 * the label "b" and the same place.
 */
#include "engine/nodes/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

#include <functional>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WidgetTest : public UiTestScene {};

// The button covers (80..120, 80..120).
constexpr Vec2 kCenter(100.0f, 100.0f);
// 10 and 5 units off the centre, within the half size of 20, so a move here stays on the button.
constexpr Vec2 kInside(110.0f, 95.0f);
constexpr Vec2 kOutside(300.0f, 300.0f);

TEST_F(WidgetTest, ReleaseInsideReportsReleaseUpThenCallbackSelectorAndClick) {
    RecordingWidget* button = addButton(scene, "b", kCenter);
    down(kCenter);
    EXPECT_THAT(takeLog(), ElementsAre("b pressed", "b callback BEGAN", "b selector BEGAN"));
    EXPECT_TRUE(button->isHighlighted());
    moveTo(kInside);
    EXPECT_THAT(takeLog(), ElementsAre("b callback MOVED", "b selector MOVED"));
    up(kInside);
    // The press state goes back to normal before any report, and the click comes last, after both
    // forms of the ENDED report.
    EXPECT_THAT(takeLog(), ElementsAre("b normal", "b releaseUp", "b callback ENDED",
                                       "b selector ENDED", "b click"));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTest, PressFollowsTheFingerAndOnlyALiftInsideClicks) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        Vec2 lift;
        // What remains of the log once the BEGAN and MOVED lines are taken out.
        std::vector<std::string> expected;
    };
    // In the second case the move to (300, 300) gives "b normal", the move back to (110, 95) gives
    // "b pressed" again, and the lift there ends in a click. The third case has no move at all, so
    // the place of the lift itself must be tested against the rectangle: the button is still
    // pressed when the finger goes up at (300, 300), and it has to report a cancel.
    const std::vector<Case> cases = {
        {"out and lifted outside",
         {kOutside},
         kOutside,
         {"b pressed", "b normal", "b cancelUp", "b callback CANCELED", "b selector CANCELED"}},
        {"out and back in",
         {kOutside, kInside},
         kInside,
         {"b pressed", "b normal", "b pressed", "b normal", "b releaseUp", "b callback ENDED",
          "b selector ENDED", "b click"}},
        {"lifted outside without a move",
         {},
         kOutside,
         {"b pressed", "b normal", "b cancelUp", "b callback CANCELED", "b selector CANCELED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWidget* button = addButton(scene, "b", kCenter);
        down(kCenter);
        for (const Vec2& point : c.moves) {
            moveTo(point);
        }
        up(c.lift);
        std::vector<std::string> states = takeLog();
        // The per-move and press reports are checked elsewhere.
        std::erase_if(states, [](const std::string& line) {
            // Matches anywhere in the line, so the callback and selector forms both go. "ENDED"
            // and "CANCELED" contain neither word and stay.
            return line.find("MOVED") != std::string::npos ||
                   line.find("BEGAN") != std::string::npos;
        });
        EXPECT_EQ(states, c.expected);
        // Otherwise the next round would have two buttons "b" under the same finger.
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, CancelledTouchReportsCancelUpAndNoClick) {
    addButton(scene, "b", kCenter);
    down(kCenter);
    takeLog();
    // The cancel is sent at the centre, well inside the button, so being inside is not enough for
    // a release: a cancelled touch ends in cancelUp wherever it is.
    cancel();
    EXPECT_THAT(takeLog(), ElementsAre("b normal", "b cancelUp", "b callback CANCELED",
                                       "b selector CANCELED"));
}

TEST_F(WidgetTest, RefusedTouchesReachTheListenerBehind) {
    struct Case {
        const char* name;
        std::function<void(Widget* button, Node* holder)> setUp;
        Vec2 point;
    };
    // Each entry gives the button one reason to refuse. The button ends at x = 120, so (121, 100)
    // misses it by a single unit; the other cases touch its centre.
    const std::vector<Case> cases = {
        {"outside the rectangle", [](Widget*, Node*) {}, Vec2(121.0f, 100.0f)},
        {"disabled", [](Widget* b, Node*) { b->setEnabled(false); }, kCenter},
        {"touch disabled", [](Widget* b, Node*) { b->setTouchEnabled(false); }, kCenter},
        {"hidden ancestor", [](Widget*, Node* holder) { holder->setVisible(false); }, kCenter},
        {"zero size", [](Widget* b, Node*) { b->setContentSize(Size()); }, kCenter},
    };
    Node* back = Node::create();
    scene->addChild(back);
    listenBehind(back, "behind");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* holder = Node::create();
        // Order 1 puts the holder above `back`, so the button is offered the touch before the
        // listener behind it.
        scene->addChild(holder, 1);
        RecordingWidget* button = addButton(holder, "b", kCenter);
        c.setUp(button, holder);
        // Setting up can write lines of its own, such as "b disabled", which are not part of the
        // touch.
        takeLog();
        down(c.point);
        up(c.point);
        // An exact match: any line from the button would fail it, so this also shows that the
        // refusing button reports nothing.
        EXPECT_THAT(takeLog(), ElementsAre("behind began", "behind ended"));
        holder->removeFromParent();
    }
}

TEST_F(WidgetTest, SwallowingDecidesWhetherTheListenerBehindSeesAPressedTouch) {
    Node* back = Node::create();
    scene->addChild(back);
    listenBehind(back, "behind");
    RecordingWidget* button = addButton(scene, "b", kCenter);
    EXPECT_TRUE(button->isSwallowTouches());
    down(kCenter);
    up(kCenter);
    // The button took the touch and swallows by default, so the listener must not even see it
    // begin.
    EXPECT_THAT(takeLog(), ::testing::Not(::testing::Contains("behind began")));

    button->setSwallowTouches(false);
    down(kCenter);
    up(kCenter);
    // Both now get the same touch. The order between their lines is left open.
    EXPECT_THAT(takeLog(), ::testing::IsSupersetOf({"b click", "behind began", "behind ended"}));
}

TEST_F(WidgetTest, ClippingAncestorLimitsTouchesToItsRectangle) {
    // The layout shows (0..100, 0..100); the button straddles its right edge.
    Layout* clip = Layout::create();
    clip->setContentSize(Size(100.0f, 100.0f));
    clip->setClippingEnabled(true);
    Node* middle = Node::create();  // a plain node between them must not hide the clip
    clip->addChild(middle);
    scene->addChild(clip);
    // Covers (80..120, 30..70), so x = 110 is on the button but beyond the clip, while x = 90 is
    // within both.
    addButton(middle, "b", Vec2(100.0f, 50.0f));
    down(Vec2(110.0f, 50.0f));
    up(Vec2(110.0f, 50.0f));
    // Empty means that the press was refused from the start, not just that the click was missing.
    EXPECT_THAT(takeLog(), IsEmpty());
    down(Vec2(90.0f, 50.0f));
    up(Vec2(90.0f, 50.0f));
    EXPECT_THAT(takeLog(), ::testing::Contains("b click"));

    // Without clipping the part outside takes touches too.
    clip->setClippingEnabled(false);
    down(Vec2(110.0f, 50.0f));
    up(Vec2(110.0f, 50.0f));
    EXPECT_THAT(takeLog(), ::testing::Contains("b click"));
}

TEST_F(WidgetTest, PressEndsAsCancelledWhenTheWidgetCannotSeeTheLift) {
    struct Case {
        const char* name;
        // Applied while the finger is down; each one leaves the widget unable to take the lift.
        std::function<void(Widget*)> interrupt;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Widget* b) { b->setEnabled(false); }},
        {"touch disabled", [](Widget* b) { b->setTouchEnabled(false); }},
        {"hidden", [](Widget* b) { b->setVisible(false); }},
        {"removed", [](Widget* b) { b->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference keeps the button usable in the "removed" case, where the scene lets go of
        // it in mid-press.
        RefPtr<RecordingWidget> button = addButton(scene, "b", kCenter);
        down(kCenter);
        takeLog();
        c.interrupt(button.get());
        std::vector<std::string> got = takeLog();
        // Only the lines shared by the four cases are asked for, since a change of press state may
        // add others.
        EXPECT_THAT(got, ::testing::IsSupersetOf({"b cancelUp", "b callback CANCELED"}));
        EXPECT_FALSE(button->isTrackingTouch());
        // The finger goes up late. The press has already been closed, so there must be no second
        // cancel and no click.
        up(kCenter);
        EXPECT_THAT(takeLog(), IsEmpty());
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, PressStateHooksFollowEnabledAndBright) {
    RecordingWidget* button = addButton(scene, "b", kCenter);
    button->setEnabled(false);
    // Repeating the call changes nothing and runs no hook, which is why five calls give four
    // lines. Turning bright off leads to the same disabled hook as turning enabled off.
    button->setEnabled(false);
    button->setEnabled(true);
    button->setBright(false);
    button->setBright(true);
    EXPECT_THAT(takeLog(), ElementsAre("b disabled", "b normal", "b disabled", "b normal"));
    EXPECT_EQ(button->getPressState(), Widget::PressState::NORMAL);
}

TEST_F(WidgetTest, TouchPositionsAreInWorldSpace) {
    Node* holder = Node::create();
    holder->setPosition(Vec2(200.0f, 50.0f));
    holder->setScale(2.0f);
    scene->addChild(holder);
    // Local (0..40, 0..40) around its middle at (20, 20) -> world (200..280, 50..130).
    RecordingWidget* button = addButton(holder, "b", Vec2(20.0f, 20.0f));
    // In the button's own space this is ((210 - 200) / 2, (60 - 50) / 2) = (5, 5). The lift at
    // (230, 80) becomes (15, 15), still inside 0..40, so it clicks.
    down(Vec2(210.0f, 60.0f));
    moveTo(Vec2(220.0f, 70.0f));
    up(Vec2(230.0f, 80.0f));
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(210.0f, 60.0f));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(220.0f, 70.0f));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(230.0f, 80.0f));
    EXPECT_THAT(takeLog(), ::testing::Contains("b click"));
    // The start point in the widget's own space, as a ripple would use it.
    EXPECT_EQ(button->convertToNodeSpace(button->getTouchBeganPosition()), Vec2(5.0f, 5.0f));
}

TEST_F(WidgetTest, OneFingerAtATime) {
    addButton(scene, "b", kCenter);
    down(kCenter, 1);
    // The second finger lands on the button while the first is held. Neither its press nor its
    // lift may add a line or end the first press.
    down(kInside, 2);
    up(kInside, 2);
    EXPECT_THAT(takeLog(), ElementsAre("b pressed", "b callback BEGAN", "b selector BEGAN"));
    up(kCenter, 1);
    EXPECT_THAT(takeLog(), ::testing::Contains("b click"));
}

TEST_F(WidgetTest, ClickCallbackMayRemoveTheLastReferenceToTheWidget) {
    Widget* button = Widget::create();
    button->setContentSize(Size(40.0f, 40.0f));
    button->setPosition(kCenter);
    button->setTouchEnabled(true);
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref* sender) {
        // Counted before the removal, because dropping the last reference may destroy this lambda
        // and its captures together with the widget.
        ++clicks;
        static_cast<Widget*>(sender)->removeFromParent();
    });
    frames();  // drains the pool: the scene holds the only reference
    down(kCenter);
    up(kCenter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, ContainersSeeTheTouchesOfDescendantWidgets) {
    struct Interceptor : Widget {
        // Used without a check, so it must be set before the first touch arrives.
        std::vector<std::string>* seen = nullptr;
        void interceptTouchEvent(TouchEventType type, Widget* sender, Touch*) override {
            seen->push_back(std::string(touchEventName(type)) + " from " + sender->getName());
        }
    };
    auto* container = new Interceptor();
    ASSERT_TRUE(container->init());
    container->autorelease();
    // Shares the fixture's log, so the container's lines are mixed with the button's and have to
    // be sorted out below.
    container->seen = &log;
    scene->addChild(container);
    Layout* between = Layout::create();  // passes it on
    container->addChild(between);
    RecordingWidget* button = addButton(between, "b", kCenter);
    // The label serves only the log lines; the interceptor prints the node's name, which is set
    // separately.
    button->setName("b");
    down(kCenter);
    moveTo(kInside);
    up(kInside);
    std::vector<std::string> got = takeLog();
    // Finding "b " at position 0 is a test for a prefix. It drops the button's own lines and keeps
    // "BEGAN from b", which starts with a capital.
    std::erase_if(got, [](const std::string& line) { return line.rfind("b ", 0) == 0; });
    EXPECT_THAT(got, ElementsAre("BEGAN from b", "MOVED from b", "ENDED from b"));

    button->setPropagateTouchEvents(false);
    down(kCenter);
    up(kCenter);
    got = takeLog();
    std::erase_if(got, [](const std::string& line) { return line.rfind("b ", 0) == 0; });
    EXPECT_THAT(got, IsEmpty());
}

}  // namespace
}  // namespace eng::test
