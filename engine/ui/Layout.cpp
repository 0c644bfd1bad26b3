/*
 * Positions children in a row or column and fills an optional background. The overrides that
 * change children or size let Widget act first, then call doLayout(), which works from the
 * resulting list and size. Visiting reverses that order, so drawing uses the new positions. No
 * placement is stored: each pass starts again from the top-left corner.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng {

Layout* Layout::create() {
    return createObject<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

void Layout::setLayoutType(Type type) {
    type_ = type;
    // Switching to ABSOLUTE moves nothing: the children stay where the last arrangement put them.
    doLayout();
}

void Layout::doLayout() {
    if (type_ == Type::ABSOLUTE) {
        return;
    }
    const float height = getContentSize().height;
    float x = 0.0f;
    float top = height;
    // Placing a child leaves the list as it is: no copy of it, as this runs in every visit.
    for (const auto& child : getChildren()) {
        const Rect box = child->getBoundingBox();
        // Where the box sits relative to the child's position; kept while the box moves.
        const Vec2 boxOffset = box.origin - child->getPosition();
        Vec2 boxOrigin;
        if (type_ == Type::HORIZONTAL) {
            boxOrigin = Vec2(x, height - box.size.height);
            x += box.size.width;
        } else {
            // Lowered before use, since a box's origin is its bottom edge: in height 100, boxes 30
            // and 20 high start at 70 and 50.
            top -= box.size.height;
            boxOrigin = Vec2(0.0f, top);
        }
        // A centre-anchored 40x20 child has offset (-20, -10), so box origin (0, 80) puts its
        // position at (20, 90).
        child->setPosition(boxOrigin - boxOffset);
    }
}

void Layout::addChild(Node* child, int localZOrder) {
    Widget::addChild(child, localZOrder);
    doLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    doLayout();
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    doLayout();
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    doLayout();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (isVisible()) {
        doLayout();
    }
    Widget::visit(renderer, parentToWorld);
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!backgroundColorEnabled_) {
        return;
    }
    // Multiplied before dividing, rounding down: 128 and 128 give 16384 / 255 = 64.
    const auto alpha = static_cast<std::uint8_t>(static_cast<unsigned>(backgroundColorOpacity_) *
                                                 getDisplayedOpacity() / 255u);
    renderer.fillRect(nodeToWorld, Rect(Vec2(), getContentSize()), Color4B(backgroundColor_, alpha),
                      BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

std::string Layout::describe() const {
    std::string out = Widget::describe();
    if (type_ == Type::HORIZONTAL) {
        out += " horizontal";
    } else if (type_ == Type::VERTICAL) {
        out += " vertical";
    }
    return out;
}

}  // namespace eng
