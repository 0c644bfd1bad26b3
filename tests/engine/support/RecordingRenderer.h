/*
 * Stands in for a drawing renderer in tests by writing short words for the overridden calls into
 * one list, while quads, meshes and clip rectangles go into lists of their own. Nothing here
 * clears the lists, so they run on over several frames.
 */
#pragma once

#include "engine/media/Texture2D.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace eng::test {

// Keeps what the scene asked the renderer to do, in order.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Size& designSize) override {
        Renderer::beginFrame(designSize);
        calls.push_back("beginFrame");
    }
    void endFrame() override {
        // The two entries bracket the base call, so whatever it calls back on this object is
        // listed between them.
        calls.push_back("endFrame commands");
        Renderer::endFrame();
        calls.push_back("endFrame");
    }
    void pushClipRect(const Rect& worldRect) override {
        Renderer::pushClipRect(worldRect);
        // Read back after the base push, so this is the rectangle on the stack and not the
        // argument.
        clips.push_back(clipStack().back());
        calls.push_back("pushClip");
    }
    void popClipRect() override {
        Renderer::popClipRect();
        calls.push_back("popClip");
    }
    void drawSprite(const SpriteQuad& quad) override {
        sprites.push_back(quad);
        calls.push_back("sprite");
    }
    void drawTriangles(const TexturedTriangles& triangles) override {
        meshes.push_back(triangles);
        calls.push_back("triangles");
    }
    void beginRenderTarget(Texture2D& target, const Color4B* clearColor) override {
        Renderer::beginRenderTarget(target, clearColor);
        calls.push_back(clearColor != nullptr ? "beginTarget clear" : "beginTarget");
    }
    void endRenderTarget() override { calls.push_back("endTarget"); }

    std::vector<std::string> calls;
    std::vector<SpriteQuad> sprites;
    std::vector<TexturedTriangles> meshes;
    std::vector<Rect> clips;
};

}  // namespace eng::test
