/*
 * Turns the engine's draw calls into SDL calls on a stack of targets, `targets_`, whose bottom
 * level is the screen and whose upper levels are render targets begun and not yet ended. A draw
 * leaves early when the screen is skipped or the clip is empty, maps its points through the
 * current level's `worldToPixels`, and ends in `drawCopy` or `drawGeometry`. `clips_` holds pixel
 * rectangles tagged with the level they were pushed on. SDL keeps its own current target and clip,
 * so code that changes the stacks or borrows SDL's target calls `applyClip` afterwards to bring
 * the two back in step.
 */
#include "platform/SdlRenderer.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/base/Log.h"
#include "engine/media/Texture2D.h"
#include "platform/SdlLibrary.h"
#include "platform/SdlOverlay.h"
#include "platform/SdlQuadCopy.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Asks SDL directly: a composed mode is set on a one-pixel texture, and a renderer that cannot
// blend that way refuses it. When even the probe cannot be made the answer is no, which selects
// the fallback modes.
bool rendererTakesCustomBlendModes(SDL_Renderer* renderer) {
    SDL_Texture* probe = platform::sdl().SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                           SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) {
        return false;
    }
    const SDL_BlendMode custom = platform::sdl().SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    const bool accepted = platform::sdl().SDL_SetTextureBlendMode(probe, custom) == 0;
    platform::sdl().SDL_DestroyTexture(probe);
    // A refusal leaves its text in SDL's error state, where a later message could quote it as its
    // own reason.
    platform::sdl().SDL_ClearError();
    return accepted;
}

// Without an overlap the result is a zero-sized rectangle at `a`'s corner, whatever SDL wrote into
// `out`, so `applyClip` can recognise it by its width and height.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (platform::sdl().SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) {
        return {a.x, a.y, 0, 0};
    }
    return out;
}

SDL_Color toSdl(const eng::Color4B& color) {
    return {color.r, color.g, color.b, color.a};
}

SDL_FPoint toPoint(const eng::Vec2& point) {
    return {point.x, point.y};
}

// A draw that fails fails every frame: one warning says it.
void warnOnce(bool& warned, const char* what) {
    // The flag belongs to the call site as a function static, so each kind of failure gets its own
    // warning, shared by all renderers in the process.
    if (!warned) {
        warned = true;
        eng::logWarning("renderer: cannot %s: %s", what, platform::sdl().SDL_GetError());
    }
}

// SDL's software renderer samples wrong texels in triangles over about a thousand pixels
// across. Triangles are halved until no edge is longer than this, which keeps every piece
// exact; the texture coordinates are affine, so the pieces show what the whole would.
constexpr float kLongestEdge = 400.0f;
// Enough for an edge of 400 × 2^6 pixels.
constexpr int kMostHalvings = 6;

// Splits an edge at its middle, averaging position, colour and texture point alike. The colour sum
// is computed as int, so it cannot wrap at 255, and it rounds up: 254 and 255 give 510 / 2 = 255,
// while two equal values stay as they are.
SDL_Vertex halfway(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mean = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2.0f, (a.position.y + b.position.y) / 2.0f},
            {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
             mean(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2.0f, (a.tex_coord.y + b.tex_coord.y) / 2.0f}};
}

// Left squared to spare a square root; the caller compares it with the square of its limit.
float squaredLength(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Cuts a triangle at its edge midpoints into three corner pieces and a middle one, each with edges
// half as long, and repeats on those. A longest edge of 1000 pixels goes to 500 and then 250,
// which is two rounds and 16 pieces. `halvings` bounds the recursion at 4^6 = 4096 pieces; when it
// reaches 0 the triangle is emitted whatever its size.
void appendInPieces(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b,
                    const SDL_Vertex& c, int halvings) {
    const float longest = std::max({squaredLength(a, b), squaredLength(b, c), squaredLength(c, a)});
    if (halvings == 0 || longest <= kLongestEdge * kLongestEdge) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = halfway(a, b);
    const SDL_Vertex bc = halfway(b, c);
    const SDL_Vertex ca = halfway(c, a);
    appendInPieces(out, a, ab, ca, halvings - 1);
    appendInPieces(out, ab, b, bc, halvings - 1);
    appendInPieces(out, ca, bc, c, halvings - 1);
    appendInPieces(out, ab, bc, ca, halvings - 1);
}

}  // namespace

