/*
 * Drives a page view through scrolling, dragging, jumping and resizing, and checks the resulting
 * offset, page index and reports. Page i lies at x = i * width inside the inner container, so
 * showing it means an inner offset of -i * width. The fixture's listener collects the reported
 * page indexes in turns, and the page buttons write to the log inherited from the scene fixture.
 * Both lists grow until they are taken, so a test drains them before the step it wants to judge.
 */
#include "engine/nodes/Node.h"
#include "engine/ui/HBox.h"
#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

namespace eng::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Simulated time runs at 60 frames a second, so 0.3 * 60 = 18.
constexpr int kTurnFrames = 18;  // the default 0.3 s

// A 100 x 80 page view at the origin whose pages are boxes holding one page-sized button each,
// labelled "p0", "p1", ...
class PageViewTest : public UiTestScene {
protected:
    PageView* addPageView(int pageCount) {
        PageView* view = PageView::create();
        view->setContentSize(Size(100.0f, 80.0f));
        for (int i = 0; i < pageCount; ++i) {
            view->insertPage(makePage(i), i);
        }
        // Stores the page index current at the time of the report, not the event type. It is
        // attached after the pages are inserted, so nothing from the set-up can land in turns.
        view->addEventListener([this](Ref* sender, PageView::EventType) {
            turns.push_back(static_cast<PageView*>(sender)->getCurrentPageIndex());
        });
        scene->addChild(view);
        return view;
    }

    HBox* makePage(int index) {
        HBox* box = HBox::create(Size(100.0f, 80.0f));
        RecordingWidget* button =
            RecordingWidget::create(&log, "p" + std::to_string(index), Size(100.0f, 80.0f));
        button->setPosition(Vec2(50.0f, 40.0f));
        button->setTouchEnabled(true);
        box->addChild(button);
        return box;
    }

    void drag(float fromX, float toX) {
        down(Vec2(fromX, 40.0f));
        // The stop halfway gives the view two moves to follow: 80 to 20 passes through 50.
        moveTo(Vec2((fromX + toX) * 0.5f, 40.0f));
        moveTo(Vec2(toX, 40.0f));
        up(Vec2(toX, 40.0f));
    }

    std::vector<int> takeTurns() {
        std::vector<int> taken;
        // Swapping empties turns as it is read, so the next call returns just what was reported
        // since.
        taken.swap(turns);
        return taken;
    }

    std::vector<int> turns;
};

TEST_F(PageViewTest, PagesLieSideBySideAtTheViewsSize) {
    PageView* view = addPageView(2);
    HBox* inserted = makePage(9);
    view->insertPage(inserted, 1);
    view->insertPage(makePage(8), 99);  // past the end: appended
    // The pages are now p0, p9, p1, p8: the first insertion pushed p1 back, and index 99 was
    // treated as the end.
    ASSERT_EQ(view->getPageCount(), 4u);
    EXPECT_EQ(view->getPage(1), inserted);
    EXPECT_EQ(view->getPage(4), nullptr);
    EXPECT_EQ(view->getPage(-1), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->getPage(i)->getBoundingBox(),
                  Rect(100.0f * static_cast<float>(i), 0.0f, 100.0f, 80.0f));
    }
    EXPECT_EQ(view->getInnerContainerSize(), Size(400.0f, 80.0f));

    view->removePageAtIndex(1);
    EXPECT_EQ(view->getPageCount(), 3u);
    // p1 slides back from x = 200 into the gap at x = 100.
    EXPECT_EQ(view->getPage(1)->getBoundingBox().origin, Vec2(100.0f, 0.0f));
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    view->removeAllPages();
    EXPECT_EQ(view->getPageCount(), 0u);
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
}

TEST_F(PageViewTest, ScrollToPageTurnsOverSimulatedTimeAndReportsOnArrival) {
    PageView* view = addPageView(3);
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2) << "the target counts at once";
    // One frame short of arrival, so the index already names page 2 while the content is still on
    // its way and no report has come.
    frames(kTurnFrames - 1);
    EXPECT_THAT(takeTurns(), IsEmpty());
    EXPECT_NE(view->getInnerContainerPosition(), Vec2(-200.0f, 0.0f));
    frames();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200.0f, 0.0f));
    EXPECT_THAT(takeTurns(), ElementsAre(2));

    // The same page again is not a turn; an index past the pages goes to the last one.
    view->scrollToPage(7);
    // Page 7 becomes page 2, the last of three, where the view already rests.
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), IsEmpty());
    view->scrollToPage(0, 1.0f);
    // An explicit time replaces the default: 1 s is 60 frames, so frame 59 must still be silent.
    frames(59);
    EXPECT_THAT(takeTurns(), IsEmpty());
    frames();
    EXPECT_THAT(takeTurns(), ElementsAre(0));
}

