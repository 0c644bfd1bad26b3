/*
 * Exercises a scroll view's offsets, timed scrolls, finger drags, bounce, inertia, touch sharing
 * with children and clipping. Offsets are positions of the inner container relative to the view:
 * with the fixture's sizes, a vertical view runs from y = -300 at the top to 0 at the bottom, and
 * a horizontal one from x = 0 at the left to -300 at the right. Tests steer the view with
 * simulated touches and frames, then compare the offset, the events collected by the fixture's
 * listener and the button log. Events and log entries pile up until taken, so the order of
 * draining and acting matters.
 */
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <ostream>

namespace eng {

// Readable failure messages.
void PrintTo(ScrollView::EventType type, std::ostream* out) {
    // Indexed by the enum's numeric value, so the order and number of names must match the
    // enumerators; a value past the end would read outside the array. GoogleTest finds PrintTo by
    // argument-dependent lookup, which is why it sits in the namespace of ScrollView and not in
    // test.
    static const char* const names[] = {"SCROLL_TO_TOP",   "SCROLL_TO_BOTTOM", "SCROLL_TO_LEFT",
                                        "SCROLL_TO_RIGHT", "SCROLLING",        "BOUNCE_TOP",
                                        "BOUNCE_BOTTOM",   "BOUNCE_LEFT",      "BOUNCE_RIGHT",
                                        "AUTOSCROLL_ENDED"};
    *out << names[static_cast<int>(type)];
}

namespace test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using EventType = ScrollView::EventType;

// Small enough to tell the last step of a slow scroll from arrival: 300 units in 900 frames still
// leave about 0.33 one frame before the end.
constexpr float kTolerance = 1e-3f;

// A 100 x 100 view at the origin over a 100 x 400 (vertical) or 400 x 100 (horizontal) inner
// container; inertia off so that a release leaves the content where the finger left it.
class ScrollViewTest : public UiTestScene {
protected:
    ScrollView* addScrollView(Node* parent, ScrollView::Direction direction) {
        ScrollView* view = ScrollView::create();
        view->setDirection(direction);
        view->setContentSize(Size(100.0f, 100.0f));
        view->setInnerContainerSize(direction == ScrollView::Direction::HORIZONTAL
                                        ? Size(400.0f, 100.0f)
                                        : Size(100.0f, 400.0f));
        // With inertia on, a release could start a glide and the offsets expected after it would
        // no longer be plain sums of finger moves.
        view->setInertiaScrollEnabled(false);
        // Attached after the sizes are set, so events raised by the set-up calls above are not
        // collected.
        view->addEventListener([this](Ref*, EventType type) { events.push_back(type); });
        parent->addChild(view);
        return view;
    }

    std::vector<EventType> takeEvents() {
        std::vector<EventType> taken;
        taken.swap(events);
        // Scrolling is reported at every step; keep the other events.
        std::erase(taken, EventType::SCROLLING);
        return taken;
    }

