/*
 * Turns files, textures, rectangles and named frames into a sprite frame and draws it through a
 * quad kept between draws. The creators run an init method on a new object, and a successful init
 * ends in setSpriteFrame, which swaps the frame, marks the quad stale and resizes the node. draw
 * rebuilds the quad only when it is stale or the frame's revision has moved; otherwise it writes
 * just the transform and, for a flipped sprite, the mirrored place.
 */
#include "engine/nodes/Sprite.h"

#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// getSpriteFrameName returns a reference, so its empty answer needs an object that outlives the
// call.
const std::string kNoName;

using InitWithFile = bool (Sprite::*)(const std::string&);
using InitWithFileRect = bool (Sprite::*)(const std::string&, const Rect&);
using InitWithTexture = bool (Sprite::*)(Texture2D*);
using InitWithTextureRect = bool (Sprite::*)(Texture2D*, const Rect&, bool);

}  // namespace

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return createObject<Sprite>();
}

Sprite* Sprite::create(const std::string& fileName) {
    // initWithFile is overloaded, so the cast names the version whose address is meant.
    return createObjectWith(static_cast<InitWithFile>(&Sprite::initWithFile), fileName);
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return createObjectWith(static_cast<InitWithFileRect>(&Sprite::initWithFile), fileName, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    return createObjectWith(static_cast<InitWithTexture>(&Sprite::initWithTexture), texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Null has to be refused here: the three-argument initWithTexture accepts it and would succeed
    // with an empty sprite.
    if (texture == nullptr) {
        return nullptr;
    }
    return createObjectWith(static_cast<InitWithTextureRect>(&Sprite::initWithTexture), texture,
                            rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createObjectWith(&Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createObjectWith(&Sprite::initWithSpriteFrameName, frameName);
}

bool Sprite::init() {
    // Goes through the virtual initWithTexture, so a subclass that overrides it also handles the
    // empty sprite.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr || !initWithTexture(texture)) {
        return false;
    }
    // Lets tests and tree dumps find a picture sprite by the file it shows.
    frame_->setName(fileName);
    return true;
}

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr || !initWithTexture(texture, rect, false)) {
        return false;
    }
    // An override of initWithTexture that succeeds with a texture must leave a frame behind,
    // because the name is stored on it here.
    frame_->setName(fileName);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        return false;
    }
    // The rectangle starts at the texture's top-left corner and spans all of it: a 64 by 32
    // texture gives origin (0, 0) and size 64 by 32.
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return true;
    }
    // A zero offset and the rectangle's own size as the original size describe an untrimmed
    // picture.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(), rect.size);
    if (frame == nullptr) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    // An unknown name arrives as null, which initWithSpriteFrame turns into a failed init.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// The only place that assigns frame_, so the stale mark and the content size always follow the
// frame. Changing frame_ elsewhere would leave draw showing the old picture.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    quadStale_ = true;
    setContentSize(frame != nullptr ? frame->getOriginalSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
    }
}

const std::string& Sprite::getSpriteFrameName() const {
    return frame_ ? frame_->getName() : kNoName;
}

Texture2D* Sprite::getTexture() const {
    return frame_ ? frame_->getTexture() : nullptr;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// An empty sprite has no texture to cut from, so the call leaves it as it was, content size
// included.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    if (Texture2D* texture = getTexture()) {
        // The displayed frame may be shared with the cache; it must not change under others.
        setSpriteFrame(
            SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(), untrimmedSize));
    }
}

Rect Sprite::getTextureRect() const {
    return frame_ ? frame_->getRect() : Rect();
}

bool Sprite::isTextureRectRotated() const {
    return frame_ && frame_->isRotated();
}

Rect Sprite::getPictureRect() const {
    return frame_ ? frame_->getTrimmedRectInOriginal() : Rect();
}

// Needs a frame, which draw checks before calling. The rectangle stored in quad_ is the unflipped
// one, and picture_ keeps a second copy of it: draw overwrites the quad's origin for a flip and
// must work from the unflipped place each time, not from an already mirrored one.
void Sprite::refreshQuad() {
    quad_.texture = frame_->getTexture();
    picture_ = frame_->getTrimmedRectInOriginal();
    quad_.quad = picture_;
    quad_.textureRect = frame_->getRect();
    quad_.rotated = frame_->isRotated();
    quad_.flippedX = flippedX_;
    quad_.flippedY = flippedY_;
    quad_.blend = blend_;
    quad_.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    // With both revisions noted, the next isQuadCurrent can answer without reading the frame for
    // as long as no frame changes.
    quadRevision_ = frame_->getRevision();
    latestRevisionSeen_ = SpriteFrame::getLatestRevision();
    quadStale_ = false;
}

void Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    // The quad's colour holds the displayed opacity, so a change handed down from a parent makes
    // the quad stale even though the picture is the same.
    quadStale_ = true;
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    quadStale_ = true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // This test must stay ahead of isQuadCurrent and refreshQuad, which both dereference frame_.
    if (!frame_) {
        return;
    }
    if (!isQuadCurrent()) {
        refreshQuad();
    }
    // Tested only after the refresh, since before it the quad may still hold the texture of an
    // earlier frame.
    if (quad_.texture == nullptr) {
        return;
    }
    if (flippedX_ || flippedY_) {
        // The mirrored place depends on the content size, which subclasses may change freely.
        const Size& content = getContentSize();
        if (flippedX_) {
            // In content 100 wide, a picture from x = 10 to 40 moves to 100 - 40 = 60 and then
            // spans 60 to 90. Only the origin moves here; the quad's flip flags tell the renderer
            // to mirror the pixels.
            quad_.quad.origin.x = content.width - picture_.getMaxX();
        }
        if (flippedY_) {
            quad_.quad.origin.y = content.height - picture_.getMaxY();
        }
    }
    quad_.nodeToWorld = nodeToWorld;
    renderer.drawSprite(quad_);
}

std::string Sprite::describe() const {
    std::string out = Node::describe();
    if (!getSpriteFrameName().empty()) {
        out += " frame=\"" + getSpriteFrameName() + "\"";
    }
    if (flippedX_) {
        out += " flipX";
    }
    if (flippedY_) {
        out += " flipY";
    }
    return out;
}

}  // namespace eng