TEST_F(PageViewTest, FirstScrollReportsEvenWhenItStaysOnThePage) {
    // As a screen restoring a stored page does while it is built, before it is on stage.
    RefPtr<PageView> view = PageView::create();
    view->setContentSize(Size(100.0f, 80.0f));
    view->addPage(makePage(0));
    view->addPage(makePage(1));
    // The 1 merely marks that a report came; it is not a page index. RefPtr above keeps the view
    // alive while no parent holds it.
    view->addEventListener([this](Ref*, PageView::EventType) { turns.push_back(1); });
    view->scrollToPage(0);
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), IsEmpty()) << "nothing runs off stage";
    scene->addChild(view.get());
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), ElementsAre(1));
    // The first scroll has been spent, so staying on the page is no longer reported.
    view->scrollToPage(0);
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), IsEmpty());
}

TEST_F(PageViewTest, DragTurnsOnePageWhenItPassesTheThreshold) {
    struct Case {
        const char* name;
        float customThreshold;  // 0: the default half width
        float fromX;
        float toX;
        int page;
    };
    // The drag length is weighed against the threshold, which defaults to half of 100. 60 to 40 is
    // 20, past 5 but short of 25; 90 to 30 is 60, past 50; 90 to 50 is 40, short of it.
    const std::vector<Case> cases = {
        {"past a custom threshold to the left", 5.0f, 60.0f, 40.0f, 1},
        {"short of a custom threshold", 25.0f, 60.0f, 40.0f, 0},
        {"past the half width", 0.0f, 90.0f, 30.0f, 1},
        {"short of the half width", 0.0f, 90.0f, 50.0f, 0},
        {"a long drag turns one page only", 5.0f, 99.0f, -300.0f, 1},
        {"no page before the first", 5.0f, 20.0f, 90.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageView* view = addPageView(3);
        if (c.customThreshold > 0.0f) {
            view->setCustomScrollThreshold(c.customThreshold);
        }
        // A view's first scroll reports even without a turn, so it is used up and discarded here;
        // otherwise the cases that stay on page 0 would see a stray report.
        view->scrollToPage(0);
        frames(kTurnFrames);
        takeTurns();
        drag(c.fromX, c.toX);
        EXPECT_EQ(view->getCurrentPageIndex(), c.page);
        frames(kTurnFrames);
        EXPECT_EQ(view->getInnerContainerPosition(),
                  Vec2(-100.0f * static_cast<float>(c.page), 0.0f));
        EXPECT_EQ(takeTurns(), c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
        // Every case puts its view at the origin, so the old one must go before the next takes
        // touches there.
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, DragOnAPageButtonCancelsItsPressAndATapClicksIt) {
    PageView* view = addPageView(3);
    view->setCustomScrollThreshold(10.0f);
    view->scrollToPage(0);
    frames(kTurnFrames);
    takeTurns();
    takeLog();

    // A move of 2 stays a tap: the button gets its click and the page does not turn.
    down(Vec2(50.0f, 40.0f));
    moveTo(Vec2(52.0f, 40.0f));
    up(Vec2(52.0f, 40.0f));
    EXPECT_THAT(takeLog(), Contains("p0 click"));
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), IsEmpty());

    drag(80.0f, 20.0f);
    std::vector<std::string> got = takeLog();
    EXPECT_THAT(got, Contains("p0 cancelUp"));
    EXPECT_THAT(got, Not(Contains("p0 click")));
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), ElementsAre(1));

    // The second page's button now sits under the finger.
    down(Vec2(50.0f, 40.0f));
    up(Vec2(50.0f, 40.0f));
    EXPECT_THAT(takeLog(), Contains("p1 click"));
}

TEST_F(PageViewTest, JumpingChangesThePageWithoutReport) {
    PageView* view = addPageView(3);
    view->setCurrentPageIndex(2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200.0f, 0.0f));
    frames(kTurnFrames);
    EXPECT_THAT(takeTurns(), IsEmpty());
    // Resizing keeps the current page in view.
    view->setContentSize(Size(50.0f, 80.0f));
    // Page 2 now starts at 2 * 50 = 100, so the offset follows from -200 to -100 without a frame.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-100.0f, 0.0f));
    EXPECT_EQ(view->getPage(2)->getBoundingBox(), Rect(100.0f, 0.0f, 50.0f, 80.0f));
}

}  // namespace
}  // namespace eng::test
