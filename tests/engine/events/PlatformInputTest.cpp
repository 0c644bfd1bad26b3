/*
 * Tests the step between the platform's finger reports and the dispatcher: conversion of points,
 * the life of a touch from start to end, unknown fingers, and events that are kept or nested. The
 * tests call `input` directly when the coordinates matter and use the fixture's finger helpers
 * when only the ids do. A second fixture adds a fade between scenes, during which touches and keys
 * are blocked, and checks what becomes of fingers that start or end inside it.
 */
#include "tests/engine/events/EventTestScene.h"

#include "engine/base/GLView.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/TransitionScene.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlatformInputTest : public EventTestScene {
protected:
    // Records every touch it sees with its locations.
    void recordTouches(Node* node) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            seen.push_back(touch);
            return true;
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) { seen.push_back(touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { seen.push_back(touch); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    // Holds references, so a touch can still be examined after the input has let go of it.
    std::vector<RefPtr<Touch>> seen;
};

// The view is twice as large as the design area in both directions, and frame points count y from
// the top while design points count it from the bottom.
TEST_F(PlatformInputTest, FramePointsBecomeDesignPointsThroughTheView) {
    auto* view = GLView::createWithRect("test", Rect(0, 0, 960, 640));
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
    Director::getInstance()->setOpenGLView(view);
    recordTouches(addNode(scene));

    input.touchesBegan({{1, Vec2(96, 64)}});
    ASSERT_EQ(seen.size(), 1u);
    // x is 96 / 2 = 48 and y is 320 - 64 / 2 = 288. In the same way the frame's bottom right
    // corner (960, 640) becomes (480, 0).
    EXPECT_EQ(seen[0]->getLocation(), Vec2(48, 288));
    EXPECT_EQ(PlatformInput::frameToDesign(Vec2(960, 640)), Vec2(480, 0));

    // Design points pass untouched.
    input.touchesMoved({{1, Vec2(50, 280)}}, PointSpace::DESIGN);
    EXPECT_EQ(seen[1]->getLocation(), Vec2(50, 280));
}

// Each test has a fresh director and this one sets no view, so there is no scale or height to
// convert with.
TEST_F(PlatformInputTest, WithoutAViewFramePointsAreTakenAsTheyAre) {
    EXPECT_EQ(PlatformInput::frameToDesign(Vec2(12, 34)), Vec2(12, 34));
}

TEST_F(PlatformInputTest, ATouchKnowsWhereItStartedWhereItWasAndWhereItIs) {
    recordTouches(addNode(scene));
    input.touchesBegan({{4, Vec2(10, 10)}}, PointSpace::DESIGN);
    input.touchesMoved({{4, Vec2(15, 20)}}, PointSpace::DESIGN);
    input.touchesMoved({{4, Vec2(25, 22)}}, PointSpace::DESIGN);
    ASSERT_EQ(seen.size(), 3u);
    Touch* touch = seen.back().get();
    EXPECT_EQ(touch->getId(), 4);
    EXPECT_EQ(touch->getStartLocation(), Vec2(10, 10));
    // The previous location is that of the last move, not of the start: from (15, 20) to (25, 22)
    // gives the delta (10, 2), while the start stays at (10, 10).
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(15, 20));
    EXPECT_EQ(touch->getLocation(), Vec2(25, 22));
    EXPECT_EQ(touch->getDelta(), Vec2(10, 2));
    EXPECT_EQ(input.findTouch(4), touch);

    input.touchesEnded({{4, Vec2(30, 30)}}, PointSpace::DESIGN);
    // The end brings a position of its own, which the touch already has when it is delivered. Only
    // the input's record of the finger is gone afterwards.
    EXPECT_EQ(seen.back()->getLocation(), Vec2(30, 30));
    EXPECT_EQ(input.getActiveTouchCount(), 0u);
    EXPECT_EQ(input.findTouch(4), nullptr);

    // The id comes back as a new finger.
    input.touchesBegan({{4, Vec2(1, 1)}}, PointSpace::DESIGN);
    // `seen` still holds the ended touch, so its address cannot have been reused and different
    // pointers do mean different objects.
    EXPECT_NE(seen.back().get(), touch);
    EXPECT_EQ(seen.back()->getStartLocation(), Vec2(1, 1));
}

// Finger 9 never went down, so its move and its end reach no listener. The cancel covers both
// active fingers in one call and lists them by ascending id, 2,5, although they went down as 5,2.
TEST_F(PlatformInputTest, UnknownFingersAreIgnoredAndCancelAllEndsEveryFinger) {
    Node* node = addNode(scene);
    listenAllAtOnce(node, "multi");
    input.touchesMoved({{9, Vec2()}});
    input.touchesEnded({{9, Vec2()}});
    EXPECT_THAT(takeLog(), IsEmpty());

    down({5, 2});
    input.cancelAllTouches();
    EXPECT_THAT(takeLog(), ElementsAre("multi began 5,2", "multi cancelled 2,5"));
    EXPECT_EQ(input.getActiveTouchCount(), 0u);
}

// The input fills one event again for each dispatch; an event a handler keeps, and the event
// of a dispatch that a handler starts, must keep their own touches all the same.
TEST_F(PlatformInputTest, AKeptEventAndTheEventOfANestedDispatchKeepTheirTouches) {
    RefPtr<EventTouch> kept;
    auto* keeper = EventListenerTouchOneByOne::create();
    keeper->onTouchBegan = [&](Touch* touch, Event* event) {
        // The nested touch runs through both listeners before finger 1 gets past this one. If the
        // two dispatches shared one event, the reader would then find finger 2 in the event of
        // finger 1.
        if (touch->getId() == 1) {
            // Another finger lands while the first one's event is delivered.
            down(2);
        } else if (touch->getId() == 3) {
            // Taking a reference is all the handler does to keep the event; it makes no copy.
            kept = static_cast<EventTouch*>(event);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keeper, addNode(scene, 1));
    auto* reader = EventListenerTouchOneByOne::create();
    reader->onTouchBegan = [&](Touch* touch, Event* event) {
        log.push_back("back " + std::to_string(touch->getId()) + " in an event of " +
                      joinIds(static_cast<EventTouch*>(event)->getTouches()));
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(reader, addNode(scene, 0));

    down(1);
    EXPECT_THAT(takeLog(), ElementsAre("back 2 in an event of 2", "back 1 in an event of 1"));
    down(3);
    ASSERT_NE(kept, nullptr);
    // Two more dispatches that could overwrite a reused event. The move itself logs nothing,
    // because nobody claimed finger 3.
    move(3);
    down(4);
    EXPECT_EQ(kept->getEventCode(), EventTouch::EventCode::BEGAN);
    EXPECT_EQ(joinIds(kept->getTouches()), "3");
    EXPECT_THAT(takeLog(), ElementsAre("back 3 in an event of 3", "back 4 in an event of 4"));
}

// Adds a fade to a scene whose touch and key listeners write to `log`. `startFade` returns with
// input blocked and `finishFade` with it open again, so whatever a test does between them falls
// inside the transition.
class BlockedInputTest : public PlatformInputTest {
protected:
    void startFade() {
        Scene* next = Scene::create();
        Node* target = addNode(next);
        listenAllAtOnce(target, "next");
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log.push_back("key"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, target);
        Director::getInstance()->replaceScene(TransitionFade::create(0.4f, next));
        // The replacement takes effect on a frame, so input is not expected to be blocked before
        // this one has run.
        frame();
        ASSERT_TRUE(Director::getInstance()->isInputBlocked());
    }
    void finishFade() {
        // The fade lasts 0.4 seconds, or 24 steps of 1/60. The limit of 60 frames makes a
        // transition that never ends fail the check below instead of hanging the test.
        for (int i = 0; i < 60 && Director::getInstance()->isInTransition(); ++i) {
            frame();
        }
        ASSERT_FALSE(Director::getInstance()->isInputBlocked());
    }
};

// Blocked input is dropped, not stored: finger 1 and the first key do not turn up once the fade is
// over. Custom events take no notice of the block.
TEST_F(BlockedInputTest, TouchesAndKeysAreDroppedDuringAFadeButCustomEventsPass) {
    dispatcher()->addCustomEventListener("Ping", [this](EventCustom*) { log.push_back("ping"); });
    startFade();
    down(1);
    up(1);
    input.keyReleased(EventKeyboard::KeyCode::BACK);
    dispatcher()->dispatchCustomEvent("Ping");
    EXPECT_THAT(takeLog(), ElementsAre("ping"));

    finishFade();
    down(2);
    input.keyReleased(EventKeyboard::KeyCode::BACK);
    EXPECT_THAT(takeLog(), ElementsAre("next began 2", "key"));
}

// The listener takes all touches at once and so has no claim that would filter out finger 1. It
// still must not hear a move or an end without a start, while finger 2, which starts afterwards,
// arrives as usual.
TEST_F(BlockedInputTest, AFingerThatStartedDuringTheFadeStaysUnheardAfterIt) {
    startFade();
    down(1);
    finishFade();
    move(1);
    up(1);
    down(2);
    EXPECT_THAT(takeLog(), ElementsAre("next began 2"));
}

// The end of the finger is not reported to the listener, since input is blocked, but the claim
// must be dropped all the same. Otherwise the list would keep a touch whose finger has been
// lifted.
TEST_F(BlockedInputTest, AClaimWhoseEndFallsInTheFadeIsReleased) {
    auto* claimer = listenOneByOne(addNode(scene), "old", true);
    down(1);
    startFade();
    up(1);
    EXPECT_THAT(takeLog(), ElementsAre("old began 1"));
    EXPECT_THAT(claimer->getClaimedTouches(), IsEmpty());
}

}  // namespace
}  // namespace eng::test
