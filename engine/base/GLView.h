#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <string>

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The view the game draws into: the frame (device pixels) and the design resolution the game
// lays itself out in. Headless, it is only these numbers. Frame points have their origin at the
// top left; design points at the bottom left.
class GLView : public Ref {
public:
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect,
                                  float frameZoomFactor = 1.0f);

    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor);

    const std::string& getViewName() const { return viewName_; }
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Until set, the design resolution follows the frame size.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;

    virtual bool isOpenGLReady() const { return true; }
    // The platform closes its window; headless there is nothing to close.
    virtual void end() {}

    GLView() = default;

protected:
private:
    void updateScale();

    std::string viewName_;
    float frameZoomFactor_ = 1.0f;
    Size frameSize_;
    Size designSize_;
    bool designSizeSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

}  // namespace eng
