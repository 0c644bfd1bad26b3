/*
 * Creates sprite frames and gives them a new revision number whenever their texture or geometry is
 * set. The shorter createWithTexture forms and clone all end in the longest one, which passes
 * initWithTexture to createObjectWith.
 */
#include "engine/media/SpriteFrame.h"

#include "engine/media/Texture2D.h"

namespace eng {

SpriteFrame::SpriteFrame() {
    touch();
}

SpriteFrame::~SpriteFrame() = default;

void SpriteFrame::touch() {
    // fetch_add returns the old value, so the first frame gets 1 while the counter moves to 2.
    // Relaxed order is enough because only the distinctness of the numbers matters, not the order
    // of other memory.
    revision_ = nextRevision_.fetch_add(1, std::memory_order_relaxed);
}

void SpriteFrame::setTexture(Texture2D* texture) {
    texture_ = texture;
    touch();
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(Vec2(), size), false, Vec2(), size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createObjectWith(&SpriteFrame::initWithTexture, texture, rect, rotated, offset,
                            originalSize);
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    // Rejected before any field changes, so the revision stays too.
    if (texture == nullptr) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    touch();
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

Rect SpriteFrame::getTrimmedRectInOriginal() const {
    // Half the size difference centres the trimmed picture, then the offset shifts it: 60x40
    // inside 100x80 with offset (5, -10) starts at (25, 10).
    const Size& trimmed = rect_.size;
    return {(originalSize_.width - trimmed.width) * 0.5f + offset_.x,
            (originalSize_.height - trimmed.height) * 0.5f + offset_.y, trimmed.width,
            trimmed.height};
}

}  // namespace eng
