/*
 * Checks where box layouts place their children and when a layout paints a background. The fixture
 * adds the same three children to whichever layout a test passes and keeps them in a, b and c, so
 * a test can compare their bounding boxes with sums worked out from the layout's size. The y axis
 * points up, so a box's top edge lies at y = height. Adding, removing and resizing the box show
 * without a frame, while a child's own growth needs one.
 */
#include "engine/base/Director.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/HBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/VBox.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gmock/gmock.h>

#include <memory>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class LayoutTest : public UiTestScene {
protected:
    // Three children with different sizes, anchors and scales, in this order.
    void fill(Layout* layout) {
        // The mix separates bounding boxes from raw positions: b is anchored at its centre, c at
        // its lower right corner, and c's scale of 2 makes its 10 x 10 count as 20 x 20.
        a = addChild(layout, Size(30.0f, 20.0f), Vec2(0.0f, 0.0f), 1.0f);
        b = addChild(layout, Size(40.0f, 50.0f), Vec2(0.5f, 0.5f), 1.0f);
        c = addChild(layout, Size(10.0f, 10.0f), Vec2(1.0f, 0.0f), 2.0f);
    }

    static Node* addChild(Layout* layout, const Size& size, const Vec2& anchor, float scale) {
        Node* child = Node::create();
        child->setContentSize(size);
        child->setAnchorPoint(anchor);
        child->setScale(scale);
        // Far outside the layouts used here, so a test can tell a child that was placed from one
        // that was left alone.
        child->setPosition(Vec2(500.0f, 500.0f));
        layout->addChild(child);
        return child;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

TEST_F(LayoutTest, HorizontalBoxPlacesChildrenSideBySideUnderItsTopEdge) {
    HBox* box = HBox::create(Size(200.0f, 60.0f));
    scene->addChild(box);
    fill(box);
    // Tops align at y = 60, so each y is 60 minus the scaled height: 40, 10 and 40. Each x is the
    // sum of the widths before it: 0, 30, then 30 + 40 = 70.
    EXPECT_EQ(a->getBoundingBox(), Rect(0.0f, 40.0f, 30.0f, 20.0f));
    EXPECT_EQ(b->getBoundingBox(), Rect(30.0f, 10.0f, 40.0f, 50.0f));
    EXPECT_EQ(c->getBoundingBox(), Rect(70.0f, 40.0f, 20.0f, 20.0f));

    // The children list decides the order; a removal closes the gap.
    box->removeChild(a);
    EXPECT_EQ(b->getBoundingBox().origin, Vec2(0.0f, 10.0f));
    EXPECT_EQ(c->getBoundingBox().origin, Vec2(40.0f, 40.0f));
    // A child that grows later is followed at the next drawing.
    b->setContentSize(Size(60.0f, 50.0f));
    frames();
    EXPECT_EQ(c->getBoundingBox().origin, Vec2(60.0f, 40.0f));
}

TEST_F(LayoutTest, VerticalBoxStacksChildrenFromItsTopEdge) {
    VBox* box = VBox::create(Size(100.0f, 200.0f));
    scene->addChild(box);
    fill(box);
    // Each child hangs below the previous one: 200 - 20 = 180, 180 - 50 = 130, 130 - 20 = 110.
    EXPECT_EQ(a->getBoundingBox(), Rect(0.0f, 180.0f, 30.0f, 20.0f));
    EXPECT_EQ(b->getBoundingBox(), Rect(0.0f, 130.0f, 40.0f, 50.0f));
    EXPECT_EQ(c->getBoundingBox(), Rect(0.0f, 110.0f, 20.0f, 20.0f));
    // A new height moves everything with the top edge.
    box->setContentSize(Size(100.0f, 300.0f));
    EXPECT_EQ(a->getBoundingBox().origin, Vec2(0.0f, 280.0f));
}

TEST_F(LayoutTest, AbsoluteLayoutLeavesChildrenWhereTheyAre) {
    Layout* layout = Layout::create();
    layout->setContentSize(Size(100.0f, 100.0f));
    scene->addChild(layout);
    fill(layout);
    frames();
    EXPECT_EQ(a->getPosition(), Vec2(500.0f, 500.0f));
    EXPECT_EQ(layout->getAnchorPoint(), Vec2(0.0f, 0.0f));
    layout->setLayoutType(Layout::Type::HORIZONTAL);
    // Switching the type places the children without a frame: 100 - 20 = 80.
    EXPECT_EQ(a->getBoundingBox().origin, Vec2(0.0f, 80.0f));
}

TEST_F(LayoutTest, BackgroundColourIsFilledOnlyWhenEnabled) {
    class FillRecorder : public NullRenderer {
    public:
        void fillRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color,
                      const BlendFunc&) override {
            fills.push_back({nodeToWorld.applyToRect(rect), color});
        }
        std::vector<std::pair<Rect, Color4B>> fills;
    };
    auto recorder = std::make_unique<FillRecorder>();
    // Ownership moves to the director below, so this plain pointer is the way to read the fills
    // and holds only while the director keeps that renderer.
    FillRecorder* fills = recorder.get();
    Director::getInstance()->setRenderer(std::move(recorder));

    Layout* layout = Layout::create();
    layout->setContentSize(Size(50.0f, 40.0f));
    layout->setPosition(Vec2(10.0f, 10.0f));
    scene->addChild(layout);
    frames();
    EXPECT_TRUE(fills->fills.empty());

    layout->setBackgroundColorEnabled(true);
    layout->setBackgroundColor(Color3B{10, 20, 30});
    layout->setBackgroundColorOpacity(128);
    frames();
    ASSERT_EQ(fills->fills.size(), 1u);
    EXPECT_EQ(fills->fills[0].first, Rect(10.0f, 10.0f, 50.0f, 40.0f));
    EXPECT_EQ(fills->fills[0].second, Color4B(10, 20, 30, 128));
}

}  // namespace
}  // namespace eng::test
