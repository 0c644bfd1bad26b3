/*
 * Places widgets side by side in the inherited inner container and turns between them with the
 * base class's timed scrolls. Adding, removing and resizing pages end in layoutPages, which also
 * puts the content back on the current page unless a drag or a scroll is under way. A lifted
 * finger arrives in handleRelease, which picks a page and hands it to scrollToPage; when that
 * scroll reaches its target the base class calls onAutoScrollEnded, where the turn is reported.
 */
#include "engine/ui/PageView.h"

#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kPageTolerance = 0.01f;
}  // namespace

PageView* PageView::create() {
    return createObject<PageView>();
}

bool PageView::init() {
    if (!ScrollView::init()) {
        return false;
    }
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setInertiaScrollEnabled(false);
    return true;
}

// --- pages --------------------------------------------------------------------------------------

void PageView::addPage(Widget* page) {
    insertPage(page, static_cast<int>(pages_.size()));
}

void PageView::insertPage(Widget* page, int index) {
    if (page == nullptr || page->getParent() != nullptr || pages_.contains(page)) {
        return;
    }
    const auto count = static_cast<int>(pages_.size());
    // With three pages, -5 becomes 0 and 9 becomes 3, which appends.
    const int at = std::clamp(index, 0, count);
    pages_.insert(static_cast<std::size_t>(at), page);
    addChild(page);
    if (currentPageIndex_ < 0) {
        currentPageIndex_ = 0;
    }
    layoutPages();
}

void PageView::removePage(Widget* page) {
    const std::size_t index = pages_.indexOf(page);
    if (index == RefVector<Widget>::npos) {
        return;
    }
    // The list and the container may hold the last references, and the page is still needed after
    // the erase.
    RefPtr<Widget> keepAlive(page);
    pages_.erase(index);
    removeChild(page);
    // With three pages and index 2, removing one gives index 1; removing the only page gives -1.
    currentPageIndex_ = clampIndex(currentPageIndex_);
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Widget* page = getPage(index)) {
        removePage(page);
    }
}

void PageView::removeAllPages() {
    for (Widget* page : pages_.snapshot()) {
        removeChild(page);
    }
    pages_.clear();
    currentPageIndex_ = -1;
    layoutPages();
}

Widget* PageView::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) {
        return nullptr;
    }
    return pages_[static_cast<std::size_t>(index)];
}

int PageView::clampIndex(int index) const {
    if (pages_.empty()) {
        return -1;
    }
    return std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

float PageView::pageOffset(int index) const {
    // Index -1 of an empty view counts as 0. In a view 200 wide, page 2 is shown at offset -400.
    return -static_cast<float>(std::max(index, 0)) * getContentSize().width;
}

void PageView::layoutPages() {
    const Size& view = getContentSize();
    float x = 0.0f;
    for (Widget* page : pages_.snapshot()) {
        page->setContentSize(view);
        const Rect box = page->getBoundingBox();
        // Subtracting the box's offset from the position puts the left bottom corner at x whatever
        // the anchor. An unscaled 200x100 page anchored at its centre has the offset (-100, -50),
        // so as page 1 it is positioned at (300, 50).
        page->setPosition(Vec2(x, 0.0f) - (box.origin - page->getPosition()));
        x += view.width;
    }
    setInnerContainerSize(Size(x, view.height));
    // Setting the position stops a running scroll and would pull the content away from a dragging
    // finger, so both are left to settle by themselves.
    if (!isAutoScrolling() && !isDragging()) {
        setInnerContainerPosition(Vec2(pageOffset(currentPageIndex_), 0.0f));
    }
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    if (getInnerContainer() != nullptr) {
        layoutPages();
    }
}

// --- turning ------------------------------------------------------------------------------------

void PageView::scrollToPage(int index) {
    scrollToPage(index, kDefaultPageTurnTime);
}

void PageView::scrollToPage(int index, float time) {
    if (pages_.empty()) {
        return;
    }
    currentPageIndex_ = clampIndex(index);
    // Must be set before the start: a time of 0 finishes inside startAutoScroll and calls
    // onAutoScrollEnded at once.
    pageScrollRunning_ = true;
    startAutoScroll(Vec2(pageOffset(currentPageIndex_), getInnerContainerPosition().y), time, true);
}

void PageView::setCurrentPageIndex(int index) {
    if (pages_.empty()) {
        return;
    }
    currentPageIndex_ = clampIndex(index);
    pageScrollRunning_ = false;
    setInnerContainerPosition(Vec2(pageOffset(currentPageIndex_), 0.0f));
}

void PageView::setCustomScrollThreshold(float threshold) {
    customScrollThreshold_ = threshold;
    usingCustomScrollThreshold_ = true;
}

void PageView::handleRelease() {
    // A press that never moved the content leaves a running page scroll alone.
    if (pages_.empty() || isAutoScrolling()) {
        return;
    }
    const float threshold =
        usingCustomScrollThreshold_ ? customScrollThreshold_ : getContentSize().width * 0.5f;
    // Negative when the content was pulled left. On page 1 of a view 200 wide, a release at -310
    // gives -110, past the default threshold of 100, so page 2 follows; exactly -100 returns to
    // page 1.
    const float offset = getInnerContainerPosition().x - pageOffset(currentPageIndex_);
    int target = currentPageIndex_;
    if (offset < -threshold) {
        ++target;
    } else if (offset > threshold) {
        --target;
    }
    // A target before the first or after the last page is clamped there, which also brings
    // overscrolled content back.
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    ScrollView::onAutoScrollEnded();
    if (!pageScrollRunning_) {
        return;
    }
    pageScrollRunning_ = false;
    // Another scroll may have replaced the page scroll and ended elsewhere.
    const float offset = getInnerContainerPosition().x;
    if (std::fabs(offset - pageOffset(currentPageIndex_)) > kPageTolerance ||
        currentPageIndex_ == reportedPageIndex_) {
        return;
    }
    // Stored before the callback, since a listener may start an immediate page scroll that comes
    // back through here.
    reportedPageIndex_ = currentPageIndex_;
    if (pageEventCallback_) {
        RefPtr<PageView> keepAlive(this);
        PageEventCallback callback = pageEventCallback_;
        callback(this, EventType::TURNING);
    }
}

std::string PageView::describe() const {
    return ScrollView::describe() + " page=" + std::to_string(currentPageIndex_) + "/" +
           std::to_string(pages_.size());
}

}  // namespace eng
