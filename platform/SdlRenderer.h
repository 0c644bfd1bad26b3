#pragma once

#include "engine/render/Renderer.h"
#include "platform/SdlBlendMode.h"
#include "platform/SdlTextureStore.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class SdlOverlay;
struct QuadCopy;

// Draws the scene with an SDL renderer. Design points reach window pixels through the
// director's view (its scale and letterbox offsets) and the drawable's density; inside a
// render target one design point is one texture pixel, origin at the bottom left. Sprites that
// are only moved, scaled, mirrored or turned are copied with SDL_RenderCopyExF, which samples
// exactly in every SDL renderer; skewed sprites, progress timers and fills are triangles, so
// every affine transform draws as GL would. The software renderer picks wrong texels in large
// triangles, so those are drawn in smaller pieces.
//
// The frame is not presented here: the platform reads screenshots and presents after the
// director's frame.
class SdlRenderer : public eng::Renderer {
public:
    // The SDL renderer must outlive this one.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void beginFrame(const eng::Size& designSize) override;
    void endFrame() override;
    void pushClipRect(const eng::Rect& worldRect) override;
    void popClipRect() override;
    void fillScreen(const eng::Color4B& color) override;
    void fillRect(const eng::AffineTransform& nodeToWorld, const eng::Rect& rect,
                  const eng::Color4B& color, const eng::BlendFunc& blend) override;
    void drawSprite(const eng::SpriteQuad& quad) override;
    void drawTriangles(const eng::TexturedTriangles& triangles) override;
    void beginRenderTarget(eng::Texture2D& target, const eng::Color4B* clearColor) override;
    void endRenderTarget() override;
    void readRenderTarget(const eng::Texture2D& target, std::vector<unsigned char>& rgba) override;

    // While off, frames still run (custom commands, render targets, what overlays keep up
    // with the clock) but nothing reaches the screen, which then keeps what the last drawn
    // frame left; nodes see `drawsPixels()` false there. Takes effect at the next frame.
    void setDrawsScreen(bool draws) { drawsScreen_ = draws; }
    bool drawsScreen() const { return drawsScreen_; }
    // Whether the last frame begun drew the screen (false before any frame).
    bool drewLastFrame() const { return getFrameCount() > 0 && !skippingFrame_; }
    bool drawsPixels() const override { return !skipsScreen(); }

    // The screen as RGBA rows from the top; false, with SDL's reason, when it cannot be read.
    bool readScreen(int& width, int& height, std::vector<unsigned char>& rgba, std::string& error);

    // Overlays are drawn in the order added; an overlay removes itself before it dies.
    void addOverlay(SdlOverlay* overlay);
    void removeOverlay(SdlOverlay* overlay);

    // A design rectangle in screen pixels.
    SDL_FRect designToScreen(const eng::Rect& designRect) const;
    SDL_Renderer* sdl() const { return renderer_; }
    SdlTextureStore& textures() { return textures_; }
    // False on SDL's software renderer: custom blend modes then fall back to built-in ones.
    bool supportsCustomBlendModes() const { return customBlendModes_; }
    // The mode drawn for `blend` on this renderer.
    SDL_BlendMode blendModeFor(const eng::BlendFunc& blend) const;

private:
    struct Target {
        SDL_Texture* texture = nullptr;  // null for the screen
        eng::AffineTransform worldToPixels;
        int width = 0;
        int height = 0;
        // Clips pushed before the target began belong to the target below.
        std::size_t clipBase = 0;
    };
    struct Clip {
        SDL_Rect pixels;
        std::size_t level;
    };

    // In a frame that does not draw the screen, with no render target begun.
    bool skipsScreen() const { return skippingFrame_ && targets_.size() <= 1; }
    Target screenTarget() const;
    // The screen's rectangle that shows the design area (all of it unless letterboxed).
    SDL_Rect screenBounds(const Target& screen) const;
    void ensureScreen();
    const Target& current() const { return targets_.back(); }
    SDL_Rect toPixels(const eng::Rect& worldRect) const;
    void applyClip();
    void drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                      const int* indices, int indexCount, const eng::BlendFunc& blend);
    void drawCopy(SDL_Texture* texture, const QuadCopy& copy, const eng::Color4B& tint,
                  const eng::BlendFunc& blend);

    SDL_Renderer* renderer_;
    SdlTextureStore textures_;
    bool customBlendModes_ = false;
    std::vector<Target> targets_;
    std::vector<Clip> clips_;
    // Nothing is drawn while the clip rectangle is empty.
    bool clippedAway_ = false;
    std::vector<SdlOverlay*> overlays_;
    bool drawsScreen_ = true;
    bool skippingFrame_ = false;
    std::vector<SDL_Vertex> vertices_;
    // The triangles SDL draws: those asked for, large ones cut into pieces.
    std::vector<SDL_Vertex> pieces_;
};

}  // namespace platform
