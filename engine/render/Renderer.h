#pragma once

#include "engine/base/Math.h"
#include "engine/render/SpriteQuad.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Texture2D;

// What the scene draws through. The director calls `beginFrame`, visits the scene (nodes call
// the drawing members), then `endFrame`, which also runs the custom commands queued during the
// visit in the order they were added. The null renderer draws nothing but runs those commands,
// so headless frames behave like real ones.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    virtual void beginFrame(const Size& designSize);
    virtual void endFrame();

    // A clip rectangle in world (design) space; nested clips intersect.
    virtual void pushClipRect(const Rect& worldRect);
    virtual void popClipRect();
    const std::vector<Rect>& clipStack() const { return clipStack_; }

    // Runs `command` at the end of the frame's visit, after what was drawn before it.
    void addCustomCommand(std::function<void()> command);

    // Fills the whole screen with a colour; fades use it.
    virtual void fillScreen(const Color4B& color);
    // Fills a rectangle of node space, placed by `nodeToWorld`; colour layers use it.
    virtual void fillRect(const AffineTransform& nodeToWorld, const Rect& rect,
                          const Color4B& color, const BlendFunc& blend);

    // A textured rectangle (sprites).
    virtual void drawSprite(const SpriteQuad& quad);
    // Textured triangles (the visible part of progress timers).
    virtual void drawTriangles(const TexturedTriangles& triangles);

    // Render targets. What is drawn between begin and end lands in `target` instead of the
    // screen; targets nest. Both may be called outside a frame (a render texture is drawn into
    // when the game asks), and must leave the screen's target and clip as they were. The
    // default keeps the texture's own pixels as the target's content: it clears them to
    // `clearColor` when one is given and draws nothing else.
    virtual void beginRenderTarget(Texture2D& target, const Color4B* clearColor);
    virtual void endRenderTarget();
    // The target's content as RGBA rows from the top, width × height × 4 bytes; the default
    // copies the texture's pixels.
    virtual void readRenderTarget(const Texture2D& target, std::vector<unsigned char>& rgba);

    std::uint64_t getFrameCount() const { return frameCount_; }

    // Whether what is drawn through this renderer ends up as pixels someone sees. Nodes skip
    // work that only pixels need (rasterising glyphs, decoding font pages) when it is false.
    virtual bool drawsPixels() const { return true; }

protected:
    virtual void runCustomCommand(const std::function<void()>& command) { command(); }

private:
    std::vector<Rect> clipStack_;
    std::vector<std::function<void()>> customCommands_;
    std::vector<std::function<void()>> runningCommands_;
    std::uint64_t frameCount_ = 0;
};

// Draws nothing; the default in tests and headless runs.
class NullRenderer : public Renderer {
public:
    bool drawsPixels() const override { return false; }
};

}  // namespace eng