    std::vector<EventType> events;
};

TEST_F(ScrollViewTest, OffsetsRunFromTopLeftToBottomRight) {
    ScrollView* vertical = addScrollView(scene, ScrollView::Direction::VERTICAL);
    // Showing the top puts the inner container's upper edge on the view's: 100 - 400 = -300.
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0.0f, -300.0f)) << "top shown first";
    vertical->jumpToBottom();
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0.0f, 0.0f));
    vertical->jumpToPercentVertical(25.0f);
    // Percentages count from the top, a quarter of the 300 range: -300 + 75 = -225.
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0.0f, -225.0f));
    vertical->jumpToTop();
    EXPECT_EQ(vertical->getInnerContainerPosition(), Vec2(0.0f, -300.0f));

    ScrollView* horizontal = addScrollView(scene, ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(0.0f, 0.0f)) << "left shown first";
    horizontal->jumpToRight();
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(-300.0f, 0.0f));
    horizontal->jumpToPercentHorizontal(50.0f);
    // Horizontally the offset falls from 0, so half of the range is -150.
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(-150.0f, 0.0f));
    horizontal->jumpToLeft();
    EXPECT_EQ(horizontal->getInnerContainerPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheViewAndKeepsItsTopEdge) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    view->setInnerContainerSize(Size(50.0f, 60.0f));
    // Each dimension is raised to the view's own, 50 to 100 and 60 to 100, which leaves nothing to
    // scroll and an offset of 0.
    EXPECT_EQ(view->getInnerContainerSize(), Size(100.0f, 100.0f));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, 0.0f));

    view->setInnerContainerSize(Size(100.0f, 250.0f));
    // The top edge stays put while the container grows downwards: 100 - 250 = -150.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -150.0f));
    // Sizes given before the view's own size still end up showing the top.
    ScrollView* late = ScrollView::create();
    late->setInnerContainerSize(Size(100.0f, 1000.0f));
    late->setContentSize(Size(100.0f, 500.0f));
    // Setting the view's size has to work out the offset again: 500 - 1000 = -500.
    EXPECT_EQ(late->getInnerContainerPosition(), Vec2(0.0f, -500.0f));
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    Node* row = Node::create();
    // The arguments are local z order 3 and tag 7, and both must survive the redirection to the
    // inner container.
    view->addChild(row, 3, 7);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    EXPECT_EQ(row->getTag(), 7);
    EXPECT_EQ(row->getLocalZOrder(), 3);
    view->removeChild(row);
    // removeChild on the view has to reach into the inner container too, as the row is not the
    // view's direct child.
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, ProgrammaticScrollsReachTheirTargetWhenTheirTimeIsUsedUp) {
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        std::function<void(ScrollView*)> start;
        int frames;
        Vec2 from;
        Vec2 to;
        std::vector<EventType> arrival;
    };
    using D = ScrollView::Direction;
    // Each frame count is the scroll time times 60 and must be even, because the loop splits it in
    // half. A scroll that stops between the edges, such as the one to 50 %, ends without an edge
    // event; the others report the edge first and the end second.
    const std::vector<Case> cases = {
        {"to the bottom in 15 s",
         D::VERTICAL,
         [](ScrollView* v) { v->scrollToBottom(15.0f, false); },
         900,
         {0.0f, -300.0f},
         {0.0f, 0.0f},
         {EventType::SCROLL_TO_BOTTOM, EventType::AUTOSCROLL_ENDED}},
        {"to 50 % vertically in 1 s",
         D::VERTICAL,
         [](ScrollView* v) { v->scrollToPercentVertical(50.0f, 1.0f, false); },
         60,
         {0.0f, -300.0f},
         {0.0f, -150.0f},
         {EventType::AUTOSCROLL_ENDED}},
        {"to the right in 0.5 s",
         D::HORIZONTAL,
         [](ScrollView* v) { v->scrollToRight(0.5f, false); },
         30,
         {0.0f, 0.0f},
         {-300.0f, 0.0f},
         {EventType::SCROLL_TO_RIGHT, EventType::AUTOSCROLL_ENDED}},
        {"back to the top from the bottom",
         D::VERTICAL,
         [](ScrollView* v) {
             v->jumpToBottom();
             v->scrollToTop(2.0f, false);
         },
         120,
         {0.0f, 0.0f},
         {0.0f, -300.0f},
         {EventType::SCROLL_TO_TOP, EventType::AUTOSCROLL_ENDED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addScrollView(scene, c.direction);
        c.start(view);
        // Drops what starting the scroll may have raised, such as the events of jumpToBottom in
        // the last case, so that later checks see the scroll alone.
        takeEvents();
        EXPECT_TRUE(view->isAutoScrolling());
        EXPECT_EQ(view->getInnerContainerPosition(), c.from) << "nothing moves before a frame";
        frames(c.frames / 2);
        // Without attenuation the speed is constant, so half the frames cover half the way: from
        // -300 to 0 the content stands at -150.
        EXPECT_TRUE(view->getInnerContainerPosition().fuzzyEquals((c.from + c.to) * 0.5f, 0.01f));
        // Together with the first half this is one frame less than the full time. The content must
        // still be short of its target and no event but SCROLLING may have come.
        frames(c.frames / 2 - 1);
        EXPECT_FALSE(view->getInnerContainerPosition().fuzzyEquals(c.to, kTolerance));
        EXPECT_THAT(takeEvents(), IsEmpty());
        frames();
        EXPECT_EQ(view->getInnerContainerPosition(), c.to);
        EXPECT_FALSE(view->isAutoScrolling());
        EXPECT_EQ(takeEvents(), c.arrival);
        // Further frames must neither move the content nor repeat the arrival events.
        frames(10);
        EXPECT_EQ(view->getInnerContainerPosition(), c.to);
        EXPECT_THAT(takeEvents(), IsEmpty());
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, AttenuatedScrollLeadsTheLinearOneAndEndsOnTheSameFrame) {
    ScrollView* linear = addScrollView(scene, ScrollView::Direction::VERTICAL);
    ScrollView* eased = addScrollView(scene, ScrollView::Direction::VERTICAL);
    linear->scrollToBottom(1.0f, false);
    eased->scrollToBottom(1.0f, true);
    frames(30);
    // Both run from -300 up to 0, so the greater y is the one further along; the linear view is at
    // -150 here.
    EXPECT_GT(eased->getInnerContainerPosition().y, linear->getInnerContainerPosition().y);
    frames(30);
    EXPECT_EQ(eased->getInnerContainerPosition(), Vec2(0.0f, 0.0f));
    EXPECT_FALSE(eased->isAutoScrolling());
}

TEST_F(ScrollViewTest, ScrollStartedBeforeTheViewIsOnStageRunsOnceItIs) {
    RefPtr<ScrollView> view = ScrollView::create();
    view->setContentSize(Size(100.0f, 100.0f));
    view->setInnerContainerSize(Size(100.0f, 400.0f));
    view->scrollToBottom(0.5f, false);
    frames(30);
    // Off stage the scroll uses up none of its time, so the full 30 frames of 0.5 s are still due
    // once the view joins the scene.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -300.0f));
    scene->addChild(view.get());
    frames(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(ScrollViewTest, ButtonKeepsItsPressUntilTheFingerPassesTheCancelDistance) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    // Inner (50, 350) is shown at (50, 50) while the top is shown.
    addButton(view, "b", Vec2(50.0f, 350.0f));
    down(Vec2(50.0f, 50.0f));
    moveTo(Vec2(53.0f, 55.0f));  // 5 along the axis: still a press
    EXPECT_THAT(takeLog(), ElementsAre("b pressed", "b callback BEGAN", "b selector BEGAN",
                                       "b callback MOVED", "b selector MOVED"));
    // The view holds back while the button keeps its press, so these 5 units do not scroll.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -300.0f));
    EXPECT_FALSE(view->isDragging());

    moveTo(Vec2(53.0f, 62.0f));  // 12: the view takes over; this move already scrolls
    EXPECT_THAT(takeLog(), ElementsAre("b normal", "b cancelUp", "b callback CANCELED",
                                       "b selector CANCELED"));
    EXPECT_TRUE(view->isDragging());
    // The offset takes this move's own 62 - 55 = 7, not the 12 since the touch began: -300 + 7 =
    // -293.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -293.0f));

    moveTo(Vec2(40.0f, 70.0f));  // the finger is driving the content now, sideways ignored
    up(Vec2(40.0f, 70.0f));
    EXPECT_THAT(takeLog(), IsEmpty());
    // Another 70 - 62 = 8 brings -293 to -285. The log stays empty because the button was already
    // cancelled and hears nothing more of this touch.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -285.0f));
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, ButtonInsideIsClickedWhenTheFingerStaysNearby) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::HORIZONTAL);
    addButton(view, "b", Vec2(50.0f, 50.0f));
    down(Vec2(50.0f, 50.0f));
    moveTo(Vec2(50.0f, 65.0f));  // across the axis: no drag, and still on the button
    // 6 along the scrolling axis is still within the cancel distance, so the button keeps its
    // press until the release.
    moveTo(Vec2(56.0f, 65.0f));
    up(Vec2(56.0f, 65.0f));
    EXPECT_THAT(takeLog(), Contains("b click"));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, 0.0f));
}

