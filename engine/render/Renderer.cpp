/*
 * Supplies the default renderer: drawing calls do nothing, but clip rectangles are tracked and
 * queued commands are run. beginFrame drops clips left on the stack, and endFrame runs the
 * commands queued so far. A render target here is the texture's own pixel buffer, cleared and read
 * back directly.
 */
#include "engine/render/Renderer.h"

#include "engine/media/Texture2D.h"

namespace eng {

void Renderer::beginFrame(const Size& /*designSize*/) {
    clipStack_.clear();
    ++frameCount_;
}

void Renderer::endFrame() {
    // Commands queued while these run belong to the next frame.
    runningCommands_.swap(customCommands_);
    // A command may call addCustomCommand, which appends to the other vector and so cannot
    // invalidate this loop.
    for (const auto& command : runningCommands_) {
        runCustomCommand(command);
    }
    runningCommands_.clear();
}

void Renderer::pushClipRect(const Rect& worldRect) {
    if (clipStack_.empty()) {
        clipStack_.push_back(worldRect);
        return;
    }
    const Rect& outer = clipStack_.back();
    // An outer range of 0 to 100 and a new one of 50 to 150 leave 50 to 100. Ranges that do not
    // meet give size zero, not a negative one, and still push an entry so that pops stay paired.
    // The outer reference must not be used after emplace_back, which may move the storage.
    const float minX = std::max(outer.getMinX(), worldRect.getMinX());
    const float minY = std::max(outer.getMinY(), worldRect.getMinY());
    const float maxX = std::min(outer.getMaxX(), worldRect.getMaxX());
    const float maxY = std::min(outer.getMaxY(), worldRect.getMaxY());
    clipStack_.emplace_back(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

void Renderer::popClipRect() {
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

void Renderer::addCustomCommand(std::function<void()> command) {
    customCommands_.push_back(std::move(command));
}

void Renderer::fillScreen(const Color4B& /*color*/) {}

void Renderer::fillRect(const AffineTransform& /*nodeToWorld*/, const Rect& /*rect*/,
                        const Color4B& /*color*/, const BlendFunc& /*blend*/) {}

void Renderer::drawSprite(const SpriteQuad& /*quad*/) {}

void Renderer::drawTriangles(const TexturedTriangles& /*triangles*/) {}

void Renderer::beginRenderTarget(Texture2D& target, const Color4B* clearColor) {
    if (clearColor == nullptr) {
        return;
    }
    std::vector<unsigned char>& pixels = target.editPixels();
    // Testing i + 3 admits only whole four-byte pixels, and an empty buffer runs no pass.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = clearColor->r;
        pixels[i + 1] = clearColor->g;
        pixels[i + 2] = clearColor->b;
        pixels[i + 3] = clearColor->a;
    }
}

void Renderer::endRenderTarget() {}

void Renderer::readRenderTarget(const Texture2D& target, std::vector<unsigned char>& rgba) {
    rgba = target.getPixels();
}

}  // namespace eng
