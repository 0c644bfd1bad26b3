#pragma once

#include "engine/base/Math.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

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

    std::uint64_t getFrameCount() const { return frameCount_; }

protected:
    virtual void runCustomCommand(const std::function<void()>& command) { command(); }

private:
    std::vector<Rect> clipStack_;
    std::vector<std::function<void()>> customCommands_;
    std::vector<std::function<void()>> runningCommands_;
    std::uint64_t frameCount_ = 0;
};

// Draws nothing; the default in tests and headless runs.
class NullRenderer : public Renderer {};

}  // namespace eng