TEST_F(ScrollViewTest, ListenerBehindStillSeesTouchesThatStartOnTheView) {
    Node* popup = Node::create();
    scene->addChild(popup);
    listenBehind(popup, "popup");
    ScrollView* view = addScrollView(popup, ScrollView::Direction::HORIZONTAL);
    // The listener behind depends on this default: a view that swallowed its touches would keep
    // them from the popup.
    EXPECT_FALSE(view->isSwallowTouches());
    down(Vec2(80.0f, 50.0f));
    moveTo(Vec2(60.0f, 50.0f));
    moveTo(Vec2(40.0f, 50.0f));
    up(Vec2(40.0f, 50.0f));
    EXPECT_THAT(takeLog(), ElementsAre("popup began", "popup moved", "popup moved", "popup ended"));
    // Both receive the touch: the popup logs each step while the content follows the finger by 40
    // - 80 = -40.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-40.0f, 0.0f));
}

TEST_F(ScrollViewTest, DraggingIsLimitedWithoutBounceAndSpringsBackWithIt) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    // Pull the top down by 40.
    down(Vec2(50.0f, 80.0f));
    moveTo(Vec2(50.0f, 40.0f));
    // The finger asks for -340, but without bounce the offset stops at the top's -300, so the
    // release has nothing to spring back from.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -300.0f));
    up(Vec2(50.0f, 40.0f));
    EXPECT_FALSE(view->isAutoScrolling());

    view->setBounceEnabled(true);
    takeEvents();
    down(Vec2(50.0f, 80.0f));
    moveTo(Vec2(50.0f, 40.0f));
    // Past the edge the content follows at half speed: 40 down gives 20, hence -320.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -320.0f)) << "half the finger's way";
    moveTo(Vec2(50.0f, 60.0f));
    // The way back is halved as well: 20 up gives 10, hence -310.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -310.0f));
    up(Vec2(50.0f, 60.0f));
    EXPECT_THAT(takeEvents(), ElementsAre(EventType::BOUNCE_TOP));
    // Adding 0.5 before the cast rounds to the nearest whole frame, since the cast alone would cut
    // off a product that falls just below a whole number.
    frames(static_cast<int>(ScrollView::kBounceBackTime * 60.0f + 0.5f));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -300.0f));
    // The top edge counted as reached all along, so only the end is new.
    EXPECT_THAT(takeEvents(), ElementsAre(EventType::AUTOSCROLL_ENDED));
}

