#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"

#include <cstddef>
#include <functional>
#include <string>

namespace eng {

class Widget;

// A horizontal row of pages, one view wide each, that the finger turns one at a time.
//
// Page i lies at x = i x the view's width in the inner container and takes the view's size.
// A drag that ends farther than the scroll threshold from the current page's place turns one
// page in its direction; a shorter one returns. The threshold is half the view's width unless a
// custom one is set.
//
// The current page index is the page shown or being scrolled to; it changes when a page scroll
// starts. The turning event is sent when a page scroll (after a drag or from `scrollToPage`)
// ends on a page other than the one last reported; no page has been reported at first, so the
// first page scroll always reports. `setCurrentPageIndex` jumps without a report.
//
// Defaults: clipping on, bounce on, inertia off.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageEventCallback = std::function<void(Ref* sender, EventType type)>;

    static constexpr float kDefaultPageTurnTime = 0.3f;

    static PageView* create();
    bool init() override;

    void addPage(Widget* page);
    // An index past the end appends; a page that already has a parent is refused.
    void insertPage(Widget* page, int index);
    void removePage(Widget* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    std::size_t getPageCount() const { return pages_.size(); }
    // Null outside the pages.
    Widget* getPage(int index) const;
    const RefVector<Widget>& getPages() const { return pages_; }

    // Indexes outside the pages are brought to the nearest page.
    void scrollToPage(int index);
    void scrollToPage(int index, float time);
    void setCurrentPageIndex(int index);
    // -1 without pages.
    int getCurrentPageIndex() const { return currentPageIndex_; }

    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return customScrollThreshold_; }
    void setUsingCustomScrollThreshold(bool use) { usingCustomScrollThreshold_ = use; }
    bool isUsingCustomScrollThreshold() const { return usingCustomScrollThreshold_; }

    using ScrollView::addEventListener;
    void addEventListener(PageEventCallback callback) { pageEventCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    std::string describe() const override;

    PageView() = default;

protected:
    void handleRelease() override;
    void onAutoScrollEnded() override;

private:
    void layoutPages();
    float pageOffset(int index) const;
    int clampIndex(int index) const;

    RefVector<Widget> pages_;
    int currentPageIndex_ = -1;
    int reportedPageIndex_ = -1;
    bool pageScrollRunning_ = false;
    float customScrollThreshold_ = 0.0f;
    bool usingCustomScrollThreshold_ = false;
    PageEventCallback pageEventCallback_;
};

}  // namespace eng
