#pragma once

#include "engine/base/Math.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

namespace eng {

// A container widget that can arrange its children and paint a background.
//
// ABSOLUTE leaves children where they are put. HORIZONTAL places them side by side from the left
// edge in the order of the children list, each by its own bounding-box size, top edges on the
// layout's top. VERTICAL stacks them from the top edge down, left edges on the layout's left.
// The arrangement is applied when children come and go, when the size or type changes, and
// before each drawing, so later size changes of the children are followed.
//
// Unlike plain widgets, the anchor point defaults to the bottom-left corner.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };

    static Layout* create();
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return type_; }
    // Places the children now.
    void doLayout();

    void setBackgroundColorEnabled(bool enabled) { backgroundColorEnabled_ = enabled; }
    bool isBackgroundColorEnabled() const { return backgroundColorEnabled_; }
    void setBackgroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackgroundColor() const { return backgroundColor_; }
    void setBackgroundColorOpacity(std::uint8_t opacity) { backgroundColorOpacity_ = opacity; }
    std::uint8_t getBackgroundColorOpacity() const { return backgroundColorOpacity_; }

    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

    Layout() = default;

private:
    Type type_ = Type::ABSOLUTE;
    bool backgroundColorEnabled_ = false;
    Color3B backgroundColor_ = Color3B::WHITE;
    std::uint8_t backgroundColorOpacity_ = 255;
};

}  // namespace eng