TEST_F(ScrollViewTest, InertiaCarriesAFlickOnWithinTheLimits) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    view->setInertiaScrollEnabled(true);
    down(Vec2(50.0f, 20.0f));
    // Frames between the moves let simulated time pass, so the finger has a speed when it lifts.
    frames();
    moveTo(Vec2(50.0f, 30.0f));
    frames();
    moveTo(Vec2(50.0f, 40.0f));
    up(Vec2(50.0f, 40.0f));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -280.0f));
    EXPECT_TRUE(view->isAutoScrolling());
    // Two seconds are enough for the glide to end. Its exact length is left open: the content must
    // have moved on from -280 but not beyond the bottom at 0.
    frames(120);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_GT(view->getInnerContainerPosition().y, -280.0f);
    EXPECT_LE(view->getInnerContainerPosition().y, 0.0f);

    // A finger that rests before lifting does not glide.
    down(Vec2(50.0f, 20.0f));
    moveTo(Vec2(50.0f, 10.0f));
    // Half a second without a move uses up the finger's speed, so the release must leave the
    // content where it is.
    frames(30);
    const Vec2 rested = view->getInnerContainerPosition();
    up(Vec2(50.0f, 10.0f));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition(), rested);
}

TEST_F(ScrollViewTest, DragStopsAProgrammaticScrollButATapDoesNot) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    view->scrollToBottom(1.0f, false);
    frames(10);
    down(Vec2(50.0f, 50.0f));
    up(Vec2(50.0f, 50.0f));
    // Touching and lifting without a move leaves the running scroll alone.
    EXPECT_TRUE(view->isAutoScrolling());
    frames(5);
    down(Vec2(50.0f, 50.0f));
    // No button holds a press here, so 5 units are enough for the view to take over, unlike a
    // touch that starts on a button.
    moveTo(Vec2(50.0f, 45.0f));
    EXPECT_FALSE(view->isAutoScrolling());
    const Vec2 held = view->getInnerContainerPosition();
    // Another full second would have finished the scroll, so an unchanged offset shows that it was
    // dropped and not merely paused.
    frames(60);
    EXPECT_EQ(view->getInnerContainerPosition(), held);
    up(Vec2(50.0f, 45.0f));
}

TEST_F(ScrollViewTest, TouchDisabledViewNeitherDragsNorTakesPressesFromItsChildren) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::HORIZONTAL);
    // A drag is under way when the touches are turned off, as when a card leaves the strip.
    down(Vec2(90.0f, 50.0f));
    moveTo(Vec2(70.0f, 50.0f));
    view->setTouchEnabled(false);
    moveTo(Vec2(30.0f, 50.0f));
    up(Vec2(30.0f, 50.0f));
    // Just the first 20 units count. Turning touches off ends the drag under way, so the move from
    // 70 to 30 is ignored.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-20.0f, 0.0f));
    // Calls from code still move a view whose touches are off.
    view->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, 0.0f));

    addButton(view, "b", Vec2(50.0f, 50.0f), Size(80.0f, 80.0f));
    down(Vec2(50.0f, 50.0f));
    // 30 units would normally cancel the press, but this view no longer takes over. The button
    // spans 10 to 90, so the release at 80 is still on it and clicks.
    moveTo(Vec2(80.0f, 50.0f));
    up(Vec2(80.0f, 50.0f));
    EXPECT_THAT(takeLog(), Contains("b click"));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, 0.0f));

    view->setTouchEnabled(true);
    down(Vec2(50.0f, 50.0f));
    moveTo(Vec2(20.0f, 50.0f));
    up(Vec2(20.0f, 50.0f));
    EXPECT_THAT(takeLog(), Not(Contains("b click")));
    // With touches back on, 30 units pass the cancel distance: the button loses its press and the
    // content moves from 0 to -30.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-30.0f, 0.0f));
}