// The blend probe runs once here and its answer is kept, since it depends only on the renderer.
// The SDL renderer is borrowed and is not destroyed with this object.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(renderer),
      customBlendModes_(rendererTakesCustomBlendModes(renderer)) {}

SdlRenderer::~SdlRenderer() {
    // The list is taken away before anyone is told, so an overlay that calls `removeOverlay` from
    // `rendererGone` edits the empty member and not the vector being walked.
    const std::vector<SdlOverlay*> overlays = std::move(overlays_);
    overlays_.clear();
    for (SdlOverlay* overlay : overlays) {
        overlay->rendererGone();
    }
    // A render target is still open. SDL is pointed back at the screen before `textures_`,
    // destroyed after this body, frees the texture it was drawing into.
    if (targets_.size() > 1) {
        platform::sdl().SDL_SetRenderTarget(renderer_, nullptr);
    }
}

// Both candidates come from `chooseBlendMode`; the constructor's probe decides which one this
// renderer can take.
SDL_BlendMode SdlRenderer::blendModeFor(const eng::BlendFunc& blend) const {
    const SdlBlendChoice choice = chooseBlendMode(blend);
    return customBlendModes_ ? choice.exact : choice.fallback;
}

// --- where things land ---------------------------------------------------------------------------

SdlRenderer::Target SdlRenderer::screenTarget() const {
    Target screen;
    // With an unknown output the size is zero, so `screenBounds` comes out empty and `applyClip`
    // marks everything as clipped away.
    if (platform::sdl().SDL_GetRendererOutputSize(renderer_, &screen.width, &screen.height) != 0) {
        screen.width = screen.height = 0;
    }
    const float outputWidth = static_cast<float>(screen.width);
    const float outputHeight = static_cast<float>(screen.height);
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without a usable frame size the densities below would divide by zero. One design unit then
    // becomes one pixel, with y still flipped so that the origin is at the bottom left.
    if (view == nullptr || view->getFrameSize().width <= 0.0f ||
        view->getFrameSize().height <= 0.0f) {
        screen.worldToPixels = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, outputHeight};
        return screen;
    }
    // The frame is the window in its own units; the drawable may be denser.
    const eng::Size& frame = view->getFrameSize();
    const eng::Size& design = view->getDesignResolutionSize();
    const float densityX = outputWidth / frame.width;
    const float densityY = outputHeight / frame.height;
    // Half of what the scaled design leaves free on each axis, in window units. It is negative
    // when the design is larger than the frame, and `screenBounds` then cuts the result to the
    // output.
    const float offsetX = (frame.width - design.width * view->getScaleX()) / 2.0f;
    const float offsetY = (frame.height - design.height * view->getScaleY()) / 2.0f;
    // For a 480x320 design at scale 2 in a 1000x640 frame with a 2000x1280 output, both densities
    // are 2 and offsetX is 20. The mapping becomes x * 4 + 40 and 1280 - y * 4, so the design's
    // corners land on (40, 1280) and (1960, 0).
    screen.worldToPixels = {view->getScaleX() * densityX,
                            0.0f,
                            0.0f,
                            -view->getScaleY() * densityY,
                            offsetX * densityX,
                            (design.height * view->getScaleY() + offsetY) * densityY};
    return screen;
}

SDL_Rect SdlRenderer::screenBounds(const Target& screen) const {
    const SDL_Rect output{0, 0, screen.width, screen.height};
    const eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        return output;
    }
    const eng::Size& design = view->getDesignResolutionSize();
    // The mapping flips y, so the design's low corner has the larger pixel y. Taking the minimum
    // and maximum of both corners gives left, top, right and bottom whichever way the axes run.
    const eng::Vec2 low = screen.worldToPixels.apply({0.0f, 0.0f});
    const eng::Vec2 high = screen.worldToPixels.apply({design.width, design.height});
    const int left = static_cast<int>(std::lround(std::min(low.x, high.x)));
    const int top = static_cast<int>(std::lround(std::min(low.y, high.y)));
    const int right = static_cast<int>(std::lround(std::max(low.x, high.x)));
    const int bottom = static_cast<int>(std::lround(std::max(low.y, high.y)));
    return intersect(output, {left, top, right - left, bottom - top});
}

