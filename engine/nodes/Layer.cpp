/*
 * Builds window-sized container nodes and a variant that paints its content rectangle in one
 * colour. Each creation function hands an init function to the shared object factory, and the
 * coloured inits all funnel into the one that takes a size, which runs the plain layer setup first
 * and then replaces the window size. The fill is kept as the node's own colour and opacity, so
 * drawing picks up what the parents cascade.
 */
#include "engine/nodes/Layer.h"

#include "engine/base/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

Layer* Layer::create() {
    return createObject<Layer>();
}

bool Layer::init() {
    // At scale 1 and without rotation the position then places the lower-left corner, while the
    // middle anchor remains the pivot for scaling and turning.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

std::string Layer::describe() const {
    return Node::describe();
}

ColorLayer* ColorLayer::create() {
    return createObject<ColorLayer>();
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    using Initializer = bool (ColorLayer::*)(const Color4B&);
    // The cast picks one overload; the bare member name would be ambiguous for the factory
    // template.
    return createObjectWith(static_cast<Initializer>(&ColorLayer::initWithColor), color);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    using Initializer = bool (ColorLayer::*)(const Color4B&, float, float);
    return createObjectWith(static_cast<Initializer>(&ColorLayer::initWithColor), color, width,
                            height);
}

bool ColorLayer::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain `init()` is virtual and would come back here through
    // `ColorLayer::init()` without end.
    if (!Layer::init()) {
        return false;
    }
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color3B rgb = getDisplayedColor();
    renderer.fillRect(nodeToWorld, Rect(Vec2(), getContentSize()),
                      Color4B(rgb, getDisplayedOpacity()), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

std::string ColorLayer::describe() const {
    const Color3B rgb = getColor();
    return Node::describe() + " color=(" + std::to_string(rgb.r) + "," + std::to_string(rgb.g) +
           "," + std::to_string(rgb.b) + ")";
}

}  // namespace eng