TEST_F(ScrollViewTest, DisabledViewDoesNotScrollButItsChildrenStillWork) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    addButton(view, "b", Vec2(50.0f, 350.0f));
    view->setEnabled(false);
    // A drag over 80 units that an enabled view would follow; here the offset must stay at the
    // top.
    down(Vec2(50.0f, 90.0f));
    moveTo(Vec2(50.0f, 10.0f));
    up(Vec2(50.0f, 10.0f));
    // The button at inner y = 350 is still shown at 350 - 300 = 50, where the tap has to find it.
    down(Vec2(50.0f, 50.0f));
    up(Vec2(50.0f, 50.0f));
    EXPECT_THAT(takeLog(), Contains("b click"));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0.0f, -300.0f));
}

TEST_F(ScrollViewTest, ContentOutsideAClippingViewTakesNoTouches) {
    ScrollView* view = addScrollView(scene, ScrollView::Direction::VERTICAL);
    // Centred on the view's bottom edge: half of it is shown.
    addButton(view, "b", Vec2(50.0f, 300.0f));
    // On the button's lower half but below the view, where clipping hides it, so the press must
    // not reach it.
    down(Vec2(50.0f, -10.0f));
    up(Vec2(50.0f, -10.0f));
    EXPECT_THAT(takeLog(), IsEmpty());
    down(Vec2(50.0f, 10.0f));
    up(Vec2(50.0f, 10.0f));
    EXPECT_THAT(takeLog(), Contains("b click"));

    view->setClippingEnabled(false);
    // The same point as before: without clipping that half is drawn, so it takes touches too.
    down(Vec2(50.0f, -10.0f));
    up(Vec2(50.0f, -10.0f));
    EXPECT_THAT(takeLog(), Contains("b click"));
}

TEST_F(ScrollViewTest, ClippingViewDrawsItsContentInsideItsWorldRectangle) {
    class ClipRecorder : public NullRenderer {
    public:
        void pushClipRect(const Rect& worldRect) override {
            pushed.push_back(worldRect);
            // Calls Renderer's version directly, past NullRenderer's, so the base class still does
            // its own part of the push; popClipRect must do the same to stay paired.
            Renderer::pushClipRect(worldRect);
        }
        void popClipRect() override {
            ++pops;
            Renderer::popClipRect();
        }
        std::vector<Rect> pushed;
        int pops = 0;
    };
    auto recorder = std::make_unique<ClipRecorder>();
    // The recorder belongs to the director after the move, so this pointer is kept for reading the
    // results.
    ClipRecorder* clips = recorder.get();
    Director::getInstance()->setRenderer(std::move(recorder));

    Node* holder = Node::create();
    holder->setPosition(Vec2(10.0f, 20.0f));
    scene->addChild(holder);
    ScrollView* view = addScrollView(holder, ScrollView::Direction::VERTICAL);
    view->setScale(2.0f);
    frames();
    // The rectangle is in world units: the holder's position gives the origin (10, 20), and the
    // view's scale of 2 turns 100 x 100 into 200 x 200.
    EXPECT_THAT(clips->pushed, ElementsAre(Rect(10.0f, 20.0f, 200.0f, 200.0f)));
    EXPECT_EQ(clips->pops, 1);

    view->setClippingEnabled(false);
    frames();
    // The count still includes the push of the first frame, so 1 means that the unclipped frame
    // added none.
    EXPECT_EQ(clips->pushed.size(), 1u);
}

TEST_F(ScrollViewTest, DraggingReportsScrollingAndEdgeArrivals) {
    addScrollView(scene, ScrollView::Direction::VERTICAL);
    events.clear();
    down(Vec2(50.0f, 10.0f));
    moveTo(Vec2(50.0f, 20.0f));
    // Reads events directly, because takeEvents would strip the SCROLLING this line looks for.
    EXPECT_THAT(events, ElementsAre(EventType::SCROLLING));
    // Asks for 380 units with 290 left to the bottom, so the content stops at 0 and the edge is
    // reported.
    moveTo(Vec2(50.0f, 400.0f));
    EXPECT_THAT(takeEvents(), ElementsAre(EventType::SCROLL_TO_BOTTOM));
    moveTo(Vec2(50.0f, 410.0f));
    up(Vec2(50.0f, 410.0f));
    EXPECT_THAT(takeEvents(), IsEmpty()) << "an edge is reported once per arrival";
}

}  // namespace
}  // namespace test
}  // namespace eng
