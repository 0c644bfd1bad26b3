/*
 * Keeps a frame size, a design size and a policy that relates them, and turns points of one space
 * into the other. Both setters finish in updateScale(), which derives the two scales again and,
 * under the fixed policies, one side of the design size. The visible area and both conversions
 * read those results, so a change to a size or the policy has to pass through updateScale() before
 * the next query.
 */
#include "engine/base/GLView.h"

#include <algorithm>

namespace eng {

GLView* GLView::create(const std::string& viewName) {
    return createWithRect(viewName, Rect(0, 0, 960, 640));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect,
                               float frameZoomFactor) {
    // The pool holds the new view's one reference, so a caller that needs it beyond the next drain
    // must retain it.
    return createObjectWith(&GLView::initWithRect, viewName, rect, frameZoomFactor);
}

bool GLView::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor) {
    viewName_ = viewName;
    frameZoomFactor_ = frameZoomFactor;
    setFrameSize(rect.size.width, rect.size.height);
    return true;
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (!designSizeSet_) {
        designSize_ = frameSize_;
    }
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A size that is not positive is dropped whole: the earlier design size, policy and scales
    // stay in force.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    designSize_ = Size(width, height);
    designSizeSet_ = true;
    policy_ = policy;
    updateScale();
}

void GLView::updateScale() {
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) {
        scaleX_ = scaleY_ = 1.0f;
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NO_BORDER:
            // The larger ratio covers the frame and crops the other axis: a 1000x500 frame and a
            // 500x500 design give ratios 2 and 1, so both scales become 2.
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX_ = scaleY_;
            // The width asked for is replaced so that the design fills the frame: 1000x500 with a
            // 400x250 design gives scale 2 and width 500.
            designSize_.width = frameSize_.width / scaleX_;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY_ = scaleX_;
            designSize_.height = frameSize_.height / scaleY_;
            break;
        case ResolutionPolicy::EXACT_FIT:
        case ResolutionPolicy::UNKNOWN:
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        // Half the cropped part lies on each side: a 500x500 design showing 500x250 starts at (0,
        // 125).
        return {(designSize_.width - visible.width) / 2.0f,
                (designSize_.height - visible.height) / 2.0f};
    }
    return {};
}

Vec2 GLView::convertFrameToDesign(const Vec2& framePoint) const {
    // Frame: top-left origin in pixels. Design: bottom-left origin, centred when letterboxed.
    const float viewWidth = designSize_.width * scaleX_;
    const float viewHeight = designSize_.height * scaleY_;
    // Half the leftover pixels go on each side. The offset turns negative when the scaled design
    // is larger than the frame, as under NO_BORDER.
    const float offsetX = (frameSize_.width - viewWidth) / 2.0f;
    const float offsetY = (frameSize_.height - viewHeight) / 2.0f;
    const float x = (framePoint.x - offsetX) / scaleX_;
    const float yFromTop = (framePoint.y - offsetY) / scaleY_;
    return {x, designSize_.height - yFromTop};
}

Vec2 GLView::convertDesignToFrame(const Vec2& designPoint) const {
    const float viewWidth = designSize_.width * scaleX_;
    const float viewHeight = designSize_.height * scaleY_;
    const float offsetX = (frameSize_.width - viewWidth) / 2.0f;
    const float offsetY = (frameSize_.height - viewHeight) / 2.0f;
    return {designPoint.x * scaleX_ + offsetX,
            (designSize_.height - designPoint.y) * scaleY_ + offsetY};
}

}  // namespace eng
