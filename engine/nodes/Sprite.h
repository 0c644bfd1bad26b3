#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/nodes/Node.h"
#include "engine/render/SpriteQuad.h"

#include <cstdint>
#include <string>

namespace eng {

class Texture2D;

// A node that shows a sprite frame: a picture in a texture. Its content size is the frame's
// original (untrimmed) size; a trimmed frame is drawn at its offset inside it. Flips mirror the
// picture inside the content rectangle and leave the bounding box as it is. An empty sprite
// has no frame, shows nothing and is zero-sized.
//
// Frames from the sprite-frame cache are shared, not copied: `getSpriteFrame()` answers the
// cache's object, so a sprite made from it shows the same picture.
class alignas(64) Sprite : public Node {
public:
    static Sprite* create();
    // A picture file through the texture cache; null, with one warning, when it is missing.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame name as registered in the sprite-frame cache (no "#" prefix); null when absent.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithFile(const std::string& fileName, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    // A null texture makes an empty sprite.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& frameName);

    // Shows `frame` and takes its original size as the content size; null empties the sprite.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // By name from the sprite-frame cache; an unknown name leaves the sprite as it was (the
    // cache warns).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The displayed frame's name; "" when the sprite is empty or the frame has none.
    const std::string& getSpriteFrameName() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

    Texture2D* getTexture() const;
    // Shows the whole texture.
    void setTexture(Texture2D* texture);
    // Shows another part of the current texture; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // The empty rect when the sprite is empty.
    Rect getTextureRect() const;
    bool isTextureRectRotated() const;
    // Where the trimmed picture lies inside the content rectangle, before flips.
    Rect getPictureRect() const;

    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        quadStale_ = true;
    }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        quadStale_ = true;
    }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) {
        blend_ = blend;
        quadStale_ = true;
    }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Appends the frame name and the flips.
    std::string describe() const override;

    Sprite();
    ~Sprite() override;

private:
    // Takes the frame's texture and rectangles, the flips and the blend into the kept quad.
    void refreshQuad();
    // Whether the kept quad still shows the frame as it is; reads the frame only when some
    // frame somewhere has changed since the last look.
    bool isQuadCurrent() {
        const std::uint64_t latest = SpriteFrame::getLatestRevision();
        if (quadStale_) {
            return false;
        }
        if (latestRevisionSeen_ == latest) {
            return true;  // no frame has changed since the last look, so neither has ours
        }
        if (quadRevision_ != frame_->getRevision()) {
            return false;
        }
        latestRevisionSeen_ = latest;
        return true;
    }

    // What a frame reads comes first, right after the node's fields, and the class is aligned
    // to a cache line: drawing a sprite then reads one line beyond the node's first two.
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    // The flips, the blend or the displayed colour changed since the quad was prepared.
    bool quadStale_ = true;
    // The latest frame revision when the frame was last found unchanged.
    std::uint64_t latestRevisionSeen_ = 0;
    // What `draw` hands to the renderer, prepared again only when the frame's revision, the
    // flips, the blend or the colour change: a sprite moves far more often than its picture
    // does, so a frame only writes the transform.
    SpriteQuad quad_;
    std::uint64_t quadRevision_ = 0;
    // Decoded pictures keep straight alpha.
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Rect picture_;
};

}  // namespace eng
