#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace eng {

class Texture2D;

// A picture inside a texture, as sheet files describe it.
//
// `rect` is the trimmed picture's place in the texture, in pixels from the texture's top-left
// corner, with the picture's own (unrotated) width and height. When `rotated`, the picture is
// stored turned 90° clockwise, so in the texture it covers rect.height × rect.width pixels.
// `offset` is how far the centre of the trimmed picture lies from the centre of the original
// one (y up), and `originalSize` is the untrimmed size, which is the sprite's content size.
class SpriteFrame : public Ref {
public:
    SpriteFrame();
    ~SpriteFrame() override;

    // A frame covering the whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    // A fresh frame with the same texture and geometry, without a name.
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) {
        rect_ = rect;
        touch();
    }
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) {
        rotated_ = rotated;
        touch();
    }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) {
        offset_ = offset;
        touch();
    }
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) {
        originalSize_ = size;
        touch();
    }

    // Where the trimmed picture lies inside the original one, in the sprite's space.
    Rect getTrimmedRectInOriginal() const;

    // Changes whenever the texture or the geometry does, and no two frames ever share a value,
    // so a sprite may keep what it derived from a frame for as long as the revision stays.
    std::uint64_t getRevision() const { return revision_; }
    // The last revision given to any frame: while it stays, no frame anywhere has changed, and
    // a sprite need not read its frame to know that.
    static std::uint64_t getLatestRevision() {
        return nextRevision_.load(std::memory_order_relaxed) - 1;
    }

    // The name the frame was first registered under in the sprite-frame cache, or the file a
    // sprite was made from; empty for frames made in code.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    void touch();

    static inline std::atomic<std::uint64_t> nextRevision_{1};

    std::uint64_t revision_ = 0;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace eng