SDL_FRect SdlRenderer::designToScreen(const eng::Rect& designRect) const {
    // Built afresh from `screenTarget` and not from `current()`, so the answer is in screen pixels
    // even while a render target is open. It is not rounded, unlike `toPixels`.
    const eng::AffineTransform toPixels = screenTarget().worldToPixels;
    const eng::Vec2 low = toPixels.apply(designRect.origin);
    const eng::Vec2 high = toPixels.apply({designRect.getMaxX(), designRect.getMaxY()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
            std::fabs(high.y - low.y)};
}

// `current()` reads the last element of `targets_`, which must therefore not be empty. Drawing or
// clipping before the first frame gets its screen level here; after that the level stays until
// `beginFrame` rebuilds it.
void SdlRenderer::ensureScreen() {
    if (targets_.empty()) {
        targets_.push_back(screenTarget());
    }
}

SDL_Rect SdlRenderer::toPixels(const eng::Rect& worldRect) const {
    // The mapping only scales and moves, so two corners tell the whole rectangle.
    const eng::Vec2 low = current().worldToPixels.apply(worldRect.origin);
    const eng::Vec2 high =
        current().worldToPixels.apply({worldRect.getMaxX(), worldRect.getMaxY()});
    // The edges are rounded, not the size. A span from 10.4 to 20.6 becomes 10 to 21, and a
    // neighbour that starts at 20.6 starts at 21, so the two meet without a gap or an overlap.
    const int left = static_cast<int>(std::lround(std::min(low.x, high.x)));
    const int top = static_cast<int>(std::lround(std::min(low.y, high.y)));
    const int right = static_cast<int>(std::lround(std::max(low.x, high.x)));
    const int bottom = static_cast<int>(std::lround(std::max(low.y, high.y)));
    return {left, top, right - left, bottom - top};
}

// Works out the clip from the two stacks and hands it to SDL. `targets_` must hold at least one
// level, or `size() - 1` wraps around. On a skipped screen it leaves `clippedAway_` as it was,
// which does no harm because the draw methods test `skipsScreen()` first.
void SdlRenderer::applyClip() {
    if (skipsScreen()) {
        return;
    }
    const Target& target = current();
    const std::size_t level = targets_.size() - 1;
    if (level > 0 && target.texture == nullptr) {
        // A target SDL refused: what would go into it goes nowhere.
        clippedAway_ = true;
        return;
    }
    const SDL_Rect whole{0, 0, target.width, target.height};
    // The screen is limited to the design area, which keeps scene drawing out of the letterbox
    // bars; a render target may be drawn all over.
    SDL_Rect clip = level == 0 ? screenBounds(target) : whole;
    // Only a clip pushed on this level counts, since those of lower levels are in another target's
    // pixels. The last one is enough, because `pushClipRect` has already narrowed it by the clips
    // around it.
    if (!clips_.empty() && clips_.back().level == level) {
        clip = intersect(clip, clips_.back().pixels);
    }
    clippedAway_ = clip.w <= 0 || clip.h <= 0;
    // SDL keeps its previous clip here; the draw methods see `clippedAway_` and return before
    // reaching SDL.
    if (clippedAway_) {
        return;
    }
    // A clip that covers the whole target is passed as null, which switches clipping off in SDL.
    const bool everything = SDL_RectEquals(&clip, &whole) == SDL_TRUE;
    platform::sdl().SDL_RenderSetClipRect(renderer_, everything ? nullptr : &clip);
}

// --- frames -------------------------------------------------------------------------------------

void SdlRenderer::beginFrame(const eng::Size& designSize) {
    Renderer::beginFrame(designSize);
    // Read once per frame, so calling `setDrawsScreen` in the middle of a frame cannot leave it
    // half drawn.
    skippingFrame_ = !drawsScreen_;
    if (skippingFrame_) {
        // The screen level is still needed as the base for clips and render targets, but no SDL
        // call is made, so the screen keeps its last picture.
        targets_.clear();
        clips_.clear();
        targets_.push_back(screenTarget());
        return;
    }
    // SDL's clip and clear act on its current target, so the screen is selected before either. The
    // clear covers the whole output, bars included, and `applyClip` then narrows drawing to the
    // design area.
    platform::sdl().SDL_SetRenderTarget(renderer_, nullptr);
    targets_.clear();
    clips_.clear();
    targets_.push_back(screenTarget());
    platform::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    platform::sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    platform::sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    platform::sdl().SDL_RenderClear(renderer_);
    applyClip();
}

void SdlRenderer::endFrame() {
    Renderer::endFrame();
    if (overlays_.empty()) {
        return;
    }
    if (skipsScreen()) {
        // As in the drawn case below, the walk goes over a copy and looks each pointer up in the
        // live list first, so an overlay removed by an earlier one is not called.
        const std::vector<SdlOverlay*> overlays = overlays_;
        for (SdlOverlay* overlay : overlays) {
            if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) {
                overlay->overlaySkipped();
            }
        }
        return;
    }
    // Overlays get the whole output without a clip, so they may draw over the letterbox bars too.
    platform::sdl().SDL_SetRenderTarget(renderer_, nullptr);
    platform::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    // An overlay may remove itself or another while drawing.
    const std::vector<SdlOverlay*> overlays = overlays_;
    for (SdlOverlay* overlay : overlays) {
        if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) {
            overlay->drawOverlay(*this);
        }
    }
    // Overlays may have changed SDL's target and clip; both are put back to what the stacks say.
    platform::sdl().SDL_SetRenderTarget(renderer_, current().texture);
    applyClip();
}

