#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// A full-window node that ignores its anchor for positioning, as screens expect.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string describe() const override;

    Layer() = default;
};

// A layer filled with one colour. Its opacity is the fill's alpha.
class ColorLayer : public Layer {
public:
    static ColorLayer* create();
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describe() const override;

    ColorLayer() = default;
};

}  // namespace eng