// Adding the same overlay twice has no effect, so it is drawn once a frame. The pointer is not
// owned.
void SdlRenderer::addOverlay(SdlOverlay* overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) {
        overlays_.push_back(overlay);
    }
}

void SdlRenderer::removeOverlay(SdlOverlay* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

// --- clips ------------------------------------------------------------------------------------

void SdlRenderer::pushClipRect(const eng::Rect& worldRect) {
    Renderer::pushClipRect(worldRect);
    ensureScreen();
    const std::size_t level = targets_.size() - 1;
    SDL_Rect pixels = toPixels(worldRect);
    // A nested clip can only narrow the one around it: 0 to 100 with 50 to 200 inside leaves 50 to
    // 100. The first clip on a level starts from the rectangle alone.
    if (!clips_.empty() && clips_.back().level == level) {
        pixels = intersect(pixels, clips_.back().pixels);
    }
    // Pushed even when empty, so that the matching `popClipRect` removes this entry and not the
    // one below.
    clips_.push_back({pixels, level});
    applyClip();
}

void SdlRenderer::popClipRect() {
    Renderer::popClipRect();
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ensureScreen();
    applyClip();
}

// --- drawing ------------------------------------------------------------------------------------

void SdlRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                               const int* indices, int indexCount, const eng::BlendFunc& blend) {
    // SDL reads the blend mode of textured triangles from the texture and that of plain ones from
    // the renderer, so it is set on whichever applies.
    const SDL_BlendMode mode = blendModeFor(blend);
    if (texture != nullptr) {
        platform::sdl().SDL_SetTextureBlendMode(texture, mode);
    } else {
        platform::sdl().SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    pieces_.clear();
    // Works on an index list or on plain consecutive vertices. The loop takes whole triples only:
    // 7 corners make two triangles and the last corner is ignored.
    const int corners = indices != nullptr ? indexCount : count;
    for (int i = 0; i + 2 < corners; i += 3) {
        const auto corner = [&](int k) -> const SDL_Vertex& {
            return vertices[indices != nullptr ? indices[i + k] : i + k];
        };
        appendInPieces(pieces_, corner(0), corner(1), corner(2), kMostHalvings);
    }
    // The pieces are a flat list with three vertices for each triangle, so SDL needs no indices
    // whatever the caller passed.
    if (platform::sdl().SDL_RenderGeometry(renderer_, texture, pieces_.data(),
                                           static_cast<int>(pieces_.size()), nullptr, 0) != 0) {
        static bool warned = false;
        warnOnce(warned, "draw triangles");
    }
}

void SdlRenderer::drawCopy(SDL_Texture* texture, const QuadCopy& copy, const eng::Color4B& tint,
                           const eng::BlendFunc& blend) {
    // An empty destination shows nothing and is no failure, so it returns before SDL is asked.
    if (copy.destination.w <= 0.0f || copy.destination.h <= 0.0f) {
        return;
    }
    // Copies take their tint from the texture; triangles ignore it and use their vertices'.
    platform::sdl().SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    // These settings stay on the SDL texture, which sprites of the same picture share. Each copy
    // sets all of them, or it would show the tint of the sprite before it.
    platform::sdl().SDL_SetTextureAlphaMod(texture, tint.a);
    platform::sdl().SDL_SetTextureBlendMode(texture, blendModeFor(blend));
    // The null centre makes SDL turn the picture about the middle of `destination`, as `QuadCopy`
    // expects.
    if (platform::sdl().SDL_RenderCopyExF(renderer_, texture, &copy.source, &copy.destination,
                                          copy.angle, nullptr, copy.flip) != 0) {
        static bool warned = false;
        warnOnce(warned, "copy a picture");
    }
}

void SdlRenderer::fillScreen(const eng::Color4B& color) {
    if (skipsScreen()) {
        return;
    }
    ensureScreen();
    if (clippedAway_) {
        return;
    }
    // Always alpha-blended, so a translucent colour dims what is already there. The null rectangle
    // means the whole current target, and SDL's clip still limits it.
    platform::sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    platform::sdl().SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    platform::sdl().SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::fillRect(const eng::AffineTransform& nodeToWorld, const eng::Rect& rect,
                           const eng::Color4B& color, const eng::BlendFunc& blend) {
    if (skipsScreen()) {
        return;
    }
    ensureScreen();
    if (clippedAway_ || rect.size.width <= 0.0f || rect.size.height <= 0.0f) {
        return;
    }
    // Node space goes to world and then to pixels, joined into one matrix so that each corner is
    // transformed once. The rectangle is drawn as triangles because it may be turned or skewed.
    const eng::AffineTransform toPixels = current().worldToPixels * nodeToWorld;
    const SDL_Color tint = toSdl(color);
    const eng::Vec2 corners[4] = {rect.origin,
                                  {rect.getMaxX(), rect.getMinY()},
                                  {rect.getMaxX(), rect.getMaxY()},
                                  {rect.getMinX(), rect.getMaxY()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = {toPoint(toPixels.apply(corners[i])), tint, {0.0f, 0.0f}};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawGeometry(nullptr, vertices, 4, kIndices, 6, blend);
}

void SdlRenderer::drawSprite(const eng::SpriteQuad& quad) {
    if (skipsScreen()) {
        return;
    }
    ensureScreen();
    if (clippedAway_ || quad.texture == nullptr || quad.quad.size.width <= 0.0f ||
        quad.quad.size.height <= 0.0f) {
        return;
    }
    SDL_Texture* texture = textures_.textureFor(*quad.texture);
    if (texture == nullptr) {
        return;
    }
    const eng::AffineTransform toPixels = current().worldToPixels * quad.nodeToWorld;
    // The copy is preferred for its exact sampling. Only when `quadCopyFor` finds none is the
    // sprite built as two triangles below.
    if (const std::optional<QuadCopy> copy = quadCopyFor(quad, toPixels)) {
        drawCopy(texture, *copy, quad.color, quad.blend);
        return;
    }
    const float textureWidth = static_cast<float>(quad.texture->getPixelsWide());
    const float textureHeight = static_cast<float>(quad.texture->getPixelsHigh());
    const SDL_Color tint = toSdl(quad.color);
    static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float u = kCorners[i][0];
        const float v = kCorners[i][1];
        const eng::Vec2 local(quad.quad.getMinX() + u * quad.quad.size.width,
                              quad.quad.getMinY() + v * quad.quad.size.height);
        // The same u and v pick the corner of the quad and the texel shown there, so the picture
        // stays fixed to the quad under any transform. SDL wants texture coordinates from 0 to 1:
        // texel 64 of a texture 256 wide becomes 0.25.
        const eng::Vec2 texel = quad.texturePointAt(u, v);
        vertices[i] = {toPoint(toPixels.apply(local)),
                       tint,
                       {texel.x / textureWidth, texel.y / textureHeight}};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    drawGeometry(texture, vertices, 4, kIndices, 6, quad.blend);
}

void SdlRenderer::drawTriangles(const eng::TexturedTriangles& triangles) {
    if (skipsScreen()) {
        return;
    }
    ensureScreen();
    if (clippedAway_ || triangles.texture == nullptr || triangles.vertices.size() < 3) {
        return;
    }
    SDL_Texture* texture = textures_.textureFor(*triangles.texture);
    if (texture == nullptr) {
        return;
    }
    const float textureWidth = static_cast<float>(triangles.texture->getPixelsWide());
    const float textureHeight = static_cast<float>(triangles.texture->getPixelsHigh());
    const eng::AffineTransform toPixels = current().worldToPixels * triangles.nodeToWorld;
    const SDL_Color tint = toSdl(triangles.color);
    // Integer division drops an unfinished last triangle: 8 vertices give 8 / 3 * 3 = 6.
    const std::size_t count = triangles.vertices.size() / 3 * 3;
    // Must be a different buffer from `pieces_`, which `drawGeometry` clears and fills while it
    // reads these vertices.
    vertices_.clear();
    vertices_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const eng::TexturedVertex& vertex = triangles.vertices[i];
        vertices_.push_back(
            {toPoint(toPixels.apply(vertex.position)),
             tint,
             {vertex.texturePoint.x / textureWidth, vertex.texturePoint.y / textureHeight}});
    }
    drawGeometry(texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0,
                 triangles.blend);
}

// --- render targets ---------------------------------------------------------------------------

void SdlRenderer::beginRenderTarget(eng::Texture2D& target, const eng::Color4B* clearColor) {
    // The screen has to be level 0 before a target is stacked on it, since `skipsScreen`,
    // `applyClip` and `endRenderTarget` all tell the screen by its position.
    ensureScreen();
    Target level;
    level.texture = textures_.targetFor(target);
    level.width = target.getPixelsWide();
    level.height = target.getPixelsHigh();
    level.worldToPixels = {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(level.height)};
    level.clipBase = clips_.size();
    // Pushed even if SDL gave no texture, so the matching `endRenderTarget` still balances;
    // `applyClip` then discards the draws. The second level also makes `skipsScreen()` false,
    // which lets targets be drawn in a frame that skips the screen.
    targets_.push_back(level);
    if (level.texture != nullptr) {
        platform::sdl().SDL_SetRenderTarget(renderer_, level.texture);
        // Without a clear colour the target keeps what it already holds. With one, blending is off
        // so that the colour and its alpha replace the contents.
        if (clearColor != nullptr) {
            platform::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
            platform::sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            platform::sdl().SDL_SetRenderDrawColor(renderer_, clearColor->r, clearColor->g,
                                                   clearColor->b, clearColor->a);
            platform::sdl().SDL_RenderClear(renderer_);
        }
    }
    applyClip();
}

void SdlRenderer::endRenderTarget() {
    // The screen level is never popped, so an end without a begin does nothing.
    if (targets_.size() <= 1) {
        return;
    }
    // Clips left open inside the target end with it.
    clips_.resize(std::min(clips_.size(), targets_.back().clipBase));
    targets_.pop_back();
    // A null texture selects the screen in SDL, also when the level below is a refused target.
    // `applyClip` marks that case as clipped away, so nothing meant for it lands on the screen.
    platform::sdl().SDL_SetRenderTarget(renderer_, current().texture);
    applyClip();
}

void SdlRenderer::readRenderTarget(const eng::Texture2D& target, std::vector<unsigned char>& rgba) {
    SDL_Texture* texture = textures_.find(target);
    // Only textures this store made as render targets can be read back through SDL; the base class
    // answers for the rest.
    if (texture == nullptr || !textures_.isTarget(target)) {
        Renderer::readRenderTarget(target, rgba);
        return;
    }
    ensureScreen();
    const int width = target.getPixelsWide();
    const int height = target.getPixelsHigh();
    // Four bytes a pixel, rows without padding: 64x32 takes 8192 bytes at 256 a row. The factors
    // are widened first so that the product is not computed as int.
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    platform::sdl().SDL_SetRenderTarget(renderer_, texture);
    if (platform::sdl().SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                             rgba.data(), width * 4) != 0) {
        eng::logWarning("renderer: cannot read a render target: %s",
                        platform::sdl().SDL_GetError());
        // An empty buffer tells the caller that the read failed.
        rgba.clear();
    }
    // The read borrowed SDL's target; drawing goes on where it was.
    platform::sdl().SDL_SetRenderTarget(renderer_, current().texture);
    applyClip();
}

bool SdlRenderer::readScreen(int& width, int& height, std::vector<unsigned char>& rgba,
                             std::string& error) {
    ensureScreen();
    if (platform::sdl().SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        error = platform::sdl().SDL_GetError();
        return false;
    }
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    platform::sdl().SDL_SetRenderTarget(renderer_, nullptr);
    platform::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read = platform::sdl().SDL_RenderReadPixels(
                          renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    if (!read) {
        // Taken before the calls below, which could replace SDL's error text. `rgba` stays sized
        // and unspecified after a failed read, so the return value decides.
        error = platform::sdl().SDL_GetError();
    }
    platform::sdl().SDL_SetRenderTarget(renderer_, current().texture);
    applyClip();
    return read;
}

}  // namespace platform
